#include "shell/canvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace shell {

namespace {
const char *const kContainerName = "DD";

// The container's own layouts may trade height for width (a heading that
// wraps), but the window around it must not: the scroll area would take the
// panel's preferred height at that width as its least, and scroll a panel
// that fits.
class FillLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;
    bool hasHeightForWidth() const override { return false; }
};

// The background picture, painted at the size it is shown rather than kept
// as a bitmap and scaled: the start paints it before the login form.
class BackgroundPicture : public QWidget {
public:
    explicit BackgroundPicture(QWidget *parent) : QWidget(parent)
    {
        // Every pixel is painted here: what lies beneath need not be.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A top-down blend in one fill: the raster engine fills each row of a
        // vertical gradient as one colour, far faster than a fill per row.
        QLinearGradient blend(0, 0, 0, std::max(0, height() - 1));
        blend.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
        blend.setColorAt(1, QColor(0xdd, 0xe8, 0xf3));
        p.fillRect(rect(), blend);
        p.setPen(Qt::white);
        // Both lines in the widget's own face: a bold face is one more font
        // file found and opened before the login form shows.
        QFont f = font();
        f.setPointSize(36);
        p.setFont(f);
        p.drawText(rect().adjusted(0, 0, 0, -120), Qt::AlignCenter, QStringLiteral("Velmora"));
        f.setPointSize(14);
        p.setFont(f);
        p.drawText(rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, QStringLiteral("Training Records"));
    }
};
} // namespace

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
    , picture1_(new BackgroundPicture(this))
{
    setObjectName(QStringLiteral("Canvas"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    picture1_->setObjectName(QStringLiteral("Picture1"));
    picture1_->setAccessibleName(QStringLiteral("Background picture"));
    picture1_->setGeometry(rect());

    // The hosted container fills the window; its minimum size becomes the
    // window's, so the scroll area around it scrolls rather than cuts.
    auto *fill = new FillLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->setSpacing(0);
    // A minimum that grows later (a list filled with longer entries) resizes
    // the canvas at once, and the scroll area follows its resize.
    fill->setSizeConstraint(QLayout::SetMinimumSize);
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
