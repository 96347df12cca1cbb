// Module > Training as dbo: a training recorded for one employee and for a
// group with their renewal dates, a record edited and one deleted, and the
// renewal report listing what is left.
#include "tests/integration/e2efixture.h"

#include "data/recordset.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "panels/training/training.h"
#include "platform/maskededit.h"
#include "platform/registry.h"
#include "printdesk/reportdata.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>

namespace {

using e2e::EndToEnd;

// Seeds three active employees, two procedures renewing after 12 and 36 months, and one external
// trainer qualified on both. It also provides helpers that find employee nodes, their record nodes
// and list entries by their displayed text.
class TrainingRecords : public EndToEnd {
protected:
    // Employees, procedures and a qualified trainer, as the other modules would have left them.
    void seed()
    {
        // Table and column names are written exactly as the schema spells them.
        runOnDemo({
            "INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) VALUES "
            "('E1', 'Archer', 'Amy', 'L', 0), ('E2', 'Brook', 'Ben', 'K', 0), ('E3', 'Cole', 'Cara', 'J', 0)",
            "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
            "('P1', 'Ladder Safety', 'E', 12, 0), ('P2', 'First Aid', 'E', 36, 0)",
            "INSERT INTO tblTrainersExternal (TrainerID, LastName, FirstName, MiddleName, Inactive) VALUES "
            "('X1', 'Grant', 'Gail', 'M', 0)",
            "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES ('X1', 'P1'), ('X1', 'P2')",
        });
    }

    // A child of a node the user has opened (an employee's records are read then).
    QTreeWidgetItem *child(QTreeWidgetItem *parent, const QString &text)
    {
        // A null parent is accepted and gives null, so employee() can be passed straight in
        // without a check.
        if (parent) parent->setExpanded(true);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            if (parent->child(i)->text(0) == text) return parent->child(i);
        return nullptr;
    }
    // Matches the top-level node whose first column is exactly "Last, First M". It gives null when
    // no employee has that name.
    QTreeWidgetItem *employee(training::EmpTrain *p, const QString &name)
    {
        for (int i = 0; i < p->tree()->topLevelItemCount(); ++i)
            if (p->tree()->topLevelItem(i)->text(0) == name) return p->tree()->topLevelItem(i);
        return nullptr;
    }
    // Selects the first entry starting with the text, so only the procedure title has to be given.
    // If none matches, the assertion names the text searched for.
    static void pick(QListWidget *list, const QString &text)
    {
        const auto found = list->findItems(text, Qt::MatchStartsWith);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        list->setCurrentItem(found.first());
    }
};

TEST_F(TrainingRecords, OneEmployeeAndAGroupWithRenewalDatesEditedDeletedAndReported)
{
    install();
    seed();
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    auto *training = openModule<training::Training>("mTraining");
    ASSERT_TRUE(training);
    training::EmpTrain *emp = training->empTrain();
    // The module opens on the first tab of each tab widget, which is the single-employee panel.
    ASSERT_TRUE(emp->isInitialized());
    EXPECT_EQ(training->mainTab()->currentIndex(), 0);
    EXPECT_EQ(training->trainByTab()->currentIndex(), 0);

    // One employee: Amy Archer, Ladder Safety on 03/15/2024.
    emp->tree()->setCurrentItem(employee(emp, QStringLiteral("Archer, Amy L")));
    // Starts an addition for the employee selected just above.
    emp->addProcedureButton()->click();
    pick(emp->procedureList(), QStringLiteral("Ladder Safety"));
    emp->addDate()->setText(QStringLiteral("03/15/2024"));
    // Leaving the date field fills in the renewal date from the procedure's period: 03/15/2024
    // plus Ladder Safety's 12 months gives 03/15/2025.
    emp->addDateLeft();
    EXPECT_EQ(emp->addRenewal()->text(), QStringLiteral("03/15/2025"));
    // Index 0 is Gail Grant, the only trainer seeded and qualified on both procedures.
    emp->addTrainer()->setCurrentIndex(0);
    emp->addQualified()->setCurrentText(QStringLiteral("Yes"));
    emp->addSave()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    // After the save, the tree selects the new record, and the info fields show its renewal date
    // and the trainer as "Last, First M".
    EXPECT_EQ(emp->tree()->currentItem()->text(0), QStringLiteral("Ladder Safety"));
    EXPECT_EQ(emp->infoRenewal()->text(), QStringLiteral("03/15/2025"));
    EXPECT_EQ(emp->infoTrainer()->text(), QStringLiteral("Grant, Gail M"));

    // A group: all three, First Aid on 01/10/2024.
    training->trainByTab()->setCurrentIndex(1);
    training::GroupTrain *group = training->groupTrain();
    ASSERT_TRUE(group->isInitialized());
    pick(group->procedureList(), QStringLiteral("First Aid"));
    group->trainer()->setCurrentIndex(0);
    group->dateQualified()->setText(QStringLiteral("01/10/2024"));
    // Here the renewal date comes from First Aid's 36 months: 01/10/2024 becomes 01/10/2027.
    group->dateLeft();
    EXPECT_EQ(group->renewalDate(), QStringLiteral("01/10/2027"));
    group->employeeList()->setCurrentRow(0);
    // The click handler runs on row 0 first. selectAll then marks all three employees, so Add
    // places three rows in the grid.
    group->employeeClicked();
    group->employeeList()->selectAll();
    ASSERT_TRUE(group->addEmployee()->isEnabled());
    group->addEmployee()->click();
    ASSERT_EQ(group->grid()->rowCount(), 3);
    // The unsaved state is read by name through platform::late::get. It must be true before the
    // group is saved.
    EXPECT_TRUE(platform::late::get(training, "getChanged").toBool());
    group->saveButton()->click();
    ASSERT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();

    // Back on the tree: the group's records are there with their renewal dates.
    training->trainByTab()->setCurrentIndex(0);
    QTreeWidgetItem *ben = employee(emp, QStringLiteral("Brook, Ben K"));
    ASSERT_TRUE(ben);
    // Ben's First Aid record exists only because of the group save. child() expands his node so
    // his records are read.
    emp->tree()->setCurrentItem(child(ben, QStringLiteral("First Aid")));
    EXPECT_EQ(emp->infoDate()->text(), QStringLiteral("01/10/2024"));
    EXPECT_EQ(emp->infoRenewal()->text(), QStringLiteral("01/10/2027"));

    // Edit Ben's record: a later date moves the renewal date with it.
    seam.answer(platform::vbYes);
    emp->editButton()->click();
    emp->infoDate()->setText(QStringLiteral("02/01/2024"));
    // Moving the date recomputes the renewal: 02/01/2024 plus 36 months gives 02/01/2027.
    emp->infoDateLeft();
    emp->infoComment()->setPlainText(QStringLiteral("Retaken"));
    seam.answer(platform::vbYes);
    emp->infoSave()->click();
    EXPECT_EQ(emp->infoRenewal()->text(), QStringLiteral("02/01/2027"));
    EXPECT_EQ(emp->infoComment()->toPlainText(), QStringLiteral("Retaken"));

    // Delete Cara's record.
    emp->tree()->setCurrentItem(child(employee(emp, QStringLiteral("Cole, Cara J")), QStringLiteral("First Aid")));
    // This Yes confirms the deletion of Cara's First Aid record.
    seam.answer(platform::vbYes);
    emp->deleteButton()->click();
    // Cara's node is found again after the delete. Expanding it reads her records afresh, and none
    // are left.
    QTreeWidgetItem *cara = employee(emp, QStringLiteral("Cole, Cara J"));
    ASSERT_TRUE(cara);
    cara->setExpanded(true);
    EXPECT_EQ(cara->childCount(), 0);
    // The delete leaves no pending change in the module.
    EXPECT_FALSE(platform::late::get(training, "getChanged").toBool());

    // The renewal report lists what is left.
    seam.clear();
    // The reports dialog is driven by this handler. It picks the renewal report by its exact name
    // and runs it. It gives Rejected if the dialog lacks the list or the button; otherwise it
    // gives whatever result the run left on the dialog.
    seam.onDialog([](QDialog &d) {
        auto *list = d.findChild<QListWidget *>(QStringLiteral("List1"));
        auto *run = d.findChild<QPushButton *>(QStringLiteral("RunReport"));
        if (!list || !run) return int(QDialog::Rejected);
        const auto items = list->findItems(QStringLiteral("Training Renewal - All Employees"), Qt::MatchExactly);
        if (!items.isEmpty()) list->setCurrentItem(items.first());
        run->click();
        return d.result();
    });
    emp->reportsButton()->click();
    EXPECT_TRUE(seam.boxes.isEmpty()) << shown(seam.prompts()).toStdString();
    // Exactly one preview must be open.
    const QList<printdesk::ReportPreview *> open = previews();
    ASSERT_EQ(open.size(), 1);
    QStringList listed;
    // Each row is cut to its first four cells: renewal date, employee name, employee ID and
    // procedure. Cara's deleted record must not appear.
    for (const QStringList &row : open.first()->reportLayout().data().cells)
        listed << row.mid(0, 4).join(QLatin1Char('|'));
    EXPECT_EQ(listed, (QStringList{"03/15/2025|Archer, Amy L|E1|Ladder Safety",
                                   "01/10/2027|Archer, Amy L|E1|First Aid",
                                   "02/01/2027|Brook, Ben K|E2|First Aid"}))
        << listed.join(QLatin1Char('\n')).toStdString();

    // Stored as the data layer keeps dates, the group under one number.
    shutDown();
    // Dates are stored as YYYY-MM-DD. Amy's single record has no GroupId (shown as <null>), while
    // both surviving group records share GroupId 1.
    EXPECT_EQ(storedRows(QStringLiteral("SELECT EmployeeID, CertifiedDate, RenewalDate, GroupId FROM tblTrainingDetail "
                                        "ORDER BY EmployeeID, ProcedureID")),
              (QStringList{"E1|2024-03-15|2025-03-15|<null>", "E1|2024-01-10|2027-01-10|1",
                           "E2|2024-02-01|2027-02-01|1"}));
}

} // namespace

// --- every way out of a training entry ---------------------------------------
// A change made in one of the training panels, then one way of leaving it: the
// change is either still on screen or, after Yes, stored.
namespace {

// The three kinds of unsaved change: an edit of an existing record, a new record for one employee,
// and a group entry.
enum class Entry { RecordEdit, Addition, Group };
// The ways of leaving a change. Some are within the panel, others reach the main menu.
enum class WayOut { OtherRecordByClick, OtherTab, ShowInactive, OtherModule, Exit };

// One parameter row. name becomes the test's name suffix.
struct LeaveCase {
    const char *name;
    Entry entry;
    WayOut way;
    bool stored;   // false: kept on screen, nothing stored yet
};

// Parameterised over the leave cases. It reuses the seeded data and tree helpers, and adds a
// helper that makes the change, one that leaves, and one each to read back storage and the screen.
class TrainingWaysOut : public TrainingRecords, public ::testing::WithParamInterface<LeaveCase> {
protected:
    // Clicks the centre of an item's rectangle in viewport coordinates. Pending events are then
    // processed so the click's handlers finish before the next step.
    static void clickAt(QWidget *viewport, const QRect &rect)
    {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rect.center());
        QCoreApplication::processEvents();
    }

    // The change, made as a user makes it.
    void makeChange(training::Training *training)
    {
        // An ASSERT here only ends this helper. The test wraps the call in ASSERT_NO_FATAL_FAILURE
        // so the failure stops the test.
        training::EmpTrain *emp = training->empTrain();
        switch (GetParam().entry) {
        case Entry::RecordEdit: {
            QTreeWidgetItem *amy = employee(emp, QStringLiteral("Archer, Amy L"));
            // This is the seeded record with TrainingDetailID 1. storedChange reads that ID back.
            QTreeWidgetItem *record = child(amy, QStringLiteral("Ladder Safety"));
            ASSERT_TRUE(record);
            clickAt(emp->tree()->viewport(), emp->tree()->visualItemRect(record));
            ASSERT_EQ(emp->tree()->currentItem(), record);
            seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
            QTest::mouseClick(emp->editButton(), Qt::LeftButton);
            ASSERT_TRUE(emp->isEditing());
            // Focus is set first so the typed text arrives as key events in the comment box.
            emp->infoComment()->setFocus();
            QTest::keyClicks(emp->infoComment(), QStringLiteral("typed"));
            break;
        }
        case Entry::Addition: {
            QTreeWidgetItem *ben = employee(emp, QStringLiteral("Brook, Ben K"));
            // Ben has no seeded record, so storedChange can read the addition back by EmployeeID
            // E2.
            clickAt(emp->tree()->viewport(), emp->tree()->visualItemRect(ben));
            QTest::mouseClick(emp->addProcedureButton(), Qt::LeftButton);
            ASSERT_TRUE(emp->isAdding());
            const auto found = emp->procedureList()->findItems(QStringLiteral("First Aid"), Qt::MatchStartsWith);
            ASSERT_FALSE(found.isEmpty());
            clickAt(emp->procedureList()->viewport(), emp->procedureList()->visualItemRect(found.first()));
            emp->addDate()->setText(QStringLiteral("03/15/2024"));
            // Leaving the date fills the renewal date, completing the fields before the comment is
            // typed.
            emp->addDateLeft();
            emp->addTrainer()->setCurrentIndex(0);
            emp->addQualified()->setCurrentIndex(emp->addQualified()->findText(QStringLiteral("Yes")));
            emp->addComment()->setFocus();
            QTest::keyClicks(emp->addComment(), QStringLiteral("typed"));
            break;
        }
        case Entry::Group: {
            training->trainByTab()->setCurrentIndex(1);
            training::GroupTrain *group = training->groupTrain();
            const auto found = group->procedureList()->findItems(QStringLiteral("First Aid"), Qt::MatchStartsWith);
            ASSERT_FALSE(found.isEmpty());
            clickAt(group->procedureList()->viewport(), group->procedureList()->visualItemRect(found.first()));
            group->trainer()->setCurrentIndex(0);
            group->comment()->setPlainText(QStringLiteral("typed"));
            const QModelIndex first = group->employeeList()->model()->index(0, 0);
            // Only the first employee is added, so keptOnScreen can check for a grid of exactly
            // one row.
            clickAt(group->employeeList()->viewport(), group->employeeList()->visualRect(first));
            QTest::mouseClick(group->addEmployee(), Qt::LeftButton);
            ASSERT_EQ(group->grid()->rowCount(), 1);
            break;
        }
        }
        // Whichever branch ran, the module must report an unsaved change before any way out is
        // tried.
        ASSERT_TRUE(platform::late::get(training, "getChanged").toBool());
    }

    // The way out; true when the program ended.
    bool leave(training::Training *training)
    {
        training::EmpTrain *emp = training->empTrain();
        seam.clear();
        for (int i = 0; i < 3; ++i) seam.answer(platform::vbYes);   // "Update Changes?" and the panel's own question
        switch (GetParam().way) {
        case WayOut::OtherRecordByClick:
            // A group entry is left by clicking a different procedure in its list. The other
            // entries are left by clicking Cara's node in the tree.
            if (GetParam().entry == Entry::Group) {
                training::GroupTrain *group = training->groupTrain();
                const auto found = group->procedureList()->findItems(QStringLiteral("Ladder"), Qt::MatchStartsWith);
                clickAt(group->procedureList()->viewport(), group->procedureList()->visualItemRect(found.first()));
            } else {
                QTreeWidgetItem *cara = employee(emp, QStringLiteral("Cole, Cara J"));
                clickAt(emp->tree()->viewport(), emp->tree()->visualItemRect(cara));
            }
            return false;
        case WayOut::OtherTab: {
            QTabWidget *tabs = training->trainByTab();
            const int was = tabs->currentIndex();
            // Moves to the other tab and straight back, so the only event is the tab change
            // itself.
            tabs->setCurrentIndex(1 - was);
            tabs->setCurrentIndex(was);
            return false;
        }
        case WayOut::ShowInactive:
            // The click lands 8 pixels from the left edge, on the check box itself rather than its
            // label.
            QTest::mouseClick(emp->showInactive(), Qt::LeftButton, {}, QPoint(8, emp->showInactive()->height() / 2));
            return false;
        case WayOut::OtherModule:
            return choose("mEmployee");
        case WayOut::Exit:
            return choose("mExit");
        }
        return false;
    }

    // Reads the comment column of each row the change would have written. This is one row for the
    // edit or the addition, and every row with a GroupId for the group entry.
    QStringList storedChange()
    {
        switch (GetParam().entry) {
        case Entry::RecordEdit:
            return storedRows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE TrainingDetailID = 1"));
        case Entry::Addition:
            return storedRows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE EmployeeID = 'E2'"));
        case Entry::Group:
            return storedRows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE GroupId IS NOT NULL"));
        }
        return {};
    }

    // True when the panel is still in the same mode with the typed text, or when the group grid
    // still holds its one row.
    bool keptOnScreen(training::Training *training)
    {
        training::EmpTrain *emp = training->empTrain();
        switch (GetParam().entry) {
        case Entry::RecordEdit:
            return emp->isEditing() && emp->infoComment()->toPlainText().contains(QStringLiteral("typed"));
        case Entry::Addition:
            return emp->isAdding() && emp->addComment()->toPlainText() == QStringLiteral("typed");
        case Entry::Group:
            return training->groupTrain()->grid()->rowCount() == 1;
        }
        return false;
    }
};

TEST_P(TrainingWaysOut, TheChangeIsKeptOnScreenOrStoredAfterYes)
{
    install();
    seed();
    // The record edited in the RecordEdit cases. Its comment starts as 'as stored', so a stored
    // edit shows up as 'typed' in it.
    runOnDemo({"INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
               "Certified, Comment, RenewalDate) VALUES (1, 'P1', 'E1', 'X1', '2024-01-05', 1, 'as stored', "
               "'2025-01-05')"});
    launchAs(QStringLiteral("dbo"), e2e::kDboPassword);
    // The desktop is shown and exposed so item rectangles are laid out and the simulated clicks
    // reach real widgets.
    desktop->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(desktop.get()));
    auto *training = openModule<training::Training>("mTraining");
    ASSERT_TRUE(training);
    ASSERT_NO_FATAL_FAILURE(makeChange(training));
    const bool ended = leave(training);
    if (GetParam().stored) {
        // A stored change must have been asked about first, with "Update Changes?" as the first
        // prompt.
        EXPECT_EQ(seam.prompts().value(0), QStringLiteral("Update Changes?")) << shown(seam.prompts()).toStdString();
        shutDown();
        const QStringList stored = storedChange();
        // Exactly one row must carry the change. For the group entry that is the single employee
        // added.
        EXPECT_EQ(stored.size(), 1) << stored.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(stored.value(0).contains(QStringLiteral("typed"))) << stored.join(QLatin1Char('|')).toStdString();
    } else {
        // A change kept on screen must not end the program. It must stay in the panel, and nothing
        // typed may be stored yet.
        EXPECT_FALSE(ended);
        EXPECT_TRUE(keptOnScreen(training)) << shown(seam.prompts()).toStdString();
        EXPECT_FALSE(storedChange().join(QString()).contains(QStringLiteral("typed")));
    }
}

// Each case pairs an entry with a way out, and its flag gives the outcome expected.
const LeaveCase kLeaveCases[] = {
    {"EditOtherRecord", Entry::RecordEdit, WayOut::OtherRecordByClick, false},
    {"EditOtherTab", Entry::RecordEdit, WayOut::OtherTab, false},
    {"EditShowInactive", Entry::RecordEdit, WayOut::ShowInactive, true},
    {"EditOtherModule", Entry::RecordEdit, WayOut::OtherModule, true},
    {"EditExit", Entry::RecordEdit, WayOut::Exit, true},
    {"AddOtherRecord", Entry::Addition, WayOut::OtherRecordByClick, false},
    {"AddOtherTab", Entry::Addition, WayOut::OtherTab, false},
    {"AddShowInactive", Entry::Addition, WayOut::ShowInactive, true},
    {"AddOtherModule", Entry::Addition, WayOut::OtherModule, true},
    {"AddExit", Entry::Addition, WayOut::Exit, true},
    {"GroupOtherProcedure", Entry::Group, WayOut::OtherRecordByClick, true},
    {"GroupOtherTab", Entry::Group, WayOut::OtherTab, false},
    {"GroupOtherModule", Entry::Group, WayOut::OtherModule, true},
    {"GroupExit", Entry::Group, WayOut::Exit, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TrainingWaysOut, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase> &info) {
                             // The row's name becomes the test name, for example
                             // Cases/TrainingWaysOut.TheChangeIsKeptOnScreenOrStoredAfterYes/EditExit.
                             return std::string(info.param.name);
                         });

} // namespace
