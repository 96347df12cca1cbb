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

struct MaskCase {
    const char *mask;
    const char *input;
    const char *shown;
    const char *digits;
};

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
        const QString where = QStringLiteral("%1 <- \"%2\"").arg(c.mask, c.input);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << where.toStdString();
        EXPECT_EQ(edit.clipText(), QString::fromUtf8(c.digits)) << where.toStdString();
        EXPECT_EQ(edit.isEmpty(), edit.text() == edit.emptyText()) << where.toStdString();
    }
}

TEST(MaskedEditTest, EmptyTextAndLateBoundText)
{
    MaskedEdit edit(QStringLiteral("##/##/####"));
    EXPECT_EQ(edit.emptyText(), "__/__/____");
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(platform::late::put(&edit, "Text", QStringLiteral("12312024")));
    EXPECT_EQ(platform::late::get(&edit, "text").toString(), "12/31/2024");
    EXPECT_FALSE(edit.isEmpty());
    edit.setText(edit.emptyText());
    EXPECT_TRUE(edit.isEmpty());
}

TEST(MaskedEditTest, ChangesByCodeAndUserAreSignalled)
{
    MaskedEdit edit(QStringLiteral("##/##/####"));
    QSignalSpy spy(&edit, &QLineEdit::textChanged);
    edit.setText(QStringLiteral("01/02/2023"));
    EXPECT_EQ(spy.count(), 1);
    edit.setText(QStringLiteral("__/__/____"));
    EXPECT_EQ(spy.count(), 2);

    spy.clear();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("03152024"));
    EXPECT_EQ(edit.text(), "03/15/2024");
    EXPECT_GE(spy.count(), 8);

    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), "03/15/2024") << "letters are refused";
}

TEST(MaskedEditTest, ChangingTheMaskKeepsTheDigits)
{
    MaskedEdit edit;
    edit.setMask(QStringLiteral("##:##"));
    edit.setText(QStringLiteral("0945"));
    edit.setMask(QStringLiteral("##/##/####"));
    EXPECT_EQ(edit.text(), "09/45/____");
}

} // namespace

namespace {

// Panels set a maximum length on masked fields too (30 on the phone fields).
TEST(MaskedEditTest, MaxLengthLeavesTheMaskAlone)
{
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
// back to the byte until the user edits the field, then as shown.
struct StoredCase {
    const char *mask;
    QVariant stored;
    const char *shown;
    const char *typed;        // keys pressed at the end of the field; "" for none
    QVariant written;
};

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
        // Edited: the mask comes back with the stored digits, then the keys.
        {"##:##", QStringLiteral("1:30"), "1:30", "5", QStringLiteral("13:05")},
        {"(###) ###-####", QStringLiteral("555-1234"), "555-1234", "99", QStringLiteral("(555) 123-499_")},
        {"(###) ###-####", QVariant(), "(___) ___-____", "2125550100", QStringLiteral("(212) 555-0100")},
    };
    for (const StoredCase &c : cases) {
        MaskedEdit edit(QString::fromUtf8(c.mask));
        edit.showStored(c.stored);
        const QString where = QStringLiteral("%1 <- \"%2\" + \"%3\"").arg(c.mask, c.stored.toString(), c.typed);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << where.toStdString();
        const QString typed = QString::fromUtf8(c.typed);
        if (!typed.isEmpty()) {
            edit.setCursorPosition(edit.text().size());
            if (edit.clipText().isEmpty()) edit.setCursorPosition(0);
            QTest::keyClicks(&edit, typed);
        }
        const QVariant written = edit.storedValue();
        EXPECT_EQ(written.isNull(), c.written.isNull()) << where.toStdString();
        EXPECT_EQ(written.toString(), c.written.toString()) << where.toStdString();
    }
}

TEST(MaskedEditTest, ALockedUnfittingValueStaysAsStored)
{
    MaskedEdit edit(QStringLiteral("##:##"));
    edit.showStored(QStringLiteral("90 min"));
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

struct OverflowCase {
    const char *name;
    const char *mask;
    const char *before;   // the field's text first
    int cursor;           // -1: select all
    Entry entry;
    const char *input;
    const char *after;
    const char *told;     // "" when nothing is said
};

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

class MaskedOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(MaskedOverflow, IsRefusedWholeAndSaid)
{
    const OverflowCase &c = GetParam();
    testing_support::ScriptedSeam seam;
    MaskedEdit edit(QString::fromUtf8(c.mask));
    edit.setAccessibleName(QStringLiteral("Phone"));   // the name the message gives
    edit.setText(QString::fromUtf8(c.before));
    edit.show();
    edit.setFocus();
    if (c.cursor < 0) edit.selectAll();
    else edit.setCursorPosition(c.cursor);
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
        QDropEvent drop(QPointF(2, 2), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        break;
    }
    }
    EXPECT_EQ(edit.text().toStdString(), c.after);
    EXPECT_EQ(seam.prompts().join('|').toStdString(), c.told);
    const QString told = QString::fromUtf8(c.told);
    if (!told.isEmpty() && !seam.boxes.isEmpty()) {
        EXPECT_EQ(seam.boxes.first().style, platform::vbExclamation);
    }
    if (c.entry != Entry::Typed && !told.isEmpty()) {
        EXPECT_EQ(edits.count(), 0) << "a refused paste or drop changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, MaskedOverflow, ::testing::ValuesIn(kOverflow), testsupport::CaseName());

// An empty masked field stores an empty text, never its prompts; one shown
// from a stored value keeps that value while the display reads as shown.
TEST(MaskedEditTest, AnEmptiedFieldStoresAnEmptyText)
{
    for (const char *mask : {"(###) ###-####", "##:##", "##/##/####"}) {
        SCOPED_TRACE(mask);
        MaskedEdit edit(QString::fromUtf8(mask));
        EXPECT_FALSE(edit.storedValue().isNull());
        EXPECT_EQ(edit.storedValue().toString(), QString());
        edit.showStored(QStringLiteral("1234"));
        edit.setFocus();
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Delete);
        EXPECT_TRUE(edit.isEmpty());
        EXPECT_FALSE(edit.storedValue().isNull());
        EXPECT_EQ(edit.storedValue().toString().toStdString(), "") << edit.text().toStdString();
    }
}

} // namespace
