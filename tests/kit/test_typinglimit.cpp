// The typing limit of the field table's text boxes, one line and several: a
// stored value longer than the limit is shown whole and written back as read;
// keys, a paste, a drop and an input method's text are each refused when they
// would make the text longer than the limit and than the value shown, and
// taken when they fit.
#include "kit/fieldtable.h"
#include "kit/typinglimit.h"
#include "tests/support/casename.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using kit::FieldKind;
using kit::FieldSpec;

enum class Box { Line, Lines };
enum class Way { Keys, Paste, InputMethod, Drop };

struct LimitCase {
    const char *name;
    Box box;
    Way way;
};

void PrintTo(const LimitCase &c, std::ostream *os) { *os << c.name; }

QString textOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text();
    return qobject_cast<QPlainTextEdit *>(w)->toPlainText();
}

// Puts the cursor at the end, as a person clicks there or presses End.
void toEnd(QWidget *w)
{
    w->setFocus();
    if (auto *e = qobject_cast<QLineEdit *>(w)) e->end(false);
    else qobject_cast<QPlainTextEdit *>(w)->moveCursor(QTextCursor::End);
}

// Gives the text at the cursor the way the case says.
void give(QWidget *w, Way way, const QString &text)
{
    switch (way) {
    case Way::Keys: QTest::keyClicks(w, text); break;
    case Way::Paste:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        break;
    case Way::InputMethod: {
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(w, &e);
        break;
    }
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        auto *lines = qobject_cast<QPlainTextEdit *>(w);
        QWidget *target = lines ? lines->viewport() : w;
        // Dropped after the last character.
        const QPointF at = lines ? QPointF(lines->cursorRect().center()) + QPointF(30, 0)
                                 : QPointF(w->width() - 4, w->height() / 2);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        break;
    }
    }
}

class TypingLimit : public ::testing::TestWithParam<LimitCase> {
protected:
    void SetUp() override
    {
        const LimitCase &c = GetParam();
        table = std::make_unique<kit::FieldTable>(
            QVector<FieldSpec>{c.box == Box::Line ? FieldSpec("f", "&F", "F", 5)
                                                  : FieldSpec("f", "&F", "F", 5).as(FieldKind::Multiline)},
            &owner);
        owner.resize(400, 200);
        box = table->widget("f");
        box->resize(380, 120);
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        owner.activateWindow();
    }

    QWidget owner;
    std::unique_ptr<kit::FieldTable> table;
    QWidget *box = nullptr;
};

TEST_P(TypingLimit, AStoredValueLongerThanTheLimitIsShownWholeAndGrowsNoFurther)
{
    const LimitCase &c = GetParam();
    const QVariant stored(QStringLiteral("abcdefgh"));
    table->show(kit::RowValues{{QStringLiteral("f"), stored}});
    EXPECT_EQ(textOf(box), stored.toString()) << "shown whole";
    EXPECT_TRUE(table->changes().isEmpty());
    EXPECT_EQ(table->value("f"), stored) << "written back as read";

    toEnd(box);
    give(box, c.way, QStringLiteral("i"));
    EXPECT_EQ(textOf(box), stored.toString()) << "one more than stored is refused";

    // Shortened, it may grow back to the length stored, not past it.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace);
    toEnd(box);
    // Keys come one by one: those that fit are taken. A paste, drop or
    // input-method text that does not fit is refused whole, never cut.
    give(box, c.way, QStringLiteral("XYZ"));
    EXPECT_EQ(textOf(box), c.way == Way::Keys ? QStringLiteral("abcdefXY") : QStringLiteral("abcdef"));
    give(box, c.way, QStringLiteral("XY"));
    EXPECT_EQ(textOf(box), QStringLiteral("abcdefXY"));
    ASSERT_EQ(table->changes().size(), 1);
    EXPECT_EQ(table->changes().first().value.toString(), QStringLiteral("abcdefXY"));
}

TEST_P(TypingLimit, ANewValueTakesWhatFitsAndRefusesMore)
{
    const LimitCase &c = GetParam();
    table->show(kit::RowValues{{QStringLiteral("f"), QStringLiteral("abcdefgh")}});
    table->clear();   // another record, a new one: the room is the limit again
    toEnd(box);
    give(box, c.way, QStringLiteral("abc"));
    EXPECT_EQ(textOf(box), QStringLiteral("abc"));
    give(box, c.way, QStringLiteral("def"));
    EXPECT_EQ(textOf(box), c.way == Way::Keys ? QStringLiteral("abcde") : QStringLiteral("abc"))
        << "past the limit: refused, not cut";
    if (c.way != Way::Keys) give(box, c.way, QStringLiteral("de"));
    EXPECT_EQ(textOf(box), QStringLiteral("abcde"));
    EXPECT_EQ(table->values().first().value.toString(), QStringLiteral("abcde"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TypingLimit,
    ::testing::Values(LimitCase{"LineKeys", Box::Line, Way::Keys}, LimitCase{"LinePaste", Box::Line, Way::Paste},
                      LimitCase{"LineInputMethod", Box::Line, Way::InputMethod},
                      LimitCase{"LineDrop", Box::Line, Way::Drop}, LimitCase{"LinesKeys", Box::Lines, Way::Keys},
                      LimitCase{"LinesPaste", Box::Lines, Way::Paste},
                      LimitCase{"LinesInputMethod", Box::Lines, Way::InputMethod},
                      LimitCase{"LinesDrop", Box::Lines, Way::Drop}),
    testsupport::CaseName());

// A program's own text (a date filled in, a value put back after a refused
// save) is never cut either; typing over it is held to the limit again.
TEST(TypingLimitBox, TextSetByTheProgramIsKeptWholeAndAClearedBoxHasTheLimitAgain)
{
    QLineEdit line;
    kit::limitTyping(&line, 3);
    kit::TextBox lines;
    lines.setTypingLimit(3);
    line.setText(QStringLiteral("abcdef"));
    lines.setPlainText(QStringLiteral("abcdef"));
    EXPECT_EQ(line.text(), QStringLiteral("abcdef"));
    EXPECT_EQ(lines.toPlainText(), QStringLiteral("abcdef"));
    line.clear();
    lines.clear();
    QTest::keyClicks(&line, QStringLiteral("wxyz"));
    QTest::keyClicks(&lines, QStringLiteral("wxyz"));
    EXPECT_EQ(line.text(), QStringLiteral("wxy"));
    EXPECT_EQ(lines.toPlainText(), QStringLiteral("wxy"));
    // Lifted, the limit refuses nothing.
    kit::limitTyping(&line, 0);
    QTest::keyClicks(&line, QStringLiteral("z"));
    EXPECT_EQ(line.text(), QStringLiteral("wxyz"));
    EXPECT_EQ(kit::typingLimit(&line), 0);
    EXPECT_EQ(kit::typingLimit(&lines), 3);
}

} // namespace

namespace {

// Edits after the program gave the box its text: a deletion asks the limit
// nothing, and what is typed after it must still land (it once was judged
// against no room at all and dropped).
enum class Edit { BackSpaceThenType, DeleteThenType, CutThenPaste, OverLimitDeleteThenLetter, OverLimitCorrectOne };

struct EditCase {
    const char *name;
    Box box;
    Edit edit;
};

void PrintTo(const EditCase &c, std::ostream *os) { *os << c.name; }

bool overLimit(Edit e) { return e == Edit::OverLimitDeleteThenLetter || e == Edit::OverLimitCorrectOne; }

class TypingAfterAnEdit : public ::testing::TestWithParam<EditCase> {};

TEST_P(TypingAfterAnEdit, WhatIsTypedWithinTheRoomLandsAndIsTheChange)
{
    const EditCase &c = GetParam();
    QWidget owner;
    kit::FieldTable table(QVector<FieldSpec>{c.box == Box::Line
                                                 ? FieldSpec("f", "&F", "F", 10)
                                                 : FieldSpec("f", "&F", "F", 10).as(FieldKind::Multiline)},
                          &owner);
    owner.resize(400, 200);
    QWidget *box = table.widget("f");
    box->resize(380, 120);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    owner.activateWindow();
    // A record shown first: a room worked out from another text must not stay.
    table.show(kit::RowValues{{QStringLiteral("f"), QStringLiteral("x")}});
    const QString stored = overLimit(c.edit) ? QStringLiteral("Passed the test") : QStringLiteral("Passed it");
    table.show(kit::RowValues{{QStringLiteral("f"), stored}});
    box->setFocus();
    // Home and End of the whole text: Ctrl with them in several lines.
    const Qt::KeyboardModifiers whole = c.box == Box::Line ? Qt::NoModifier : Qt::ControlModifier;
    QString want;
    switch (c.edit) {
    case Edit::BackSpaceThenType:
        QTest::keyClick(box, Qt::Key_End, whole);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("T!"));
        want = QStringLiteral("Passed iT!");
        break;
    case Edit::DeleteThenType:
        QTest::keyClick(box, Qt::Key_Home, whole);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("p"));
        want = QStringLiteral("passed it");
        break;
    case Edit::CutThenPaste:
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(textOf(box), QString());
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        want = stored;
        break;
    case Edit::OverLimitDeleteThenLetter:
        QTest::keyClick(box, Qt::Key_Home, whole);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("pX"));   // the second would pass the length stored
        want = QStringLiteral("passed the test");
        break;
    case Edit::OverLimitCorrectOne:
        QTest::keyClick(box, Qt::Key_End, whole);
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(box, QStringLiteral("T"));
        want = QStringLiteral("Passed the tesT");
        break;
    }
    EXPECT_EQ(textOf(box), want);
    if (want == stored) {
        EXPECT_TRUE(table.changes().isEmpty());
    } else {
        ASSERT_EQ(table.changes().size(), 1);
        EXPECT_EQ(table.changes().first().value.toString(), want);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TypingAfterAnEdit,
    ::testing::Values(EditCase{"LineBackSpaceThenType", Box::Line, Edit::BackSpaceThenType},
                      EditCase{"LineDeleteThenType", Box::Line, Edit::DeleteThenType},
                      EditCase{"LineCutThenPaste", Box::Line, Edit::CutThenPaste},
                      EditCase{"LineOverLimitDeleteThenLetter", Box::Line, Edit::OverLimitDeleteThenLetter},
                      EditCase{"LineOverLimitCorrectOne", Box::Line, Edit::OverLimitCorrectOne},
                      EditCase{"LinesBackSpaceThenType", Box::Lines, Edit::BackSpaceThenType},
                      EditCase{"LinesDeleteThenType", Box::Lines, Edit::DeleteThenType},
                      EditCase{"LinesCutThenPaste", Box::Lines, Edit::CutThenPaste},
                      EditCase{"LinesOverLimitDeleteThenLetter", Box::Lines, Edit::OverLimitDeleteThenLetter},
                      EditCase{"LinesOverLimitCorrectOne", Box::Lines, Edit::OverLimitCorrectOne}),
    testsupport::CaseName());

// A box given a text after its limit, and one undone back to the text it was
// given: the room is that text's, as it is for a text given after the limit.
TEST(TypingLimitBox, TheRoomIsTheTextGivenWhicheverCameFirst)
{
    kit::TextBox lines;
    lines.setPlainText(QStringLiteral("abcdef"));
    lines.setTypingLimit(3);
    lines.moveCursor(QTextCursor::End);
    QTest::keyClick(&lines, Qt::Key_Backspace);
    QTest::keyClicks(&lines, QStringLiteral("FG"));
    EXPECT_EQ(lines.toPlainText(), QStringLiteral("abcdeF"));
    lines.undo();
    lines.undo();
    EXPECT_EQ(lines.toPlainText(), QStringLiteral("abcdef"));
    QTest::keyClick(&lines, Qt::Key_Backspace);
    QTest::keyClicks(&lines, QStringLiteral("Z"));
    EXPECT_EQ(lines.toPlainText(), QStringLiteral("abcdeZ"));

    // Given while the box's signals are held (a panel showing a record).
    {
        const QSignalBlocker held(&lines);
        lines.setPlainText(QStringLiteral("abcdefghij"));
    }
    lines.moveCursor(QTextCursor::Start);
    QTest::keyClick(&lines, Qt::Key_Delete);
    QTest::keyClicks(&lines, QStringLiteral("AB"));
    EXPECT_EQ(lines.toPlainText(), QStringLiteral("Abcdefghij"));
}

} // namespace
