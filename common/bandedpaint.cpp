#include "bandedpaint.h"

#include "fieldframes.h"
#include "keptpicture.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionComplex>

#include <initializer_list>

namespace layout {

namespace {

// Below the row count at which the painter shares a fill out.
constexpr int kBandRows = 64;

int drawnBars = 0;
int drawnFrames = 0;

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
        // A long list's bar looks the same on every visit (at the top, as
        // tall): its bands are kept and laid down again.
        const QByteArray key = barKey(qstyleoption_cast<const QStyleOptionSlider *>(option), painter, widget);
        if (bars_.paint(key, option->rect, painter, kBandRows,
                        [&](QPainter *p) { QProxyStyle::drawComplexControl(control, option, p, widget); }))
            ++drawnBars;
    }

    // A group box's frame is a picture stretched over the whole box.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element != PE_FrameGroupBox || !painter || option->rect.height() <= kBandRows) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // A section's frame looks the same each time its tab is built again:
        // its bands are kept as a bar's are.
        if (frames_.paint(frameKey(option, painter, widget), option->rect, painter, kBandRows,
                          [&](QPainter *p) { QProxyStyle::drawPrimitive(element, option, p, widget); }))
            ++drawnFrames;
    }

private:
    // Everything the drawing of a bar depends on; empty when it may depend
    // on more (a bar that fades in and out follows its own clock).
    QByteArray barKey(const QStyleOptionSlider *bar, const QPainter *painter, const QWidget *widget) const
    {
        if (!bar || styleHint(SH_ScrollBar_Transient, bar, widget)) return {};
        return pictureKey(bar, painter,
                      {qint64(bar->orientation), qint64(bar->minimum), qint64(bar->maximum), qint64(bar->sliderPosition),
                       qint64(bar->sliderValue), qint64(bar->singleStep), qint64(bar->pageStep),
                       qint64(bar->upsideDown), qint64(bar->subControls), qint64(bar->activeSubControls)});
    }

    // The same for a group box's frame: its line and whether a title or a
    // check box stands over it.
    QByteArray frameKey(const QStyleOption *option, const QPainter *painter, const QWidget *widget) const
    {
        const auto *box = qobject_cast<const QGroupBox *>(widget);
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (!box || !frame) return {};
        return pictureKey(frame, painter,
                      {qint64(frame->lineWidth), qint64(frame->midLineWidth), qint64(frame->features),
                       qint64(frame->frameShape), qint64(box->title().isEmpty()), qint64(box->isCheckable()),
                       qint64(box->isFlat()), qint64(box->alignment()), qint64(option->fontMetrics.height())});
    }

    // A few bars: the long lists open on screen at a time.
    mutable KeptPictures bars_{16, KeptPictures::Cost::One};
    // The frames of the sections shown lately, by their size in KB: a frame
    // as tall as a tab takes a few MB.
    mutable KeptPictures frames_{16 * 1024, KeptPictures::Cost::Kilobytes};
};

} // namespace

namespace {

// One style for every such widget, over the application's own style.
QStyle *bandedStyle()
{
    static QPointer<QStyle> banded;
    if (!banded) {
        banded = new BandedStyle(layout::styleBeneath(QApplication::style())->name());
        banded->setParent(qApp);
    }
    return banded;
}

} // namespace

void paintInBands(QScrollBar *bar) { bar->setStyle(bandedStyle()); }

void paintInBands(QGroupBox *box) { box->setStyle(bandedStyle()); }

int barsDrawn() { return drawnBars; }

int framesDrawn() { return drawnFrames; }

} // namespace layout
