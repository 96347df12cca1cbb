/*
 * Tests MaskedEdit, a line edit whose mask of '#' digit slots and literal characters shows '_'
 * prompts in empty slots. The tests cover text set by code, keys, paste, the context menu and drag
 * and drop, and values loaded with showStored and read back with storedValue. A value that does
 * not fit its mask is kept as stored until it is replaced or cleared. Digits beyond the mask's
 * room are refused and reported through a ScriptedSeam, whose recorded prompts and boxes the tests
 * compare word for word. The late-binding helpers from the registry are also used to set and read
 * the text by name.
 */
#include "platform/maskededit.h"
#include "platform/registry.h"
#include "tests/support/casename.h"
#include "tests/support/scriptedseam.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::MaskedEdit;

namespace {

// One row per check: the text handed to setText, the text() it should show, and the clipText() it
// should give, which is the digits alone for a mask and the whole text when there is no mask.
struct MaskCase {
    const char *mask;
    const char *input;
    const char *shown;
    const char *digits;
};

// Each case builds a fresh edit, so no case sees another's text or mask. Text set by code is
// fitted slot by slot from its digits: "1/2/2023" gives the digits 1,2,2,0,2,3, which fill
// 12/20/23__. The extra digits of "010220239999" are dropped without a word, unlike typed or
// pasted input.
TEST(MaskedEditTest, TextsForEachMask)
{
    const MaskCase cases[] = {
        {"##/##/####", "", "__/__/____", ""},
        {"##/##/####", "01/02/2023", "01/02/2023", "01022023"},
        {"##/##/####", "01022023", "01/02/2023", "01022023"},
        {"##/##/####", "0102", "01/02/____", "0102"},
        {"##/##/####", "01/__/____", "01/__/____", "01"},
        {"##/##/####", "__/__/____", "__/__/____", ""},
        {"##/##/####", "1/2/2023", "12/20/23__", "122023"},
        {"##/##/####", "010220239999", "01/02/2023", "01022023"},
        {"(###) ###-####", "", "(___) ___-____", ""},
        {"(###) ###-####", "5551234567", "(555) 123-4567", "5551234567"},
        {"(###) ###-####", "(555) 123-4567", "(555) 123-4567", "5551234567"},
        {"(###) ###-####", "(555) 12", "(555) 12_-____", "55512"},
        {"##:##", "", "__:__", ""},
        {"##:##", "0130", "01:30", "0130"},
        {"##:##", "01:30", "01:30", "0130"},
        {"##:##", "2", "2_:__", "2"},
        {"", "free text", "free text", "free text"},
    };
    for (const MaskCase &c : cases) {
        MaskedEdit edit(QString::fromUtf8(c.mask));
        edit.setText(QString::fromUtf8(c.input));
        // The mask and input are printed with each failure so that a failing row can be found in
        // the table.
        const QString where = QStringLiteral("%1 <- \"%2\"").arg(c.mask, c.input);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << where.toStdString();
        EXPECT_EQ(edit.clipText(), QString::fromUtf8(c.digits)) << where.toStdString();
        // isEmpty must agree with the display being exactly the prompt text, for every mask
        // including the empty one.
        EXPECT_EQ(edit.isEmpty(), edit.text() == edit.emptyText()) << where.toStdString();
    }
}

TEST(MaskedEditTest, EmptyTextAndLateBoundText)
{
    MaskedEdit edit(QStringLiteral("##/##/####"));
    EXPECT_EQ(edit.emptyText(), "__/__/____");
    EXPECT_TRUE(edit.isEmpty());
    // The property is named "Text" here and "text" below, so both lines also check that late-bound
    // names ignore case; the bare digits are fitted into the mask as setText would fit them.
    EXPECT_TRUE(platform::late::put(&edit, "Text", QStringLiteral("12312024")));
    EXPECT_EQ(platform::late::get(&edit, "text").toString(), "12/31/2024");
    EXPECT_FALSE(edit.isEmpty());
    // Setting the prompt text itself by code counts as clearing the field.
    edit.setText(edit.emptyText());
    EXPECT_TRUE(edit.isEmpty());
}

TEST(MaskedEditTest, ChangesByCodeAndUserAreSignalled)
{
    MaskedEdit edit(QStringLiteral("##/##/####"));
    // textChanged must fire once for each setText, including the one that puts the prompts back.
    QSignalSpy spy(&edit, &QLineEdit::textChanged);
    edit.setText(QStringLiteral("01/02/2023"));
    EXPECT_EQ(spy.count(), 1);
    edit.setText(QStringLiteral("__/__/____"));
    EXPECT_EQ(spy.count(), 2);

    spy.clear();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("03152024"));
    EXPECT_EQ(edit.text(), "03/15/2024");
    // At least one signal per typed digit is expected; the exact count may be higher because the
    // literals are skipped as the cursor moves on.
    EXPECT_GE(spy.count(), 8);

    // The field is already full here, and the letter must leave the text as it is rather than
    // replace a digit.
    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), "03/15/2024") << "letters are refused";
}

TEST(MaskedEditTest, ChangingTheMaskKeepsTheDigits)
{
    // A default-constructed edit takes its mask later through setMask.
    MaskedEdit edit;
    edit.setMask(QStringLiteral("##:##"));
    edit.setText(QStringLiteral("0945"));
    // The four digits 0,9,4,5 are carried into the new mask in order, filling 09/45 and leaving
    // the year as prompts.
    edit.setMask(QStringLiteral("##/##/####"));
    EXPECT_EQ(edit.text(), "09/45/____");
}

} // namespace

namespace {

// Panels set a maximum length on masked fields too (30 on the phone fields).
TEST(MaskedEditTest, MaxLengthLeavesTheMaskAlone)
{
    // Each of 10, 14 and 30 is tried; with 10, below the 14 characters of the masked text, the
    // full "(555) 123-4567" must still be shown.
    for (int max : {10, 14, 30}) {
        MaskedEdit phone(QStringLiteral("(###) ###-####"));
        phone.setMaxLength(max);
        phone.setText(QStringLiteral("5551234567"));
        EXPECT_EQ(phone.text(), "(555) 123-4567") << max;
    }
}

} // namespace

namespace {

// A stored value: shown in the mask when it fits, else as stored; written
// back to the byte until the user edits the field (or, when it does not fit,
// replaces or clears it), then as shown.
struct StoredCase {
    // The mask the field is built with.
    const char *mask;
    // A null QVariant stands for a missing value, distinct from an empty string.
    QVariant stored;
    // The text expected right after showStored.
    const char *shown;
    const char *typed;        // keys pressed at the end of the field; "" for none
    // The expected storedValue; its null-ness is compared as well as its text.
    QVariant written;
};

// "555-1234" has 7 digits for a 10-slot mask and "+44 20 7946 0958" has 12, so neither fits and
// both are shown and written back unchanged. A value that fits is written back as it was stored,
// masked or not, as long as it is not edited. Only the null stored value, typed into, is written
// as the masked display.
TEST(MaskedEditTest, StoredValueShownAndWrittenBack)
{
    const StoredCase cases[] = {
        {"(###) ###-####", QStringLiteral("5551234567"), "(555) 123-4567", "", QStringLiteral("5551234567")},
        {"(###) ###-####", QStringLiteral("(555) 123-4567"), "(555) 123-4567", "", QStringLiteral("(555) 123-4567")},
        {"(###) ###-####", QStringLiteral("555-1234"), "555-1234", "", QStringLiteral("555-1234")},
        {"(###) ###-####", QStringLiteral("+44 20 7946 0958"), "+44 20 7946 0958", "",
         QStringLiteral("+44 20 7946 0958")},
        {"(###) ###-####", QVariant(), "(___) ___-____", "", QVariant()},
        {"(###) ###-####", QStringLiteral(""), "(___) ___-____", "", QStringLiteral("")},
        {"##:##", QStringLiteral("1:30"), "1:30", "", QStringLiteral("1:30")},
        {"##:##", QStringLiteral("90 min"), "90 min", "", QStringLiteral("90 min")},
        {"##:##", QStringLiteral("01:30"), "01:30", "", QStringLiteral("01:30")},
        // Typed into: one that does not fit stays as stored (never re-masked
        // with digits dropped); an empty one takes the keys in the mask.
        {"##:##", QStringLiteral("1:30"), "1:30", "5", QStringLiteral("1:30")},
        {"(###) ###-####", QStringLiteral("555-1234"), "555-1234", "99", QStringLiteral("555-1234")},
        {"(###) ###-####", QVariant(), "(___) ___-____", "2125550100", QStringLiteral("(212) 555-0100")},
    };
    // The seam stays in place for the whole loop, since typing into a value that does not fit says
    // a message (see UnfittingStored).
    testing_support::ScriptedSeam seam;
    for (const StoredCase &c : cases) {
        MaskedEdit edit(QString::fromUtf8(c.mask));
        edit.showStored(c.stored);
        const QString where = QStringLiteral("%1 <- \"%2\" + \"%3\"").arg(c.mask, c.stored.toString(), c.typed);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << where.toStdString();
        const QString typed = QString::fromUtf8(c.typed);
        if (!typed.isEmpty()) {
            // Keys go to the end of the text, or to the first slot when the field shows no digits.
            edit.setCursorPosition(edit.text().size());
            if (edit.clipText().isEmpty()) edit.setCursorPosition(0);
            QTest::keyClicks(&edit, typed);
        }
        const QVariant written = edit.storedValue();
        // Null-ness is checked on its own because a null QVariant and an empty string give the
        // same toString().
        EXPECT_EQ(written.isNull(), c.written.isNull()) << where.toStdString();
        EXPECT_EQ(written.toString(), c.written.toString()) << where.toStdString();
    }
}

TEST(MaskedEditTest, ALockedUnfittingValueStaysAsStored)
{
    // "90 min" has only two digits for a four-slot mask, so it is shown as stored.
    MaskedEdit edit(QStringLiteral("##:##"));
    edit.showStored(QStringLiteral("90 min"));
    // A read-only field takes no keys, so the key press below must change neither the display nor
    // the stored value.
    edit.setReadOnly(true);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    EXPECT_EQ(edit.text(), "90 min");
    EXPECT_EQ(edit.storedValue().toString(), "90 min");
    edit.setText(QStringLiteral("0130"));   // set by code: the mask again
    EXPECT_EQ(edit.text(), "01:30");
    EXPECT_EQ(edit.storedValue().toString(), "01:30");
}

} // namespace

namespace {

// Digits the mask has no room for are refused whole and the user is told;
// nothing is dropped without a word. Typed keys go in one by one, so the
// digits before the extra one stay; a paste or a drop is taken whole or not
// at all.
enum class Entry { Typed, Pasted, MenuPasted, Dropped };

// One overflow scenario: the starting text and cursor or selection, how the input arrives, the
// text expected afterwards and the exact message the seam must record.
struct OverflowCase {
    const char *name;
    const char *mask;
    const char *before;   // the field's text first
    int cursor;           // -1: select all
    Entry entry;
    const char *input;
    // The text of the input, typed key by key for Entry::Typed and otherwise put on the clipboard
    // or in the drag data.
    const char *after;
    const char *told;     // "" when nothing is said
};

// Every message says "Phone", even for the time and date masks, because the test gives every field
// that accessible name. "0114 496 0500" has 11 digits: typed, the first ten go in as (011)
// 449-6050 and only the last "0" is refused; pasted or dropped, all of it is refused and the field
// keeps what it had. At cursor 10 of "(555) 123-4567" only the four slots of "4567" remain, so the
// five digits "12345" are refused while "9876" replaces them.
const OverflowCase kOverflow[] = {
    {"PhoneTypedFits", "(###) ###-####", "", 0, Entry::Typed, "555 123 4567", "(555) 123-4567", ""},
    {"PhoneTypedOneTooMany", "(###) ###-####", "", 0, Entry::Typed, "0114 496 0500", "(011) 449-6050",
     "Phone takes at most 10 digits: \"0\" was not entered."},
    {"PhoneTypedIntoFull", "(###) ###-####", "(555) 123-4567", 14, Entry::Typed, "8", "(555) 123-4567",
     "Phone takes at most 10 digits: \"8\" was not entered."},
    {"PhoneTypedAnywhereInEmpty", "(###) ###-####", "", 11, Entry::Typed, "2125550100", "(212) 555-0100", ""},
    {"PhonePastedFits", "(###) ###-####", "", 0, Entry::Pasted, "555 123 4567", "(555) 123-4567", ""},
    {"PhonePastedMasked", "(###) ###-####", "", 0, Entry::Pasted, "(555) 123-4567", "(555) 123-4567", ""},
    {"PhonePastedAnywhereInEmpty", "(###) ###-####", "", 7, Entry::Pasted, "5551234567", "(555) 123-4567", ""},
    {"PhonePastedTooLong", "(###) ###-####", "", 0, Entry::Pasted, "0114 496 0500", "(___) ___-____",
     "Phone takes at most 10 digits: \"0114 496 0500\" was not entered."},
    {"PhonePastedTooLongKeepsWhatItHad", "(###) ###-####", "(555) 123-4567", -1, Entry::Pasted, "+1 212 555 0100",
     "(555) 123-4567", "Phone takes at most 10 digits: \"+1 212 555 0100\" was not entered."},
    {"PhonePastedOverTheSelection", "(###) ###-####", "(555) 123-4567", -1, Entry::Pasted, "212-555-0100",
     "(212) 555-0100", ""},
    {"PhonePastedPastTheCursor", "(###) ###-####", "(555) 123-4567", 10, Entry::Pasted, "12345", "(555) 123-4567",
     "Phone has room for 4 more digits from the cursor: \"12345\" was not entered."},
    {"PhonePastedUpToTheEnd", "(###) ###-####", "(555) 123-4567", 10, Entry::Pasted, "9876", "(555) 123-9876", ""},
    {"PhoneMenuPastedTooLong", "(###) ###-####", "", 0, Entry::MenuPasted, "0114 496 0500", "(___) ___-____",
     "Phone takes at most 10 digits: \"0114 496 0500\" was not entered."},
    {"PhoneMenuPastedFits", "(###) ###-####", "", 0, Entry::MenuPasted, "2125550100", "(212) 555-0100", ""},
    {"PhoneDroppedTooLong", "(###) ###-####", "", 0, Entry::Dropped, "0114 496 0500", "(___) ___-____",
     "Phone takes at most 10 digits: \"0114 496 0500\" was not entered."},
    {"PhoneDroppedFits", "(###) ###-####", "", 0, Entry::Dropped, "212 555 0100", "(212) 555-0100", ""},
    {"TimeTypedOneTooMany", "##:##", "", 0, Entry::Typed, "01305", "01:30",
     "Phone takes at most 4 digits: \"5\" was not entered."},
    {"TimePastedTooLong", "##:##", "", 0, Entry::Pasted, "1:30:00", "__:__",
     "Phone takes at most 4 digits: \"1:30:00\" was not entered."},
    {"TimePastedFits", "##:##", "", 0, Entry::Pasted, "01:30", "01:30", ""},
    {"DateTypedOneTooMany", "##/##/####", "", 0, Entry::Typed, "12/31/20261", "12/31/2026",
     "Phone takes at most 8 digits: \"1\" was not entered."},
    {"DatePastedTooLong", "##/##/####", "", 0, Entry::Pasted, "12/31/20261", "__/__/____",
     "Phone takes at most 8 digits: \"12/31/20261\" was not entered."},
    {"DatePastedFits", "##/##/####", "", 0, Entry::Pasted, "12/31/2026", "12/31/2026", ""},
};

// A fixture with no members; it exists only so that gtest can run the test once for each row of
// kOverflow.
class MaskedOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(MaskedOverflow, IsRefusedWholeAndSaid)
{
    const OverflowCase &c = GetParam();
    testing_support::ScriptedSeam seam;
    MaskedEdit edit(QString::fromUtf8(c.mask));
    edit.setAccessibleName(QStringLiteral("Phone"));   // the name the message gives
    edit.setText(QString::fromUtf8(c.before));
    // The field is shown and focused so that key clicks and the paste shortcut reach it.
    edit.show();
    edit.setFocus();
    // With selectAll, a paste replaces the whole text, which is how "212-555-0100" replaces a full
    // field.
    if (c.cursor < 0) edit.selectAll();
    else edit.setCursorPosition(c.cursor);
    // textEdited fires only for changes made by the user, so it shows whether a refused entry
    // touched the text at all.
    QSignalSpy edits(&edit, &QLineEdit::textEdited);
    const QString input = QString::fromUtf8(c.input);
    switch (c.entry) {
    case Entry::Typed: QTest::keyClicks(&edit, input); break;
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(input);
        QTest::keySequence(&edit, QKeySequence::Paste);
        break;
    case Entry::MenuPasted: {
        QGuiApplication::clipboard()->setText(input);
        // The menu is opened with a context menu event at a point inside the field, then found as
        // the visible top-level QMenu.
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&edit, &menuEvent);
        QMenu *menu = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible()) menu = m;
        ASSERT_TRUE(menu);
        QAction *paste = nullptr;
        for (QAction *a : menu->actions())
            if (a->text().startsWith(QStringLiteral("&Paste"))) paste = a;
        ASSERT_TRUE(paste);
        paste->trigger();
        menu->close();
        // Deferred deletions and pending events are flushed after the menu closes, so the menu
        // does not outlive the case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        break;
    }
    case Entry::Dropped: {
        QMimeData mime;
        mime.setText(input);
        // A drop reaches the widget that took the drag's entry.
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        ASSERT_TRUE(enter.isAccepted());
        // The drop uses the same point and actions as the entry that was just accepted.
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        break;
    }
    }
    EXPECT_EQ(edit.text().toStdString(), c.after);
    // Every recorded prompt is joined with '|' and must equal the expected message exactly, or be
    // empty when nothing should be said.
    EXPECT_EQ(seam.prompts().join('|').toStdString(), c.told);
    const QString told = QString::fromUtf8(c.told);
    // The box style is checked only when the seam recorded a box.
    if (!told.isEmpty() && !seam.boxes.isEmpty()) {
        EXPECT_EQ(seam.boxes.first().style, platform::vbExclamation);
    }
    // Typed cases are left out because the digits before the refused one do edit the field.
    if (c.entry != Entry::Typed && !told.isEmpty()) {
        EXPECT_EQ(edits.count(), 0) << "a refused paste or drop changes nothing";
    }
}

// The fourth argument gives each instance its test name.
INSTANTIATE_TEST_SUITE_P(Kinds, MaskedOverflow, ::testing::ValuesIn(kOverflow), testsupport::CaseName());

// An empty masked field stores an empty text, never its prompts; one shown
// from a stored value keeps that value while the display reads as shown.
TEST(MaskedEditTest, AnEmptiedFieldStoresAnEmptyText)
{
    // A new field's storedValue is a non-null empty string, not its prompt text.
    for (const char *mask : {"(###) ###-####", "##:##", "##/##/####"}) {
        SCOPED_TRACE(mask);
        MaskedEdit edit(QString::fromUtf8(mask));
        EXPECT_FALSE(edit.storedValue().isNull());
        EXPECT_EQ(edit.storedValue().toString(), QString());
        // A stored value is loaded, then all of it is selected and deleted, which must leave the
        // prompts shown and an empty string stored.
        edit.showStored(QStringLiteral("1234"));
        edit.setFocus();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        EXPECT_TRUE(edit.isEmpty());
        EXPECT_FALSE(edit.storedValue().isNull());
        // On failure the display is printed, which shows whether prompts leaked into the stored
        // value.
        EXPECT_EQ(edit.storedValue().toString().toStdString(), "") << edit.text().toStdString();
    }
}

} // namespace

namespace {

// A stored value that does not fit its mask (a telephone number of another
// country, a run time with seconds, a date without leading zeros) is kept as
// stored under every key: keys that change nothing leave it untouched and
// silent; an edit of part of it is refused and said; only typing or pasting
// over all of it, or clearing it, replaces it (in the mask).
enum class Key {
    // One key sequence per enumerator; the All... ones first select the whole text.
    EndDelete, Moves, BackSpace, DigitAtEnd, DigitInside, DeletePart, CutPart, Pasted, MenuPasted, Dropped,
    MiddlePasted, AllTyped, AllPasted, AllPastedTooLong, AllTypedLetter, AllDeleted, AllBackSpace
};

struct KeyCase {
    const char *name;
    Key key;
    bool kept;        // the stored value still shown and written back as read
    bool told;        // "holds ... as stored" said
};

// Only EndDelete and Moves change nothing, so they keep the value and stay silent.
// AllPastedTooLong keeps it too, but the overflow message is said instead of the kept-value one. A
// letter typed over all of it is refused with the kept-value message. Only fitting digits typed or
// pasted over all of it, or deleting all of it, replace it.
const KeyCase kKeys[] = {
    {"EndDelete", Key::EndDelete, true, false},
    {"Moves", Key::Moves, true, false},
    {"BackSpace", Key::BackSpace, true, true},
    {"DigitAtEnd", Key::DigitAtEnd, true, true},
    {"DigitInside", Key::DigitInside, true, true},
    {"DeletePart", Key::DeletePart, true, true},
    {"CutPart", Key::CutPart, true, true},
    {"Pasted", Key::Pasted, true, true},
    {"MenuPasted", Key::MenuPasted, true, true},
    {"Dropped", Key::Dropped, true, true},
    {"MiddlePasted", Key::MiddlePasted, true, true},
    {"AllTyped", Key::AllTyped, false, false},
    {"AllPasted", Key::AllPasted, false, false},
    {"AllPastedTooLong", Key::AllPastedTooLong, true, false},
    {"AllTypedLetter", Key::AllTypedLetter, true, true},
    {"AllDeleted", Key::AllDeleted, false, false},
    {"AllBackSpace", Key::AllBackSpace, false, false},
};

// One stored value that does not fit its mask, with the field's accessible name for the messages
// and a fitting value used to replace it.
struct Unfitting {
    const char *name;
    const char *mask;
    const char *accessible;
    const char *stored;
    const char *digits;     // a value that fits, typed or pasted over all of it
    const char *replaced;   // how that shows
};

// Combined with kKeys, each of the 6 values here is tried under each of the 17 keys.
const Unfitting kUnfitting[] = {
    {"LongPhone", "(###) ###-####", "Phone", "0114 496 0500", "2125550100", "(212) 555-0100"},
    {"ForeignPhone", "(###) ###-####", "Fax", "+44 20 7946 0958", "2125550199", "(212) 555-0199"},
    {"ShortPhone", "(###) ###-####", "Phone", "555-1234", "2125550100", "(212) 555-0100"},
    {"RunTimeWithSeconds", "##:##", "Run Time", "1:30:00", "0145", "01:45"},
    {"RunTimeInWords", "##:##", "Run Time", "90 min", "0130", "01:30"},
    {"DateWithoutZeros", "##/##/####", "Date Qualified", "1/2/2026", "01022026", "01/02/2026"},
};

using KeyTable = std::tuple<Unfitting, KeyCase>;

class UnfittingStored : public ::testing::TestWithParam<KeyTable> {};

// The drop point is the middle of the widget, so it lands inside the text wherever the widget is
// laid out.
void dropOn(QLineEdit &edit, const QString &text)
{
    QMimeData mime;
    mime.setText(text);
    const QPoint at(edit.width() / 2, edit.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &drop);
}

// The ASSERT_TRUE checks return only from this helper; the calling test goes on to its own checks,
// which then fail.
void menuAction(QLineEdit &edit, const QString &caption)
{
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &menuEvent);
    QMenu *menu = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMenu *>(w); m && m->isVisible()) menu = m;
    ASSERT_TRUE(menu);
    QAction *action = nullptr;
    for (QAction *a : menu->actions())
        if (a->text().startsWith(caption)) action = a;
    ASSERT_TRUE(action);
    action->trigger();
    menu->close();
    // Deferred deletions and pending events are flushed so that the closed menu is gone before the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

TEST_P(UnfittingStored, StaysAsStoredUntilReplacedOrCleared)
{
    // Both parts are copied out of the tuple so that each one can be read by its field names.
    const Unfitting u = std::get<0>(GetParam());
    const KeyCase k = std::get<1>(GetParam());
    testing_support::ScriptedSeam seam;
    MaskedEdit edit(QString::fromUtf8(u.mask));
    edit.setAccessibleName(QString::fromUtf8(u.accessible));
    const QString stored = QString::fromUtf8(u.stored);
    edit.showStored(stored);
    // The widget is sized to its hint so that the drop point and the middle click land within it.
    edit.resize(edit.sizeHint());
    edit.show();
    // The window is activated so that setFocus takes effect and key events reach the field.
    edit.activateWindow();
    edit.setFocus();
    ASSERT_EQ(edit.text(), stored);
    ASSERT_TRUE(edit.showsStored()) << "shown and on screen, it is still the value as read";

    const QString fitting = QString::fromUtf8(u.digits);
    QClipboard *clipboard = QGuiApplication::clipboard();
    switch (k.key) {
    case Key::EndDelete:
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Delete);
        break;
    case Key::Moves:
        // Only moves, a selection, a copy and Insert, none of which may edit the text or say
        // anything.
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_End, Qt::Key_Up, Qt::Key_Down})
            QTest::keyClick(&edit, key);
        QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keySequence(&edit, QKeySequence::Copy);
        QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(&edit, Qt::Key_Insert);
        break;
    case Key::BackSpace:
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        break;
    case Key::DigitAtEnd:
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, QStringLiteral("5"));
        break;
    case Key::DigitInside:
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Right);
        QTest::keyClicks(&edit, QStringLiteral("7"));
        break;
    case Key::DeletePart:
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(&edit, Qt::Key_Delete);
        break;
    case Key::CutPart:
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Left, Qt::ShiftModifier);
        // Cutting removes a part of the text, so it must be refused just as deleting a part is.
        QTest::keySequence(&edit, QKeySequence::Cut);
        break;
    case Key::Pasted:
        clipboard->setText(QStringLiteral("12"));
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keySequence(&edit, QKeySequence::Paste);
        break;
    case Key::MenuPasted:
        clipboard->setText(QStringLiteral("12"));
        QTest::keyClick(&edit, Qt::Key_End);
        menuAction(edit, QStringLiteral("&Paste"));
        break;
    case Key::Dropped: dropOn(edit, QStringLiteral("12")); break;
    case Key::MiddlePasted:
        if (!clipboard->supportsSelection()) {
            // No selection to paste where the window system keeps none: a drop stands in.
            dropOn(edit, QStringLiteral("34"));
            break;
        }
        clipboard->setText(QStringLiteral("34"), QClipboard::Selection);
        // The middle click pastes the selection "34", which must be refused like any other partial
        // paste.
        QTest::mouseClick(&edit, Qt::MiddleButton);
        break;
    case Key::AllTyped:
        QTest::keySequence(&edit, QKeySequence::SelectAll);
        QTest::keyClicks(&edit, fitting);
        break;
    case Key::AllPasted:
        clipboard->setText(fitting);
        QTest::keySequence(&edit, QKeySequence::SelectAll);
        QTest::keySequence(&edit, QKeySequence::Paste);
        break;
    case Key::AllPastedTooLong:
        // Two more digits make the value too long, for example 12 for a 10-digit phone mask or 6
        // for "##:##".
        clipboard->setText(fitting + QStringLiteral("99"));
        QTest::keySequence(&edit, QKeySequence::SelectAll);
        QTest::keySequence(&edit, QKeySequence::Paste);
        break;
    case Key::AllTypedLetter:
        QTest::keySequence(&edit, QKeySequence::SelectAll);
        QTest::keyClicks(&edit, QStringLiteral("x"));
        break;
    case Key::AllDeleted:
        QTest::keySequence(&edit, QKeySequence::SelectAll);
        QTest::keyClick(&edit, Qt::Key_Delete);
        break;
    case Key::AllBackSpace:
        QTest::keySequence(&edit, QKeySequence::SelectAll);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        break;
    }

    // The kept-value message names the field, quotes the stored value and shows the empty mask, so
    // it is rebuilt from this case's own data.
    const QString keptText = QString::fromUtf8(u.accessible) + QStringLiteral(" holds \"") + stored
                             + QStringLiteral("\" as stored, which does not fit ") + edit.emptyText()
                             + QStringLiteral(", so it is kept as it is. To replace it, select all of it and type or "
                                              "paste the new value, or clear it.");
    if (k.kept) {
        EXPECT_EQ(edit.text(), stored);
        EXPECT_TRUE(edit.showsStored());
        // A kept value stays both the value as read and a display outside the mask.
        EXPECT_TRUE(edit.showsUnmasked());
        EXPECT_EQ(edit.storedValue().toString(), stored);
    } else if (k.key == Key::AllDeleted || k.key == Key::AllBackSpace) {
        EXPECT_TRUE(edit.isEmpty()) << edit.text().toStdString();
        EXPECT_EQ(edit.text(), edit.emptyText());
        EXPECT_EQ(edit.storedValue().toString(), QString());
        // Cleared, the field is a masked one again: digits go in as always.
        QTest::keyClicks(&edit, fitting);
        EXPECT_EQ(edit.text(), QString::fromUtf8(u.replaced));
    } else {
        EXPECT_EQ(edit.text(), QString::fromUtf8(u.replaced));
        EXPECT_FALSE(edit.showsStored());
        EXPECT_EQ(edit.storedValue().toString(), QString::fromUtf8(u.replaced));
    }
    QStringList expected;
    if (k.told) expected << keptText;
    // The overflow message quotes the whole pasted text and the capacity the field reports, for
    // example 10 for a phone mask.
    if (k.key == Key::AllPastedTooLong)
        expected << QString::fromUtf8(u.accessible) + QStringLiteral(" takes at most %1 digits: \"%2\" was not entered.")
                                                          .arg(edit.digitCapacity())
                                                          .arg(fitting + QStringLiteral("99"));
    // The order matters: the kept-value message, when told, comes before the overflow one.
    EXPECT_EQ(seam.prompts(), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, UnfittingStored, ::testing::Combine(::testing::ValuesIn(kUnfitting), ::testing::ValuesIn(kKeys)),
                         [](const ::testing::TestParamInfo<KeyTable> &info) {
                             // Each instance is named from the value and the key, for example
                             // "LongPhone_EndDelete".
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
