// Real keys on a real X server in every training box with a typing limit (a
// record's Comment, the add frame's, By Group's): a deletion and then typing,
// and cut then paste, land in the box as typed, and Save stores exactly that
// (read back from the database file).
#include "realxfixture.h"
#include "tests/support/casename.h"

#include "kit/keyedlistview.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "platform/maskededit.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>

namespace {

// Which of the three comment boxes a case drives; open() and save() both switch on it to pick the
// window, the record and the query that reads the stored comment back.
enum class Box { RecordComment, AddComment, GroupComment };
// The keys applied once the box holds kTyped; each value fixes the text the test then expects both
// in the box and in the database file.
enum class Edit { BackSpaceThenType, CutThenPaste };

// One parameter row: box and edit choose the path through open(), the key sequence and save(), and
// name labels the case.
struct RealTypingCase {
    const char *name;
    Box box;
    Edit edit;
};

// gtest prints a parameter with this overload, so a failing case shows as its name rather than as
// the struct's raw bytes.
void PrintTo(const RealTypingCase &c, std::ostream *os) { *os << c.name; }

// Every box starts out holding this text: prepare() stores it in record 1, and open() types it key
// by key into the add and group boxes, so one check at the start covers all six cases.
const QString kTyped = QStringLiteral("Passed the written test");

class RealTyping : public RealXFixture, public ::testing::WithParamInterface<RealTypingCase> {
protected:
    void prepare() override
    {
        seedTraining();
        // Record 1 is the row open() finds under the key "_1" and the RecordComment branch of
        // save() reads back.
        exec(QStringLiteral("UPDATE tblTrainingDetail SET Comment = ? WHERE TrainingDetailID = 1"), {kTyped});
    }

    // Compares each top-level item's UserRole data with key and returns the first match; null when
    // none matches, which open() turns into a failed open.
    static QTreeWidgetItem *topNode(QTreeWidget *tree, const QString &key)
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->data(0, Qt::UserRole).toString() == key) return tree->topLevelItem(i);
        return nullptr;
    }
    // A click just inside the text area's top-left corner gives the box the keyboard; false when
    // xdotool failed or timed out.
    static bool clickIn(QPlainTextEdit *box) { return xtest::click(box->viewport(), QPoint(8, 8)); }

    // The box reached by clicks, holding kTyped: stored and shown, or typed.
    QPlainTextEdit *open(Box box)
    {
        if (box == Box::GroupComment) {
            group = std::make_unique<training::GroupTrain>(module);
            group->setPermissions(QStringLiteral("2"));
            group->setControl();
            // Every step that can fail returns null, so ASSERT_TRUE(box) in the test stops the
            // case at the first step that went wrong.
            if (!xtest::showOnScreen(group.get(), {1200, 750})) return nullptr;
            if (!clickEntry(group->procedureList(), QStringLiteral("Fire Safety"))) return nullptr;
            group->trainer()->setCurrentIndex(0);
            group->dateQualified()->setText(QStringLiteral("03/15/2004"));
            // The date is set in code and dateLeft() is run directly; only the procedure list and
            // the comment box get real clicks.
            group->dateLeft();
            if (!clickIn(group->comment()) || !xtest::type(kTyped)) return nullptr;
            return group->comment();
        }
        emp = std::make_unique<training::EmpTrain>(module);
        emp->setPermissions(QStringLiteral("2"));
        emp->setControl();
        if (!xtest::showOnScreen(emp.get(), {1100, 750})) return nullptr;
        QTreeWidget *tree = emp->tree();
        // The record case uses the employee keyed xE1, the add case xE2; save() then reads the
        // added row back by EmployeeID 'E2'.
        QTreeWidgetItem *employee = topNode(tree, box == Box::RecordComment ? QStringLiteral("xE1")
                                                                              : QStringLiteral("xE2"));
        if (!employee || !xtest::click(tree->viewport(), tree->visualItemRect(employee).center())) return nullptr;
        if (box == Box::RecordComment) {
            emp->fillEmployee(employee);   // as opening its node reads them
            employee->setExpanded(true);
            xtest::settle();
            QTreeWidgetItem *record = nullptr;
            // The iterator runs from the employee onward in tree order, not only through its
            // children, and the last item keyed "_1" is kept.
            for (QTreeWidgetItemIterator it(employee); *it; ++it)
                if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("_1")) record = *it;
            if (!record) return nullptr;
            // The record may sit under an intermediate node; that node is expanded so
            // visualItemRect() gives a rectangle that can really be clicked.
            if (record->parent()) record->parent()->setExpanded(true);
            xtest::settle();
            tree->scrollToItem(record);
            if (!xtest::click(tree->viewport(), tree->visualItemRect(record).center())) return nullptr;
            // Queued before the click that raises the confirmation; with no answer queued
            // RealBoxes clicks No, editing would not start, and isEditing() would fail the open.
            boxes.answer(platform::vbYes);   // "You're about to edit ..."
            if (!clickButton(emp->editButton()) || !emp->isEditing()) return nullptr;
            if (!clickIn(emp->infoComment())) return nullptr;
            return emp->infoComment();
        }
        if (!clickButton(emp->addProcedureButton())) return nullptr;
        if (!clickEntry(emp->procedureList(), QStringLiteral("Fire Safety"))) return nullptr;
        emp->addDate()->setText(QStringLiteral("03/15/2004"));
        emp->addDateLeft();
        emp->addTrainer()->setCurrentIndex(0);
        // findText() returns -1 when "Yes" is absent, which leaves the combo box with no
        // selection.
        emp->addQualified()->setCurrentIndex(emp->addQualified()->findText(QStringLiteral("Yes")));
        if (!clickIn(emp->addComment()) || !xtest::type(kTyped)) return nullptr;
        return emp->addComment();
    }

    // Save clicked; the comment the file holds.
    QStringList save(Box box)
    {
        switch (box) {
        case Box::GroupComment: {
            // Bob's row is found by trimmed text, the last match kept; when he is missing the
            // returned marker can never equal the expected list, so the failure shows why.
            keyed::ListView *list = group->employeeList();
            int bob = -1;
            for (int i = 0; i < list->count(); ++i)
                if (list->text(i).trimmed() == QLatin1String("Baker, Bob")) bob = i;
            if (bob < 0) return {QStringLiteral("<no Bob>")};
            // Selecting Bob's row first is what makes addEmployee() act on him before the save.
            xtest::click(list->viewport(), list->visualRect(list->model()->index(bob, 0)).center());
            clickButton(group->addEmployee());
            clickButton(group->saveButton());
            // Every detail row with an ID above 8 is read, so expecting exactly one comment also
            // fails when Save wrote no row or several.
            return fileRows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE TrainingDetailID > 8"));
        }
        case Box::AddComment:
            clickButton(emp->addSave());
            return fileRows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE EmployeeID = 'E2' "
                                           "AND ProcedureID = 'P1'"));
        case Box::RecordComment:
            boxes.answer(platform::vbYes);
            clickButton(emp->infoSave());
            return fileRows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE TrainingDetailID = 1"));
        }
        // Reached only for a value outside the enum; an empty list never equals the expected one.
        return {};
    }

    std::unique_ptr<training::EmpTrain> emp;
    std::unique_ptr<training::GroupTrain> group;
};

TEST_P(RealTyping, WhatTheKeysMadeIsShownAndStored)
{
    const RealTypingCase &c = GetParam();
    QPlainTextEdit *box = open(c.box);
    ASSERT_TRUE(box);
    // Guards the starting text, so the expected results below follow from kTyped alone.
    ASSERT_EQ(box->toPlainText(), kTyped);
    QString want;
    switch (c.edit) {
    case Edit::BackSpaceThenType:
        // ctrl+End puts the caret after the last character, BackSpace removes the final "t" of
        // "test", then "T" and "exclam" (the keysym for "!") give "Passed the written tesT!".
        for (const char *k : {"ctrl+End", "BackSpace", "T", "exclam"}) ASSERT_TRUE(xtest::key(QString::fromLatin1(k)));
        want = QStringLiteral("Passed the written tesT!");
        break;
    case Edit::CutThenPaste:
        ASSERT_TRUE(xtest::key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(xtest::key(QStringLiteral("ctrl+x")));
        // An empty box after ctrl+x proves the text really went to the clipboard, so the paste
        // restores it from there and not from the box.
        EXPECT_EQ(box->toPlainText(), QString());
        ASSERT_TRUE(xtest::key(QStringLiteral("ctrl+v")));
        want = kTyped;
        break;
    }
    EXPECT_EQ(box->toPlainText(), want);
    // The file must hold exactly one comment equal to what the box showed.
    EXPECT_EQ(save(c.box), QStringList{want});
}

INSTANTIATE_TEST_SUITE_P(
    BoxesAndEdits, RealTyping,
    ::testing::Values(RealTypingCase{"RecordBackSpaceThenType", Box::RecordComment, Edit::BackSpaceThenType},
                      RealTypingCase{"RecordCutThenPaste", Box::RecordComment, Edit::CutThenPaste},
                      RealTypingCase{"AddBackSpaceThenType", Box::AddComment, Edit::BackSpaceThenType},
                      RealTypingCase{"AddCutThenPaste", Box::AddComment, Edit::CutThenPaste},
                      RealTypingCase{"GroupBackSpaceThenType", Box::GroupComment, Edit::BackSpaceThenType},
                      RealTypingCase{"GroupCutThenPaste", Box::GroupComment, Edit::CutThenPaste}),
    testsupport::CaseName());

} // namespace
