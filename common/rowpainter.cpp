#include "rowpainter.h"

#include "fieldframes.h"

#include <QApplication>
#include <QCache>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

namespace keyed {

namespace {

// An entry's text laid out as the style lays it out in a row.
struct Shaped {
    QList<QGlyphRun> runs;   // from the line's top left corner
    qreal width = 0;         // the width the style compares with the row's
    int height = 0;          // the line's height as the style rounds it
    bool oneLine = false;    // else the style draws it
};

Shaped shape(const QFont &font, const QString &text)
{
    Shaped s;
    // Breaks and tabs follow rules of their own.
    for (const QChar c : text) {
        const QChar::Category k = c.category();
        if (k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph) return s;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // One line set at the left: its glyphs stand where they stand whatever
    // the row's width.
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    s.oneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!s.oneLine) return s;
    s.width = line.naturalTextWidth();
    s.height = layout.boundingRect().size().toSize().height();
    s.runs = layout.glyphRuns();
    return s;
}

// The texts shaped, kept by font for the program's run: the list is built
// again for every visit and repaints the same entries. Never freed: the
// glyphs hold fonts that must not outlive the application.
class ShapedTexts {
public:
    static const Shaped *of(const QFont &font, const QString &text)
    {
        static auto *kept = new ShapedTexts;
        return kept->find(font, text);
    }

private:
    const Shaped *find(const QFont &font, const QString &text)
    {
        if (fontKey_.isEmpty() || font != font_) {
            font_ = font;
            fontKey_ = font.key() + QChar(0);
        }
        const QString key = fontKey_ + text;
        if (const Shaped *s = shaped_.object(key)) return s;
        auto *s = new Shaped(shape(font, text));
        return shaped_.insert(key, s) ? s : nullptr;
    }

    // Bounded: a long session of ever new texts drops the oldest.
    QCache<QString, Shaped> shaped_{20000};
    QFont font_;
    QString fontKey_;
};

// A row whose text alone the style draws, at the left, in the row's whole
// rectangle, plainly: no selection, focus frame, check, icon or underline.
bool plainRow(const QStyleOptionViewItem &opt, const QStyle *style)
{
    // Only the style whose drawing of a row is matched here, not one that
    // draws rows its own way (a platform's, a style sheet).
    if (qstrcmp(layout::styleBeneath(style)->metaObject()->className(), "QFusionStyle") != 0) return false;
    const auto features = opt.features & ~QStyleOptionViewItem::Alternate;
    const auto states = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_Editing;
    return features == QStyleOptionViewItem::HasDisplay && (opt.state & states) == QStyle::State_Enabled
        && opt.direction == Qt::LeftToRight && opt.showDecorationSelected
        && opt.decorationPosition == QStyleOptionViewItem::Left
        && (QStyle::visualAlignment(opt.direction, opt.displayAlignment)
            & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify))
               == Qt::AlignLeft
        && !opt.text.isEmpty() && !opt.font.underline() && !opt.font.overline() && !opt.font.strikeOut();
}

} // namespace

void RowPainter::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const Shaped *shaped = plainRow(opt, style) ? ShapedTexts::of(opt.font, opt.text) : nullptr;
    // The style's margins inside the row; text wider than what is left is
    // cut short with an ellipsis by the style.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    if (!shaped || !shaped->oneLine || shaped->width > textRect.width()) {
        ++styled_;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    const QRect lineRect =
        QStyle::alignedRect(opt.direction, opt.displayAlignment, QSize(textRect.width(), shaped->height), textRect);
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive,
                                      QPalette::Text));
    for (const QGlyphRun &run : shaped->runs) painter->drawGlyphRun(lineRect.topLeft(), run);
    painter->restore();
}

} // namespace keyed
