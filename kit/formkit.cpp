#include "formkit.h"

#include "platform/maskededit.h"
#include "typinglimit.h"

#include <QAbstractItemView>
#include <functional>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QListView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVector>

#include <algorithm>
#include <iterator>

namespace layout {

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(l->font().pointSizeF() * 2.2);   // 20 pt at the usual 9 pt desktop font
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QLabel *boldNote(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}

QLabel *requiredNote(QWidget *parent) { return boldNote(QStringLiteral("* required field"), parent); }

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

QPushButton *button(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

QVBoxLayout *page(QWidget *panel, const QString &headingText, QLabel *note)
{
    auto *v = new QVBoxLayout(panel);
    if (!headingText.isEmpty() || note) {
        auto *top = new QHBoxLayout;
        if (note) top->addWidget(note, 0, Qt::AlignLeft | Qt::AlignBottom);
        top->addStretch(1);
        if (!headingText.isEmpty()) top->addWidget(heading(headingText, panel), 0, Qt::AlignRight);
        v->addLayout(top);
    }
    return v;
}

QFormLayout *form()
{
    auto *f = new QFormLayout;
    f->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    f->setRowWrapPolicy(QFormLayout::DontWrapRows);
    f->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return f;
}

QLabel *row(QFormLayout *form, const QString &captionText, QWidget *field)
{
    auto *l = new QLabel(captionText);
    l->setBuddy(field);
    form->addRow(l, field);
    return l;
}

QHBoxLayout *inlineRow(const QList<QWidget *> &widgets)
{
    auto *h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets) h->addWidget(w);
    return h;
}

QGroupBox *group(const QString &title, QLayout *content, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    g->setLayout(content);
    return g;
}

QHBoxLayout *columns(const QList<QLayout *> &parts)
{
    auto *h = new QHBoxLayout;
    for (QLayout *p : parts) {
        auto *holder = new QVBoxLayout;
        holder->addLayout(p);
        holder->addStretch(1);
        h->addLayout(holder, 1);
    }
    return h;
}

QHBoxLayout *buttonRow(const QList<QWidget *> &buttons)
{
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    for (QWidget *b : buttons) h->addWidget(b);
    return h;
}

void fitText(QLineEdit *field, const QString &sample)
{
    // The text, the field's own margins each side and the cursor, then the
    // frame the style draws around them.
    const QFontMetrics fm(field->font());
    const QMargins tm = field->textMargins();
    const QSize text(fm.horizontalAdvance(sample) + 2 * 2 + 1 + tm.left() + tm.right(), fm.height());
    QStyleOptionFrame opt;
    opt.initFrom(field);
    opt.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, field) : 0;
    field->setMinimumWidth(field->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, field).width() + 2);
}

namespace {

// Characters of room for an ordinary name or code.
constexpr int kShortValue = 24;

// Ordinary text of n characters, for its width at a font.
QString sampleOf(int n)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // A short field holds a code, a date or a number: digits are wider than most letters.
    if (n <= 14) return QString(n, QLatin1Char('0'));
    QString s;
    while (s.size() < n) s += letters;
    return s.left(n);
}

} // namespace

void fitLength(QLineEdit *field, int chars)
{
    QString sample;
    if (auto *m = qobject_cast<platform::MaskedEdit *>(field)) {
        sample = m->mask();
        sample.replace(QLatin1Char('#'), QLatin1Char('0'));
    }
    // A limited box for its limit of typing; it may show a longer stored value, scrolled.
    const int holds = kit::typingLimit(field) > 0 ? kit::typingLimit(field) : field->maxLength();
    if (sample.isEmpty()) sample = sampleOf(qMin(holds, chars > 0 ? chars : kShortValue));
    fitText(field, sample);
}

namespace {

// One pass over a list's entries that shapes none of them: each entry's sum
// of its characters' advances (kept per character), which is close above its
// width, and whether every entry is one plain line in the font: no line
// break or other control character, no character the font lacks (another
// font's line may be taller).
struct RoughWidths {
    QVector<QPair<int, qsizetype>> sums;   // the sum, and the entry's place
    int most = 0;
    bool plain = true;

    RoughWidths(const QFontMetrics &fm, const QStringList &texts)
    {
        int latin[256];
        std::fill(std::begin(latin), std::end(latin), -1);
        QHash<QChar, int> advance;
        // Each character is looked at once, when its advance is first needed.
        auto note = [&](QChar c) {
            const char16_t u = c.unicode();
            if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029 || !fm.inFont(c)) plain = false;
            return fm.horizontalAdvance(c);
        };
        auto advanceOf = [&](QChar c) {
            if (c.unicode() < 256) {
                int &w = latin[c.unicode()];
                if (w < 0) w = note(c);
                return w;
            }
            auto it = advance.constFind(c);
            if (it == advance.constEnd()) it = advance.insert(c, note(c));
            return *it;
        };
        sums.reserve(texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Blanks included: the view elides the entry as stored, blanks and all.
            int sum = 0;
            for (const QChar c : texts.at(i)) sum += advanceOf(c);
            sums.append({sum, i});
            most = qMax(most, sum);
        }
    }
    // Room for kerning that widens a text a little beyond its sum.
    static int atMost(int sum) { return (sum * 16 + 14) / 15; }
};

// What a list view adds around its widest entry: the entry's margins, the
// frame, a scroll bar that may show, and a tree's indentation.
int viewExtra(const QAbstractItemView *v, int depth)
{
    int extra = 8 + 2 * v->frameWidth() + v->verticalScrollBar()->sizeHint().width();
    if (auto *t = qobject_cast<const QTreeView *>(v)) extra += t->indentation() * (depth + (t->rootIsDecorated() ? 1 : 0));
    return extra;
}

// The widths entries were shaped to, kept for the program's run by font: a
// list refilled for every record (the job skills) or built again for every
// visit (the employee list) shapes no entry twice. A width depends only on
// the text and the font.
class ShapedWidths {
public:
    static QHash<QString, int> &of(const QWidget *list)
    {
        static QHash<QString, QHash<QString, int>> byFont;
        QHash<QString, int> &widths = byFont[list->font().key()];
        // Bounded: a long session of ever new texts starts again.
        if (widths.size() > 50000) widths.clear();
        return widths;
    }
};

// The entries' widths, each shaped at most once and only when asked for.
class Widths {
public:
    Widths(QWidget *list, const QStringList &texts)
        : fm_(list->font()), texts_(texts), shaped_(ShapedWidths::of(list)), rough(fm_, texts)
    {
    }
    const QFontMetrics &metrics() const { return fm_; }
    // By sum, largest first.
    const QVector<QPair<int, qsizetype>> &sorted()
    {
        if (sorted_.isEmpty() && !rough.sums.isEmpty()) {
            sorted_ = rough.sums;
            std::sort(sorted_.begin(), sorted_.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        }
        return sorted_;
    }
    int shaped(qsizetype i) { return shaped(texts_.at(i)); }
    int shaped(const QString &text)
    {
        auto it = shaped_.constFind(text);
        if (it == shaped_.constEnd()) it = shaped_.insert(text, fm_.horizontalAdvance(text));
        return *it;
    }

private:
    const QFontMetrics fm_;
    const QStringList &texts_;
    QHash<QString, int> &shaped_;
    QVector<QPair<int, qsizetype>> sorted_;

public:
    const RoughWidths rough;
};

// Whether every entry is one plain line that stays, with the margins the
// style puts around it, inside the list at its narrowest (frame and scroll
// bar taken off). A pixel is kept spare for the rounding of a shaped width.
bool withinNarrowest(const QListView *list, Widths &widths)
{
    if (!widths.rough.plain) return false;
    const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const int room = list->minimumWidth() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width() - margins;
    if (RoughWidths::atMost(widths.rough.most) < room) return true;
    for (const auto &[sum, i] : widths.sorted()) {
        if (RoughWidths::atMost(sum) < room) return true;
        if (widths.shaped(i) >= room) return false;
    }
    return true;
}

bool fit(QWidget *list, const QStringList &texts, int depth, bool askOneLine)
{
    Widths widths(list, texts);
    const QFontMetrics &fm = widths.metrics();
    // No entry is given more room than a long value.
    const int cap = widths.shaped(sampleOf(kLongValue));
    auto needFor = [&](int widest) {
        if (auto *c = qobject_cast<QComboBox *>(list)) {
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            return c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(widest + 4, fm.height()), c).width();
        }
        if (auto *v = qobject_cast<QAbstractItemView *>(list)) return widest + viewExtra(v, depth);
        return 0;
    };
    // A list that already has room for every entry shapes none of them.
    if (needFor(qMin(RoughWidths::atMost(widths.rough.most), cap)) > list->minimumWidth()) {
        // Shaping thousands of entries is slow: only those whose sum may
        // still beat the widest found are shaped.
        int widest = 0;
        for (const auto &[sum, i] : widths.sorted()) {
            if (widest >= cap || RoughWidths::atMost(sum) <= widest) break;
            widest = qMax(widest, qMin(widths.shaped(i), cap));
        }
        const int need = needFor(widest);
        if (need > list->minimumWidth()) list->setMinimumWidth(need);
    }
    auto *view = qobject_cast<QListView *>(list);
    return askOneLine && view && withinNarrowest(view, widths);
}

} // namespace

void fitEntries(QWidget *list, const QStringList &texts, int depth) { fit(list, texts, depth, false); }

bool fitOneLineEntries(QListView *list, const QStringList &texts) { return fit(list, texts, 0, true); }

bool oneLineEntries(QListView *list, const QStringList &texts)
{
    Widths widths(list, texts);
    return withinNarrowest(list, widths);
}

void admitEntries(QListView *list, const QStringList &texts)
{
    if (list->uniformItemSizes() && !oneLineEntries(list, texts)) list->setUniformItemSizes(false);
}

void fitTree(QTreeWidget *tree)
{
    QList<QStringList> byDepth;
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        if (byDepth.size() <= depth) byDepth.resize(depth + 1);
        byDepth[depth] << item->text(0);
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
    for (int d = 0; d < byDepth.size(); ++d) fitEntries(tree, byDepth.at(d), d);
}

} // namespace layout
