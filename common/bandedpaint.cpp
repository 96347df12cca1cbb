#include "bandedpaint.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionComplex>

#include <functional>

namespace layout {

namespace {

// Below the row count at which the painter shares a fill out.
constexpr int kBandRows = 64;

class BandedStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control != CC_ScrollBar || !painter || option->rect.height() <= kBandRows) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        inBands(option->rect, painter, [&](QPainter *p) { QProxyStyle::drawComplexControl(control, option, p, widget); });
    }

    // A group box's frame is a picture stretched over the whole box.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameGroupBox || !painter || option->rect.height() <= kBandRows) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        inBands(option->rect, painter, [&](QPainter *p) { QProxyStyle::drawPrimitive(element, option, p, widget); });
    }

private:
    // Each band is drawn whole into an image of its own, whose edges no
    // drawing can pass (a style may set its own clip), then laid down.
    static void inBands(const QRect &r, QPainter *painter, const std::function<void(QPainter *)> &draw)
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QImage band(QSize(r.width(), kBandRows) * ratio, QImage::Format_ARGB32_Premultiplied);
        band.setDevicePixelRatio(ratio);
        for (int top = r.top(); top <= r.bottom(); top += kBandRows) {
            band.fill(Qt::transparent);
            {
                QPainter p(&band);
                p.setRenderHints(painter->renderHints());
                p.setPen(painter->pen());
                p.setBrush(painter->brush());
                p.setFont(painter->font());
                p.setBackground(painter->background());
                p.setLayoutDirection(painter->layoutDirection());
                p.translate(-r.left(), -top);
                draw(&p);
            }
            painter->drawImage(QPoint(r.left(), top), band,
                               QRect(QPoint(0, 0), QSize(r.width(), qMin(kBandRows, r.bottom() - top + 1)) * ratio));
        }
    }
};

} // namespace

namespace {

// One style for every such widget, over the application's own style.
QStyle *bandedStyle()
{
    static QPointer<QStyle> banded;
    if (!banded) {
        banded = new BandedStyle(QApplication::style()->name());
        banded->setParent(qApp);
    }
    return banded;
}

} // namespace

void paintInBands(QScrollBar *bar) { bar->setStyle(bandedStyle()); }

void paintInBands(QGroupBox *box) { box->setStyle(bandedStyle()); }

} // namespace layout
