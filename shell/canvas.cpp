#include "shell/canvas.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace shell {

namespace {
const char *const kContainerName = "DD";

QPixmap backgroundPicture()
{
    // 787 x 532, drawn rather than shipped.
    QPixmap pm(787, 532);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1, QColor(0xdd, 0xe8, 0xf3));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(36);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 0, 0, -120), Qt::AlignCenter, QStringLiteral("Velmora"));
    f.setPointSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, QStringLiteral("Training Records"));
    return pm;
}
} // namespace

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
    , picture1_(new QLabel(this))
{
    setObjectName(QStringLiteral("Canvas"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setPixmap(backgroundPicture());
    picture1_->setScaledContents(true);
    picture1_->setAccessibleName(QStringLiteral("Background picture"));
    picture1_->setGeometry(rect());

    // The hosted container fills the window; its minimum size becomes the
    // window's, so the scroll area around it scrolls rather than cuts.
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
}

void Canvas::showPicture(bool visible)
{
    picture1_->setVisible(visible);
    // Beneath the container: keystrokes must never go to a panel nobody sees.
    picture1_->lower();
}

QObject *Canvas::container() const
{
    return findChild<QObject *>(QString::fromLatin1(kContainerName), Qt::FindDirectChildrenOnly);
}

void Canvas::removeContainer()
{
    QObject *dd = container();
    if (!dd)
        return;
    // Give up the name first so a new container never meets the old one.
    dd->setObjectName(QString());
    if (auto *w = qobject_cast<QWidget *>(dd))
        w->hide();
    delete dd;
}

void Canvas::adoptContainer(QObject *obj)
{
    obj->setObjectName(QString::fromLatin1(kContainerName));
    if (auto *w = qobject_cast<QWidget *>(obj)) {
        if (w->parentWidget() != this)
            w->setParent(this);
        w->hide();   // shown by the host at its "Visible" step
        layout()->addWidget(w);
    } else if (obj->parent() != this) {
        obj->setParent(this);
    }
}

void Canvas::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    picture1_->setGeometry(rect());
}

} // namespace shell
