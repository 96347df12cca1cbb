// Every text box of the training screens with a typing limit (a record's
// Comment, the add frame's Comment, By Group's Comment) under the edits a
// person makes: a deletion and then typing, cut and paste back, and a stored
// comment longer than the limit corrected. What the keys made is in the box
// and, after Save, in the file.
#include "trainingfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"

#include "kit/keyedlistview.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "platform/maskededit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace {

using training::EmpTrain;
using training::GroupTrain;

enum class Box { RecordComment, AddComment, GroupComment };
enum class Edit { BackSpaceThenType, DeleteThenType, CutThenPaste, OverLimitDeleteThenLetter, OverLimitCorrectOne };

struct BoxEditCase {
    const char *name;
    Box box;
    Edit edit;
};

// Gives gtest the case's name to print for the parameter, so failure messages name the case
// instead of dumping the struct's bytes.
void PrintTo(const BoxEditCase &c, std::ostream *os) { *os << c.name; }

// Both the text typed into the add and group boxes and the stored record comment for the edits
// that stay under the limit; it is 23 characters long.
const QString kTyped = QStringLiteral("Passed the written test");

// A stored comment longer than the 255 characters a user may type.
QString longComment()
{
    // The 25-character phrase is added 12 times to reach 300 characters; 299 are kept and '!' ends
    // it, so the result is 300 characters and its last character is the '!' that
    // OverLimitCorrectOne replaces.
    QString s;
    while (s.size() < 300) s += QStringLiteral("Passed the written test. ");
    return s.left(299) + QLatin1Char('!');   // no blank at either end
}

// Each case sets exactly one of emp or group, chosen by its Box, and save() must be given the same
// Box that open() was.
class TypingBoxes : public TrainingFixture, public ::testing::WithParamInterface<BoxEditCase> {
protected:
    void SetUp() override
    {
        // Stops SetUp here when the base fixture failed, rather than seeding a connection that is
        // not there.
        ASSERT_NO_FATAL_FAILURE(TrainingFixture::SetUp());
        seedTraining();
        // Emptied so a CutThenPaste case can only paste what it cut itself, never text left on the
        // clipboard by an earlier case.
        QApplication::clipboard()->clear();
    }

    QTreeWidgetItem *node(const QString &key) const
    {
        // Each employee is filled first so its child record nodes exist before the search; without
        // this a record key such as "_1" would not be found.
        for (int i = 0; i < emp->tree()->topLevelItemCount(); ++i) emp->fillEmployee(emp->tree()->topLevelItem(i));
        for (QTreeWidgetItemIterator it(emp->tree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }

    // Opens the box as a person reaches it, holding `start`: a stored
    // record's comment is shown by the program, the others are typed.
    QPlainTextEdit *open(Box box, const QString &start)
    {
        if (box == Box::GroupComment) {
            group = std::make_unique<GroupTrain>(module);
            group->setPermissions(QStringLiteral("2"));
            group->setControl();
            testing_support::showForClicks(group.get());
            // The procedure name has a trailing blank and must match exactly once; any other count
            // returns nullptr so the test's ASSERT stops it.
            const auto found = group->procedureList()->findItems(QStringLiteral("Fire Safety "), Qt::MatchExactly);
            if (found.size() != 1) return nullptr;
            group->procedureList()->setCurrentItem(found.first());
            group->trainer()->setCurrentIndex(0);
            group->dateQualified()->setText(QStringLiteral("03/15/2004"));
            // Runs the date field's leave handler as a person tabbing out would, after the date is
            // set.
            group->dateLeft();
            QPlainTextEdit *b = group->comment();
            b->setFocus();
            QTest::keyClicks(b, start);
            return b;
        }
        emp = std::make_unique<EmpTrain>(module);
        emp->setPermissions(QStringLiteral("2"));
        emp->setControl();
        testing_support::showForClicks(emp.get());
        if (box == Box::RecordComment) {
            // The record's comment is written straight to the file, so it can hold more than a
            // person could type; reloadTree then makes the tree show the new value.
            exec(QStringLiteral("UPDATE tblTrainingDetail SET Comment = ? WHERE TrainingDetailID = 1"), {start});
            emp->reloadTree();
            QTreeWidgetItem *n = node(QStringLiteral("_1"));
            if (!n) return nullptr;
            emp->tree()->setCurrentItem(n);
            // The answer is queued before Edit is clicked, because Edit asks for it; if editing
            // still did not start, nullptr fails the case.
            seam.answer(platform::vbYes);   // "You're about to edit ..."
            emp->clickEdit();
            if (!emp->isEditing()) return nullptr;
            emp->infoComment()->setFocus();
            return emp->infoComment();
        }
        QTreeWidgetItem *bob = node(QStringLiteral("xE2"));
        if (!bob) return nullptr;
        emp->tree()->setCurrentItem(bob);
        emp->clickAddProcedure();
        const auto found = emp->procedureList()->findItems(QStringLiteral("Fire Safety "), Qt::MatchExactly);
        if (found.size() != 1) return nullptr;
        emp->procedureList()->setCurrentItem(found.first());
        emp->addDate()->setText(QStringLiteral("03/15/2004"));
        // Runs the add date's leave handler after the date is set and before trainer and Qualified
        // are chosen, in the order a person fills the frame.
        emp->addDateLeft();
        emp->addTrainer()->setCurrentIndex(0);
        emp->addQualified()->setCurrentIndex(emp->addQualified()->findText(QStringLiteral("Yes")));
        QPlainTextEdit *b = emp->addComment();
        b->setFocus();
        QTest::keyClicks(b, start);
        return b;
    }

    // Saves as the box's Save does; the comment stored.
    QStringList save(Box box)
    {
        switch (box) {
        case Box::GroupComment: {
            keyed::ListView *list = group->employeeList();
            for (int i = 0; i < list->count(); ++i)
                if (list->text(i).trimmed() == QLatin1String("Baker, Bob")) testing_support::clickRow(list, i);
            group->employeeClicked();
            group->moveIn();
            group->clickSave();
            // Reads the rows above ID 8, which the test expects to be exactly the one row this
            // save added.
            return rows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE TrainingDetailID > 8"));
        }
        case Box::AddComment:
            emp->clickAddSave();
            return rows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE EmployeeID = 'E2' "
                                       "AND ProcedureID = 'P1'"));
        case Box::RecordComment:
            // Queues the yes for the save confirmation asked before the record is written.
            seam.answer(platform::vbYes);
            emp->clickInfoSave();
            return rows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE TrainingDetailID = 1"));
        }
        // Not reached for the three Box values; an empty list would fail the comparison against
        // the single wanted comment.
        return {};
    }

    std::unique_ptr<EmpTrain> emp;
    std::unique_ptr<GroupTrain> group;
};

TEST_P(TypingBoxes, WhatTheKeysMadeIsShownAndStored)
{
    const BoxEditCase &c = GetParam();
    const bool overLimit = c.edit == Edit::OverLimitDeleteThenLetter || c.edit == Edit::OverLimitCorrectOne;
    const QString start = overLimit ? longComment() : kTyped;
    QPlainTextEdit *box = open(c.box, start);
    ASSERT_TRUE(box);
    // Confirms the box starts from the full text, so for typed boxes no key was lost before the
    // edits.
    ASSERT_EQ(box->toPlainText(), start);
    QString want;
    switch (c.edit) {
    case Edit::BackSpaceThenType:
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("T!"));
        // Ctrl+End then Backspace removes the final 't', and "T!" is added after it.
        want = QStringLiteral("Passed the written tesT!");
        break;
    case Edit::DeleteThenType:
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("p"));
        // Ctrl+Home then Delete removes the 'P', and 'p' is typed in its place.
        want = QStringLiteral("passed the written test");
        break;
    case Edit::CutThenPaste:
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        // Select-all then cut must leave the box empty before anything is pasted.
        EXPECT_EQ(box->toPlainText(), QString());
        // Pasted back over a new word: what was cut, and nothing else.
        QTest::keyClicks(box, QStringLiteral("x"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        want = kTyped;
        break;
    case Edit::OverLimitDeleteThenLetter:
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("pX"));   // the X would pass the length stored
        // Delete leaves 299 characters and 'p' brings them back to 300, so the box must refuse the
        // 'X' and keep 'p' plus characters 1 to 299 of the stored text.
        want = QLatin1Char('p') + start.mid(1);
        break;
    case Edit::OverLimitCorrectOne:
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClicks(box, QStringLiteral("?"));
        // Shift+Left selects the final '!' and '?' replaces it, so the length stays at 300 while
        // one character is corrected.
        want = start.chopped(1) + QLatin1Char('?');
        break;
    }
    EXPECT_EQ(box->toPlainText(), want);
    // The save must store exactly one row, holding the same text the box showed.
    EXPECT_EQ(save(c.box), QStringList{want});
    QStringList asked = seam.prompts();
    asked.removeAll(QStringLiteral("You're about to edit, are you sure?"));
    asked.removeAll(QStringLiteral("You are about to save changes to this training record, are you sure?"));
    // Only the edit and save confirmations may appear; any other prompt means the box or the save
    // refused the text.
    EXPECT_EQ(asked, QStringList()) << "nothing refused";
}

// Twelve cases; the over-limit edits are paired only with RecordComment, the one box whose
// starting text the program loads rather than a person types.
INSTANTIATE_TEST_SUITE_P(
    BoxesAndEdits, TypingBoxes,
    ::testing::Values(BoxEditCase{"RecordBackSpaceThenType", Box::RecordComment, Edit::BackSpaceThenType},
                      BoxEditCase{"RecordDeleteThenType", Box::RecordComment, Edit::DeleteThenType},
                      BoxEditCase{"RecordCutThenPaste", Box::RecordComment, Edit::CutThenPaste},
                      BoxEditCase{"RecordOverLimitDeleteThenLetter", Box::RecordComment,
                                  Edit::OverLimitDeleteThenLetter},
                      BoxEditCase{"RecordOverLimitCorrectOne", Box::RecordComment, Edit::OverLimitCorrectOne},
                      BoxEditCase{"AddBackSpaceThenType", Box::AddComment, Edit::BackSpaceThenType},
                      BoxEditCase{"AddDeleteThenType", Box::AddComment, Edit::DeleteThenType},
                      BoxEditCase{"AddCutThenPaste", Box::AddComment, Edit::CutThenPaste},
                      BoxEditCase{"GroupBackSpaceThenType", Box::GroupComment, Edit::BackSpaceThenType},
                      BoxEditCase{"GroupDeleteThenType", Box::GroupComment, Edit::DeleteThenType},
                      BoxEditCase{"GroupCutThenPaste", Box::GroupComment, Edit::CutThenPaste}),
    testsupport::CaseName());

} // namespace
