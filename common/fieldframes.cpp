#include "fieldframes.h"

#include "keptpicture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <cmath>

namespace layout {

namespace {

int drawn = 0;

class FieldFrameStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const QByteArray key = element == PE_PanelLineEdit ? keyOf(option, painter, widget) : QByteArray();
        if (key.isEmpty()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (panels_.paint(key, option->rect, painter, option->rect.height(),
                          [&](QPainter *p) { QProxyStyle::drawPrimitive(element, option, p, widget); }))
            ++drawn;
    }

private:
    // Everything the panel's drawing depends on; empty when it may depend
    // on more, or when its picture could not land on whole pixels.
    QByteArray keyOf(const QStyleOption *option, const QPainter *painter, const QWidget *widget) const
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (!frame || frame->rect.isEmpty() || !qobject_cast<const QLineEdit *>(widget)
            || qstrcmp(baseStyle()->metaObject()->className(), "QFusionStyle") != 0 || !painter->device())
            return {};
        // A field inside a spin box or combo box is drawn by its owner.
        const QWidget *owner = widget->parentWidget();
        if (qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QComboBox *>(owner)) return {};
        if (painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver) return {};
        const qreal ratio = painter->device()->devicePixelRatio();
        const QTransform t = painter->deviceTransform();
        if (t.type() > QTransform::TxScale || t.m11() != ratio || t.m22() != ratio) return {};
        const QPointF at = t.map(QPointF(frame->rect.topLeft()));
        if (at.x() != std::round(at.x()) || at.y() != std::round(at.y())) return {};
        return pictureKey(frame, painter, {qint64(frame->lineWidth), qint64(frame->midLineWidth),
                                           qint64(frame->features), qint64(frame->frameShape)});
    }

    // The fields of a few forms at the sizes and states they show: about
    // four megabytes (the cost is in kilobytes).
    mutable KeptPictures panels_{4096, KeptPictures::Cost::Kilobytes};
};

} // namespace

QStyle *fieldFrameStyle(QStyle *beneath) { return new FieldFrameStyle(beneath); }

void keepFieldFrames()
{
    const QStyle *now = QApplication::style();
    if (dynamic_cast<const FieldFrameStyle *>(now)) return;
    // A fresh copy of the style in use goes beneath: the application owns,
    // and deletes, the one it has.
    if (QStyle *beneath = QStyleFactory::create(now->name())) QApplication::setStyle(fieldFrameStyle(beneath));
}

const QStyle *styleBeneath(const QStyle *style)
{
    if (const auto *keeping = dynamic_cast<const FieldFrameStyle *>(style)) return keeping->baseStyle();
    return style;
}

int fieldFramesDrawn() { return drawn; }

} // namespace layout
