// A long keyed list's rows: drawn from text shaped once, they look exactly as
// the style draws them, in every state a person can bring a row into.
#include "common/keyedlistview.h"
#include "common/rowpainter.h"
#include "tests/support/clicks.h"
#include "tests/support/viewlook.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// The entries cover several scripts, right-to-left text, a combining accent, an emoji outside the
// Basic Multilingual Plane, an empty string, a newline, a tab, surrounding blanks and one very
// long entry. They are handed to reset ahead of the generated ones.
const QStringList kNames = {
    QStringLiteral("ADAMS, JOHN Q"),
    QStringLiteral("NONE, NONE"),
    QStringLiteral("BAKER, ANNA (Inactive)"),
    QStringLiteral("Ölçer, Zoë"),
    QStringLiteral("Ψαράς, Νίκος"),
    QStringLiteral("Иванов, Пётр"),
    QStringLiteral("כהן, דוד"),
    QStringLiteral("BEN-DAVID, שרה"),
    QStringLiteral("مريم, علي"),
    QStringLiteral("山田, 太郎"),
    QStringLiteral("  blanks around  "),
    QStringLiteral("office ffl, AVATAR To"),
    QStringLiteral("Rene\u0301e, combining"),
    QStringLiteral("\U0001F600 smile"),
    QString(),
    QStringLiteral("two\nlines"),
    QStringLiteral("a\ttab"),
    QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW, a long one"),
};

// A list as the Employee panel shows it: beside a search field that may
// hold the focus, thousands of entries.
struct Host {
    // The search field and the list are created with new and are parented to the window once the
    // constructor adds them to its layout.
    QWidget window;
    QLineEdit *search = new QLineEdit;
    keyed::ListView *list = new keyed::ListView;

    explicit Host(bool byStyle)
    {
        // A host built with byStyle swaps in a plain QStyledItemDelegate, so its rows are drawn by
        // the style alone. Without it the list keeps its own delegate, which rows() expects to be
        // a keyed::RowPainter.
        if (byStyle) list->setItemDelegate(new QStyledItemDelegate(list));
        auto *row = new QHBoxLayout(&window);
        row->addWidget(search);
        row->addWidget(list);
        QStringList texts = kNames;
        // This pads to exactly 5000 texts. The 18 names come first, then EMPLOYEE0 through
        // EMPLOYEE4981.
        for (int i = 0; texts.size() < 5000; ++i) texts << QStringLiteral("EMPLOYEE%1, FIRST").arg(i);
        QVariantList keys;
        // There is one key per text, the row's own index 0..4999, in the same order.
        for (int i = 0; i < texts.size(); ++i) keys << i;
        list->entries()->reset(texts, keys);
    }
    // The qobject_cast yields null when the delegate is not a RowPainter, as on a byStyle host.
    keyed::RowPainter *rows() const { return qobject_cast<keyed::RowPainter *>(list->itemDelegate()); }
};

using Case = testing_support::ViewLook<Host, 240>;

void click(Host &h, int row) { testing_support::clickRow(h.list, row); }

// The shared lookOf is given the window, the list and the search field, so that each case can move
// the focus between them.
QImage looked(Host &h, const Case &c) { return testing_support::lookOf(h, h.window, h.list, h.search, c); }

} // namespace

// Each case looks the same drawn from shaped text as drawn by the style.
TEST(ListRows, LookExactlyAsTheStyleDrawsThem)
{
    // This returns a font tweak rather than applying one, so several cases can reuse it with their
    // own size.
    auto pointSize = [](qreal pt) { return [pt](QFont &f) { f.setPointSizeF(pt); }; };
    // Case arguments are positional, so a case that sets a late one must spell out every earlier
    // one, hence the repeated 240 and false.
    const QList<Case> cases = {
        {"as opened", {}},
        {"12 pt", pointSize(12)},
        {"12 pt bold", [](QFont &f) { f.setPointSize(12), f.setBold(true); }},
        {"italic serif", [](QFont &f) { f.setFamily(QStringLiteral("DejaVu Serif")), f.setItalic(true); }},
        {"underlined", [](QFont &f) { f.setUnderline(true); }},
        {"stretched and spaced", [](QFont &f) { f.setStretch(QFont::Condensed), f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5); }},
        {"narrow: long entries cut short", {}, 110},
        {"12 pt, narrow", pointSize(12), 130},
        {"alternating rows", {}, 240, true},
        {"disabled", {}, 240, false, true},
        {"an entry clicked", {}, 240, false, false, false, [](Host &h) { click(h, 3); }},
        {"an entry clicked, focus back in the search", {}, 240, false, false, false,
         [](Host &h) {
             click(h, 5);
             // Clicking the search after selecting row 5 takes the focus away from the list while
             // the row stays picked.
             QTest::mouseClick(h.search, Qt::LeftButton);
         }},
        {"an entry clicked, then Ctrl-clicked off", {}, 240, false, false, false,
         [](Host &h) {
             click(h, 2);
             // Row 2 is clicked again with Control held. Both hosts get the identical sequence, so
             // whatever state results must draw alike.
             testing_support::clickRow(h.list, 2, Qt::ControlModifier);
         }},
        {"an entry clicked, window left", {}, 240, false, false, true, [](Host &h) { click(h, 4); }},
        {"paged down by keys", {}, 240, false, false, false,
         [](Host &h) {
             click(h, 1);
             // Two PageDown presses after picking row 1 move the current row and scroll the view.
             QTest::keyClick(h.list, Qt::Key_PageDown);
             QTest::keyClick(h.list, Qt::Key_PageDown);
         }},
        {"scrolled by the scroll bar, 12 pt", pointSize(12), 240, true, false, false,
         [](Host &h) {
             QScrollBar *bar = h.list->verticalScrollBar();
             // Each click lands 20 pixels above the bar's bottom end, centred across its width. It
             // is sent twice so the view scrolls further than one step.
             QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
             QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
         }},
        {"an entry clicked, disabled", pointSize(12), 240, false, true, false, [](Host &h) { click(h, 6); }},
        {"twice the pixels", {}, 240, false, false, false, [](Host &h) { click(h, 1); }, 2},
        {"one and a half times the pixels, 12 pt", pointSize(12), 240, true, false, false, {}, 1.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh pair is built for every case, so no selection, scrolling or font carries over
        // from one case to the next.
        Host shaped(false), styled(true);
        // Without a RowPainter both hosts would draw through the style, and the comparison below
        // would prove nothing.
        ASSERT_NE(shaped.rows(), nullptr);
        const QImage a = looked(shaped, c), b = looked(styled, c);
        ASSERT_FALSE(a.isNull());
        // The pictures must be identical, with no tolerance for any channel.
        EXPECT_TRUE(a == b);
    }
}

// Rows are drawn from the shaped text whenever they can be: as the list is
// opened (nothing picked, the focus in the search field), no row goes to the
// style; once an entry is clicked, that one alone.
TEST(ListRows, PlainRowsAreNotLeftToTheStyle)
{
    Host h(false);
    ASSERT_NE(h.rows(), nullptr);
    // The list is emptied before it is filled again with this test's own entries.
    h.list->entries()->reset({}, {});
    QStringList texts;
    QVariantList keys;
    for (int i = 0; i < 5000; ++i) {
        // Every index divisible by 7 (0, 7, 14, …) gets the " (Inactive)" suffix.
        texts << (i % 7 ? QStringLiteral("EMPLOYEE%1, FIRST").arg(i) : QStringLiteral("EMPLOYEE%1, FIRST (Inactive)").arg(i));
        keys << i;
    }
    // Index 0, which would otherwise be inactive, is replaced by the "NONE, NONE" entry.
    texts[0] = QStringLiteral("NONE, NONE");
    h.list->entries()->reset(texts, keys);
    h.window.resize(400, 700);
    testing_support::activate(&h.window);
    // With the focus in the search field and nothing picked, the list is in its as-opened state.
    h.search->setFocus();
    QApplication::processEvents();
    // The counter is read after the pending events are handled, so only rows painted by the grab
    // are counted.
    const int before = h.rows()->styledRows();
    h.list->grab();
    EXPECT_EQ(h.rows()->styledRows(), before);
    click(h, 2);
    // The baseline is taken after the click, because the click itself may repaint rows.
    const int clicked = h.rows()->styledRows();
    h.list->grab();
    // Exactly one more styled row means only the clicked entry went to the style during the grab.
    EXPECT_EQ(h.rows()->styledRows(), clicked + 1);
}
