// Training by employee: the tree against a small fixture, the renewal rule,
// the trainers offered, and adding, editing and deleting records with their
// prompts, under access 2 and access 1.
#include "trainingfixture.h"

#include "kit/boundwrite.h"
#include "data/dates.h"
#include "kit/formkit.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "panels/training/trainingrules.h"
#include "platform/maskededit.h"
#include "tests/support/scriptedseam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

using training::EmpTrain;

// Fixture for the by-employee panel tests. Its helpers build on the base's panel, seam and SQL
// calls. The lookups fill every employee first, because the panel reads an employee's records only
// when the node is opened or shown. Without that, a collapsed employee would have no children to
// find.
class EmpTrainTest : public SeededPanelFixture<EmpTrain> {
protected:
    // Every employee's records read, as opening each node would.
    void fillAll() const
    {
        // fillEmployee changes the tree, hence the const_cast from this const helper. It runs on
        // every top-level node, including ones already filled. A second pass must not add children
        // again: the second treeRows in the first test finds only the two inactive rows more.
        for (int i = 0; i < panel.tree()->topLevelItemCount(); ++i)
            const_cast<EmpTrain &>(panel).fillEmployee(panel.tree()->topLevelItem(i));
    }

    // Every node as "key|text|parent key", in tree order.
    QStringList treeRows() const
    {
        // Filling first lists every employee's records, not only those of the first employee,
        // which the load already shows.
        fillAll();
        QStringList out;
        // A std::function rather than auto, because the lambda calls itself. It walks depth first,
        // parent before children, so "*_1|Fire Safety|xE1" comes right before its dates. A
        // top-level node ends in an empty parent key, as in "xE1|Adams, Ann B|".
        std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *n) {
            out << n->data(0, Qt::UserRole).toString() + QLatin1Char('|') + n->text(0) + QLatin1Char('|')
                       + (n->parent() ? n->parent()->data(0, Qt::UserRole).toString() : QString());
            for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
        };
        // Employees are walked in the tree's own order, so the list also checks how they are
        // sorted.
        for (int i = 0; i < panel.tree()->topLevelItemCount(); ++i) walk(panel.tree()->topLevelItem(i));
        return out;
    }

    // Finds a node by the key in column 0's UserRole, and returns the first match in tree order or
    // nullptr. As the expected rows show, the key is "x" and an employee ID, "_" and a
    // TrainingDetailID, or "*_" and a record key for a procedure's group.
    QTreeWidgetItem *node(const QString &key) const
    {
        // Filling every employee on each lookup makes any record findable, at the cost of reading
        // them all each time.
        fillAll();
        for (QTreeWidgetItemIterator it(panel.tree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
        return nullptr;
    }

    // Selects a node as a user would. A missing key fails the ASSERT, which inside a void helper
    // leaves only the helper, so the calling test goes on.
    void click(const QString &key)
    {
        QTreeWidgetItem *n = node(key);
        ASSERT_TRUE(n) << key.toStdString();
        // Making the node current is what drives the panel: the record frame fills or hides, and
        // an addition takes this employee.
        panel.tree()->setCurrentItem(n);
    }

    // Picks a procedure in the add frame by its title. Exactly one entry must match, so a title
    // listed twice fails here.
    void chooseProcedure(const QString &title)
    {
        const auto found = panel.procedureList()->findItems(title + QLatin1Char(' '), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();   // list entries end in a blank
        // Setting the current item runs the same handling as a user's choice, including the change
        // question when an entry is open and changed. EmpTrainShown's clickEntry does the same
        // with a real mouse click.
        panel.procedureList()->setCurrentItem(found.first());
    }

    // Opens the add frame for an employee and fills it.
    void prepareAdd(const QString &employeeKey, const QString &procedure, const QString &date, int trainer = 0,
                    const QString &certified = QStringLiteral("Yes"))
    {
        // The order matters: first the employee, then the add frame, then the procedure. Choosing
        // the procedure refills the trainer list and leaves no trainer chosen, so the trainer has
        // to be set after it.
        click(employeeKey);
        panel.clickAddProcedure();
        chooseProcedure(procedure);
        panel.addDate()->setText(date);
        // Stands in for leaving the date field. The renewal is worked out at this point:
        // 03/15/2004 plus Fire Safety's 12 months gives 03/15/2005. An impossible date is refused
        // here with a box.
        panel.addDateLeft();
        // Index 0 is the first trainer offered. -1 leaves none chosen, which the save refuses.
        panel.addTrainer()->setCurrentIndex(trainer);
        // findText gives -1 for a text the box does not hold, so such a text leaves the Certified
        // choice unmade.
        panel.addQualified()->setCurrentIndex(panel.addQualified()->findText(certified));
    }

    // Counts every record. The seeded data holds 8, the figure expected by each test that writes
    // nothing.
    int records() { return value(QStringLiteral("SELECT COUNT(*) FROM tblTrainingDetail")).toInt(); }

};

// The expected rows show the tree's rules. Employees sort by last, first and middle name, then ID,
// so the two Adams stay apart. A procedure with one record is a record node titled by the
// procedure. Several records sit under a "*_" group node keyed by its first record, with their
// dates newest first. Baker's empty middle name leaves a trailing blank.
TEST_F(EmpTrainTest, TreeListsEmployeesWithTheirRecordsGroupedByProcedure)
{
    load();
    const QStringList expected = {
        "xE1|Adams, Ann B|",
        "*_1|Fire Safety|xE1",
        "_1|03/15/2004|*_1",
        "_2|06/15/2003|*_1",
        "_3|01/10/2002|*_1",
        "_4|Forklift|xE1",
        "xE5|Adams, Ann B|",        // the same name keeps its own records
        "_5|Forklift|xE5",
        "xE2|Baker, Bob |",         // no records (one of a removed procedure is not shown)
        "xE4|Noneman, Ned N|",      // a real name; only the placeholder is never listed
        "_8|Fire Safety|xE4",
    };
    EXPECT_EQ(treeRows(), expected);
    // Loading makes the first employee current, so its name, its ID and the Add button are ready
    // without a click.
    EXPECT_EQ(panel.tree()->currentItem(), panel.tree()->topLevelItem(0));
    EXPECT_EQ(panel.employeeName()->text(), QStringLiteral("Adams, Ann B"));
    EXPECT_EQ(panel.employeeId(), QStringLiteral("E1"));
    EXPECT_TRUE(panel.addProcedureButton()->isEnabled());

    // Showing inactive employees adds Carter, marked "(Inactive)", in name order between Baker and
    // Noneman. His one Forklift record comes with him: two rows more than before.
    panel.showInactive()->click();
    const QStringList rows = treeRows();
    const int carter = rows.indexOf(QStringLiteral("xE3|Carter, Cy D (Inactive)|"));
    ASSERT_GT(carter, rows.indexOf(QStringLiteral("xE2|Baker, Bob |")));
    ASSERT_LT(carter, rows.indexOf(QStringLiteral("xE4|Noneman, Ned N|")));
    EXPECT_EQ(rows.value(carter + 1), QStringLiteral("_7|Forklift|xE3"));
    EXPECT_EQ(rows.size(), expected.size() + 2);
    // Neither the load nor the toggle raised a box.
    EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(EmpTrainTest, AnEmployeesRecordsAreReadWhenTheNodeIsOpened)
{
    // A record of a procedure without a title is not shown either.
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES ('P9', '  ', 'I', 12, 0)"));
    // Two records for Baker (E2): one of the blank-titled P9, and one whose ProcedureID 'p1 '
    // differs from 'P1' in case and a trailing blank. Baker still gets no expand mark below, so
    // neither counts as a record to show.
    exec(QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified) "
                        "VALUES ('P9', 'E2', 'T1', '2024-01-01', 1), ('p1 ', 'E2', 'T1', '2024-01-01', 1)"));
    load();
    // The first employee is shown, so its records are there; the others are
    // listed with an expand mark only when they have records to show.
    QTreeWidgetItem *second = panel.tree()->topLevelItem(1);
    QTreeWidgetItem *baker = panel.tree()->topLevelItem(2);
    // The second row is the other Adams (E5). It is not shown yet, so its records are unread.
    ASSERT_EQ(second->data(0, Qt::UserRole).toString(), QStringLiteral("xE5"));
    EXPECT_EQ(panel.tree()->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(second->childCount(), 0);
    // Its one record is unread, yet the mark is shown because there is a record to show. Baker
    // gets no mark.
    EXPECT_EQ(second->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_NE(baker->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    second->setExpanded(true);   // the user opens the node
    // Expanding reads the records right then: the Forklift one appears.
    ASSERT_EQ(second->childCount(), 1);
    EXPECT_EQ(second->child(0)->text(0), QStringLiteral("Forklift"));
    // Opening a node does not move the current item off the first employee.
    EXPECT_EQ(panel.tree()->currentItem(), panel.tree()->topLevelItem(0));
    EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(EmpTrainTest, AnEmployeesNodeGivesATextOrKeySetOnItLater)
{
    load();
    QTreeWidgetItem *first = panel.tree()->topLevelItem(0);
    ASSERT_EQ(first->text(0), QStringLiteral("Adams, Ann B"));
    ASSERT_EQ(first->data(0, Qt::UserRole).toString(), QStringLiteral("xE1"));
    // Setting the text leaves the key, and setting the key leaves the text. The view's model also
    // sees the new text.
    first->setText(0, QStringLiteral("Adams, Ann C"));
    EXPECT_EQ(first->text(0), QStringLiteral("Adams, Ann C"));
    EXPECT_EQ(panel.tree()->model()->index(0, 0).data().toString(), QStringLiteral("Adams, Ann C"));
    EXPECT_EQ(first->data(0, Qt::UserRole).toString(), QStringLiteral("xE1"));
    first->setData(0, Qt::UserRole, QStringLiteral("xE9"));
    EXPECT_EQ(first->data(0, Qt::UserRole).toString(), QStringLiteral("xE9"));
    EXPECT_EQ(first->text(0), QStringLiteral("Adams, Ann C"));
}

TEST_F(EmpTrainTest, OpeningANodeWidensTheTreeForItsRecordsAsMeasuringTheWholeTreeWould)
{
    // A long title and a group of dates under an employee shown after the
    // first: the tree widens as that node is opened, as wide as measuring
    // every entry at its depth makes it.
    exec(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                        "VALUES ('P8', 'Confined Space Entry And Rescue Refresher', 'I', 12, 0)"));
    exec(QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified) "
                        "VALUES ('P8', 'E4', 'T1', '2024-01-01', 1), ('P8', 'E4', 'T1', '2023-01-01', 1)"));
    load();
    QTreeWidget *tree = panel.tree();
    // The width while only the first employee's records are read.
    const int listed = tree->minimumWidth();
    fillAll();
    // Once everyone's records are read, E4's group under the long title must have widened the
    // tree.
    const int opened = tree->minimumWidth();
    EXPECT_GT(opened, listed);
    // Measuring the whole tree again adds no width, so widening per opened node matches a full
    // measure.
    layout::fitTree(tree);
    EXPECT_EQ(tree->minimumWidth(), opened);
}

TEST_F(EmpTrainTest, EachExpandMarkIsOneStepDownANarrowIndex)
{
    // The statement the tree runs, as the planner takes it: an employee's
    // mark reads the index of employees and procedures alone, not the
    // training rows nor a wider index, with or without the inactive ones.
    for (const bool withInactive : {false, true}) {
        // SQLite returns the plan as rows; they are joined so a miss prints the whole plan. Both
        // the active-only and the with-inactive statement must search alias d through
        // idxTrainingEmployeeProcedure by EmployeeID alone, without reading the table.
        const QString plan =
            rows(QStringLiteral("EXPLAIN QUERY PLAN ") + EmpTrain::employeeQuery(withInactive)).join(QLatin1Char('\n'));
        EXPECT_TRUE(plan.contains(
            QStringLiteral("SEARCH d USING COVERING INDEX idxTrainingEmployeeProcedure (EmployeeID=?)")))
            << plan.toStdString();
    }
}

TEST_F(EmpTrainTest, ASaveReadsOnlyTheSavedEmployeeAgain)
{
    load();
    QTreeWidgetItem *first = panel.tree()->topLevelItem(0);
    QTreeWidgetItem *second = panel.tree()->topLevelItem(1);
    // E5's node is opened and its one record kept, so the test can check that the same item object
    // survives the save.
    second->setExpanded(true);
    QTreeWidgetItem *secondRecord = second->child(0);
    // Written elsewhere meanwhile: a node not saved to keeps what it showed.
    exec(QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified) "
                        "VALUES ('P1', 'E5', 'X1', '2004-07-07', 1)"));
    // An addition for Baker with the defaults: the first trainer offered and Certified Yes.
    prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("03/15/2004"));
    // SaveChanges writes without asking, so no box is expected.
    panel.SaveChanges();
    ASSERT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QLatin1Char('|')).toStdString();
    // The same item pointers, at the top level and under E5, show those nodes were not rebuilt. E5
    // still shows one record although a second was written meanwhile, so only Baker's node was
    // read again.
    EXPECT_EQ(panel.tree()->topLevelItem(0), first);
    EXPECT_EQ(panel.tree()->topLevelItem(1), second);
    ASSERT_EQ(second->childCount(), 1);
    EXPECT_EQ(second->child(0), secondRecord);
    // The saved employee's node holds the new record, shown.
    QTreeWidgetItem *shown = panel.tree()->currentItem();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(0), QStringLiteral("Forklift"));
    EXPECT_EQ(shown->parent()->data(0, Qt::UserRole).toString(), QStringLiteral("xE2"));
    EXPECT_EQ(panel.infoDate()->text(), QStringLiteral("03/15/2004"));
}

TEST_F(EmpTrainTest, TreeWithoutEmployeesSaysSo)
{
    // Making every 'E' employee inactive leaves no one to list; the panel says so in one box with
    // its title.
    exec(QStringLiteral("UPDATE tblEmployeePublic SET Inactive = 1 WHERE EmployeeID LIKE 'E%'"));
    load();
    EXPECT_EQ(panel.tree()->topLevelItemCount(), 0);
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].prompt, QStringLiteral("You must add some employees first"));
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("Employee Training"));
}

TEST(RenewalRule, CompletionPlusMonthsCappedAndClamped)
{
    struct Case {
        const char *completed, *months, *renewal;
    };
    // Traced: 12 months on 03/15/2004 gives 03/15/2005. 1200 months is 100 years, 03/15/2104, and
    // 1201 stops at the same date. 01/31/2004 plus one month lands on February's last day, the
    // 29th. An empty, non-numeric, negative or zero period, or an invalid date, gives empty text.
    // "12.5" and "12 months" count as 12.
    const Case cases[] = {
        {"03/15/2004", "12", "03/15/2005"},   {"03/15/2004", "1200", "03/15/2104"},
        {"03/15/2004", "1201", "03/15/2104"}, {"03/15/2004", "0", ""},   // a period of 0 never lapses
        {"01/31/2004", "1", "02/29/2004"},    {"06/15/2003", "24", "06/15/2005"},
        {"03/15/2004", "", ""},               {"03/15/2004", "abc", ""},
        {"13/45/2004", "12", ""},             {"__/__/____", "12", ""},
        // The period read as the reports read it: whole months, a leading number.
        {"03/15/2004", "12.5", "03/15/2005"}, {"03/15/2004", "12 months", "03/15/2005"},
        {"03/15/2004", "-3", ""},
    };
    // Each failure names the date and period that caused it.
    for (const Case &c : cases)
        EXPECT_EQ(training::renewalText(QString::fromLatin1(c.completed), QString::fromLatin1(c.months)),
                  QString::fromLatin1(c.renewal))
            << c.completed << " + " << c.months;
}

TEST_F(EmpTrainTest, RecordFrameShowsTheSelectedRecord)
{
    load();
    // The cases run on one load, clicking one record after another, so each shows the frame
    // refilled from the new record.
    struct Case {
        const char *key, *procedure, *date, *renewal, *certified, *trainer, *type, *comment;
    };
    const Case cases[] = {
        {"_1", "Fire Safety", "03/15/2004", "03/15/2005", "Yes", "Baker, Bob", "Internal", "first"},
        // stored without renewal date: shown computed, not written
        {"_2", "Fire Safety", "06/15/2003", "06/15/2004", "No", "Zed, Zoe Q", "Internal", ""},
        {"_4", "Forklift", "05/01/2004", "05/01/2006", "Yes", "Zed, Zoe Q", "External", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        click(QString::fromLatin1(c.key));
        // isVisibleTo measures against the panel, so it works though the panel is never shown
        // here.
        EXPECT_TRUE(panel.infoFrame()->isVisibleTo(&panel));
        EXPECT_FALSE(panel.addFrame()->isVisibleTo(&panel));
        EXPECT_EQ(panel.infoProcedureName()->text(), QString::fromLatin1(c.procedure));
        EXPECT_EQ(panel.infoDate()->text(), QString::fromLatin1(c.date));
        // The renewal shown for _4 is 05/01/2006, two years after 05/01/2004 for Forklift, where
        // the Fire Safety records add one year.
        EXPECT_EQ(panel.infoRenewal()->text(), QString::fromLatin1(c.renewal));
        EXPECT_EQ(panel.infoQualified()->text(), QString::fromLatin1(c.certified));
        EXPECT_EQ(panel.infoTrainer()->text(), QString::fromLatin1(c.trainer));
        EXPECT_EQ(panel.infoType()->text(), QString::fromLatin1(c.type));
        EXPECT_EQ(panel.infoComment()->toPlainText(), QString::fromLatin1(c.comment));
        EXPECT_EQ(panel.employeeName()->text(), QStringLiteral("Adams, Ann B"));
        // While a record is only shown, Edit is on and Save stays off until an edit opens.
        EXPECT_TRUE(panel.editButton()->isEnabled());
        EXPECT_FALSE(panel.infoSave()->isEnabled());
    }
    // A NULL column reads as a null QVariant. That proves the renewal computed for _2 was never
    // written.
    EXPECT_TRUE(value(QStringLiteral("SELECT RenewalDate FROM tblTrainingDetail WHERE TrainingDetailID = 2")).isNull());
    // A group node shows no record.
    click(QStringLiteral("*_1"));
    EXPECT_FALSE(panel.infoFrame()->isVisibleTo(&panel));
    EXPECT_EQ(panel.employeeName()->text(), QStringLiteral("Adams, Ann B"));
}

TEST_F(EmpTrainTest, TrainersOfferedFollowTheProcedureType)
{
    load();
    struct Case {
        const char *procedure;
        QStringList trainers;
    };
    const Case cases[] = {
        {"Fire Safety", {"Baker, Bob", "Zed, Zoe Q"}},   // internal and external; an inactive employee is not offered
        {"Forklift", {"Zed, Zoe Q"}},                     // an inactive external trainer is not offered
        {"O'Brien's Video", {"Safety Video", "Old Course"}},   // media of either kind, inactive too
        {"Lonely Course", {}},
    };
    // The add frame is opened once for Baker; each case then switches the procedure inside it.
    click(QStringLiteral("xE2"));
    panel.clickAddProcedure();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.procedure);
        // Cleared per case, so the prompts compared come from that procedure's choice alone.
        seam.clear();
        chooseProcedure(QString::fromLatin1(c.procedure));
        QStringList offered;
        // The item texts are trimmed before comparing.
        for (int i = 0; i < panel.addTrainer()->count(); ++i) offered << panel.addTrainer()->itemText(i).trimmed();
        EXPECT_EQ(offered, c.trainers);
        // No trainer is preselected, even when only one is offered. That is why prepareAdd sets
        // one.
        EXPECT_EQ(panel.addTrainer()->currentIndex(), -1);
        // Only a procedure without trainers raises a message.
        EXPECT_EQ(seam.prompts(), c.trainers.isEmpty() ? QStringList{"No Trainers are assigned to this procedure"}
                                                       : QStringList{});
    }
    // Without trainers, changes are not counted and the save stops at the trainer.
    panel.addComment()->setPlainText(QStringLiteral("note"));
    EXPECT_FALSE(panel.isChanged());
}

TEST_F(EmpTrainTest, AddStoresTheRecordWithItsRenewalDateAndShowsIt)
{
    load();
    // Trainer index 1 is the second one offered for Fire Safety, Zed, stored below as X1.
    prepareAdd(QStringLiteral("xE2"), QStringLiteral("Fire Safety"), QStringLiteral("03/15/2004"), 1);
    EXPECT_EQ(panel.addRenewal()->text(), QStringLiteral("03/15/2005"));
    EXPECT_EQ(panel.addType()->text(), QStringLiteral("Internal"));
    // The tree is locked while the addition is open, so no other node can be chosen.
    EXPECT_FALSE(panel.tree()->isEnabled());
    panel.addQualified()->setCurrentText(QStringLiteral("No"));
    panel.addComment()->setPlainText(QStringLiteral("O'Neil's class"));
    // Typed afterwards without leaving the field: the save works the date out again.
    panel.addDate()->setText(QStringLiteral("01/10/2004"));
    EXPECT_TRUE(panel.getChanged());
    panel.SaveChanges();
    // The row as stored: dates in year-month-day form, Certified 0 for "No", and the apostrophe
    // kept. Selected and Printed are 0, IssuingAuthority and GroupId NULL. The renewal 2005-01-10
    // is worked out again from the date typed last.
    EXPECT_EQ(rows(QStringLiteral("SELECT ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified, Comment, "
                                  "Selected, Printed, IssuingAuthority, GroupId, RenewalDate FROM tblTrainingDetail "
                                  "WHERE EmployeeID = 'E2' AND ProcedureID = 'P1'")),
              QStringList{"P1|E2|X1|2004-01-10|0|O'Neil's class|0|0|<null>|<null>|2005-01-10"});
    // After the save the tree is open again and the add frame closed. The new record is current
    // under Baker's node, its renewal shown as month/day/year.
    EXPECT_TRUE(panel.tree()->isEnabled());
    EXPECT_FALSE(panel.isAdding());
    EXPECT_EQ(panel.tree()->currentItem()->text(0), QStringLiteral("Fire Safety"));
    EXPECT_EQ(panel.tree()->currentItem()->parent()->data(0, Qt::UserRole).toString(), QStringLiteral("xE2"));
    EXPECT_EQ(panel.infoRenewal()->text(), QStringLiteral("01/10/2005"));
    EXPECT_TRUE(seam.boxes.isEmpty());
}

TEST_F(EmpTrainTest, AddRefusesAMissingDateOrTrainer)
{
    load();
    struct Case {
        const char *date;
        int trainer;
        const char *certified;
        const char *message;
    };
    const Case cases[] = {
        {"__/__/____", 0, "Yes", "You need to enter a Completion Date before saving."},
        {"12/__/2004", 0, "Yes", "The Complete Date is invalid.  Enter a valid date using the MM/DD/YYYY format."},
        {"03/15/2004", -1, "Yes", "You need to select a Trainer before saving."},
        // No choice made is not "certified".
        {"03/15/2004", 0, "", "You must select whether the Training record is Certified"},
    };
    // Each case fills a valid addition, then puts its own date into the field without leaving it,
    // so the save itself must catch the error. The trainer and Certified choice come from the
    // case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("03/15/2004"), c.trainer,
                   QString::fromLatin1(c.certified));
        panel.addDate()->setText(QString::fromLatin1(c.date));
        // Cleared after prepareAdd, so only the save's prompt is compared.
        seam.clear();
        panel.clickAddSave();
        // Each case gives one message, leaves the addition open and writes nothing. Cancel closes
        // it before the next case.
        EXPECT_EQ(seam.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(panel.isAdding());
        EXPECT_EQ(records(), 8);
        panel.clickAddCancel();
    }
}

// The employee or the procedure of a new record removed by another program
// while the entry was open: a record of either would show in no tree, so
// nothing is written, it is said, and the entry stays open for Cancel.
TEST_F(EmpTrainTest, AnAddForAnEmployeeOrProcedureRemovedMeanwhileWritesNothing)
{
    load();
    struct Case {
        const char *employee, *procedure, *removal, *message;
    };
    // The first case removes Forklift (P2) for good, which is why the second case uses Fire
    // Safety.
    const Case cases[] = {
        {"xE2", "Forklift", "DELETE FROM tblProcedure WHERE ProcedureID = 'P2'",
         "This procedure was removed elsewhere, so the training record was not saved."},
        {"xE4", "Fire Safety", "DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E4'",
         "This employee was removed elsewhere, so the training record was not saved."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removal);
        prepareAdd(QString::fromLatin1(c.employee), QString::fromLatin1(c.procedure), QStringLiteral("03/15/2004"));
        panel.addComment()->setFocus();
        // keyClicks types with real key events, so the change is counted as typing counts it.
        QTest::keyClicks(panel.addComment(), QStringLiteral("typed"));
        // The removal runs outside the panel, after the entry is filled.
        exec(QString::fromLatin1(c.removal));
        seam.clear();
        QTest::mouseClick(panel.addSave(), Qt::LeftButton);
        EXPECT_EQ(seam.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(records(), 8);
        // The entry stays open and changed, with the typed text, so nothing is lost before Cancel.
        EXPECT_TRUE(panel.isAdding());
        EXPECT_TRUE(panel.getChanged());
        EXPECT_EQ(panel.addComment()->toPlainText(), QStringLiteral("typed"));
        // Cancel closes the entry, ready for the next case.
        QTest::mouseClick(panel.addCancel(), Qt::LeftButton);
        EXPECT_FALSE(panel.isAdding());
    }
}

TEST_F(EmpTrainTest, InvalidDateIsRefusedWhenTheFieldIsLeft)
{
    load();
    // prepareAdd leaves the field holding 13/45/2004, so the refusal comes on leaving it, before
    // any save.
    prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("13/45/2004"));
    EXPECT_EQ(seam.prompts(),
              QStringList{"The Complete Date is invalid.  Enter a valid date using the MM/DD/YYYY format."});
    // What was typed stays, selected, for the correction.
    EXPECT_EQ(panel.addDate()->text(), QStringLiteral("13/45/2004"));
    EXPECT_EQ(panel.addDate()->selectedText(), QStringLiteral("13/45/2004"));
    // No renewal is worked out from a refused date; the box keeps the empty mask.
    EXPECT_EQ(panel.addRenewal()->text(), dates::kEmptyMask);
}

TEST_F(EmpTrainTest, AnotherProcedureAfterAChangeAsksAndYesSavesOnly)
{
    load();
    prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("03/15/2004"));
    // The queued reply is used by the next box, here the change question raised by choosing
    // another procedure.
    seam.answer(platform::vbYes);
    chooseProcedure(QStringLiteral("Fire Safety"));
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes[0].title, QStringLiteral("Employee Training"));
    // Yes stored the Forklift addition (P2) for Baker. Rows with ProcedureID 'PX' are left out, so
    // only the row this Yes wrote is compared.
    EXPECT_EQ(rows(QStringLiteral("SELECT ProcedureID FROM tblTrainingDetail WHERE EmployeeID = 'E2' AND ProcedureID <> 'PX'")),
              QStringList{"P2"});
    // The handler stops with the save: no add frame over the saved record.
    EXPECT_FALSE(panel.isAdding());
    EXPECT_FALSE(panel.addFrame()->isVisibleTo(&panel));
    // The saved Forklift record is the current node.
    EXPECT_EQ(panel.tree()->currentItem()->text(0), QStringLiteral("Forklift"));

    // No abandons the addition without storing.
    prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("03/15/2005"));
    seam.answer(platform::vbNo);
    chooseProcedure(QStringLiteral("Fire Safety"));
    EXPECT_FALSE(panel.isAdding());
    // Nine records: the eight seeded plus the Forklift one from the Yes above. The No added none.
    EXPECT_EQ(records(), 9);
}

TEST_F(EmpTrainTest, EditSavesCertifiedDateAndComment)
{
    load();
    click(QStringLiteral("_1"));
    seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
    panel.clickEdit();
    ASSERT_TRUE(panel.isEditing());
    // While editing, the Delete button is relabelled Cancel.
    EXPECT_EQ(panel.deleteButton()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(panel.certified()->currentText(), QStringLiteral("Yes"));
    // Opening an edit is not a change by itself.
    EXPECT_FALSE(panel.isChanged());
    panel.certified()->setCurrentText(QStringLiteral("No"));   // the certified value alone is a change
    EXPECT_TRUE(panel.getChanged());
    panel.infoComment()->setPlainText(QStringLiteral("it's redone"));
    // 02/29/2004 is valid in a leap year. Its renewal a year later is clamped to 2005-02-28, as
    // the stored row shows.
    panel.infoDate()->setText(QStringLiteral("02/29/2004"));
    // This Yes answers the save question.
    seam.answer(platform::vbYes);
    panel.clickInfoSave();
    EXPECT_EQ(rows(QStringLiteral("SELECT CertifiedDate, Certified, Comment, RenewalDate FROM tblTrainingDetail "
                                  "WHERE TrainingDetailID = 1")),
              QStringList{"2004-02-29|0|it's redone|2005-02-28"});
    EXPECT_FALSE(panel.isEditing());
    EXPECT_TRUE(panel.tree()->isEnabled());
    // The record saved is shown, not the node of its title.
    EXPECT_EQ(panel.tree()->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("_1"));
}

TEST_F(EmpTrainTest, EditLeftWithoutWritingByNoCancelOrABareDate)
{
    load();
    // A snapshot of every record. The end of the test compares against it to show that none of the
    // three exits wrote anything.
    const QStringList before = rows(QStringLiteral("SELECT * FROM tblTrainingDetail ORDER BY 1"));
    // Each path starts from the same edit of _4 with a changed comment.
    auto startEdit = [&] {
        click(QStringLiteral("_4"));
        seam.answer(platform::vbYes);
        panel.clickEdit();
        panel.infoComment()->setPlainText(QStringLiteral("changed"));
    };
    // No at the save question: nothing written, the record shown as stored.
    startEdit();
    seam.answer(platform::vbNo);
    panel.clickInfoSave();
    EXPECT_FALSE(panel.isEditing());
    // _4 has no stored comment, so an empty box shows the stored value came back.
    EXPECT_EQ(panel.infoComment()->toPlainText(), QString());
    // Cancel: the stored values again, no reload.
    startEdit();
    // During an edit Delete reads Cancel, so this ends the edit without deleting.
    panel.clickDelete();
    EXPECT_FALSE(panel.isEditing());
    EXPECT_FALSE(panel.isChanged());
    EXPECT_EQ(panel.infoComment()->toPlainText(), QString());
    // An emptied date is refused and the edit stays open.
    startEdit();
    // kEmptyMask is the field with no digits typed.
    panel.infoDate()->setText(dates::kEmptyMask);
    seam.clear();
    seam.answer(platform::vbYes);
    panel.clickInfoSave();
    // The Yes answered the save question; the missing date is refused after it, hence last().
    EXPECT_EQ(seam.prompts().last(), QStringLiteral("You need to enter a Completion Date before saving."));
    EXPECT_TRUE(panel.isEditing());
    // Choosing the tab again keeps the open edit.
    panel.setControl();
    EXPECT_TRUE(panel.isEditing());
    EXPECT_EQ(panel.infoComment()->toPlainText(), QStringLiteral("changed"));
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblTrainingDetail ORDER BY 1")), before);
}

TEST_F(EmpTrainTest, DeleteAsksFirst)
{
    load();
    click(QStringLiteral("_3"));
    seam.answer(platform::vbNo);
    panel.clickDelete();
    // The No keeps all 8 records.
    EXPECT_EQ(records(), 8);
    // The record stays shown, never the first node of the tree.
    EXPECT_EQ(panel.tree()->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("_3"));
    // The record is selected again before the Yes run.
    click(QStringLiteral("_3"));
    seam.answer(platform::vbYes);
    panel.clickDelete();
    EXPECT_EQ(seam.prompts().last(), QStringLiteral("You are about to delete a Training record. Do you want to continue??"));
    EXPECT_EQ(records(), 7);
    // With no row, value() gives an invalid QVariant.
    EXPECT_FALSE(value(QStringLiteral("SELECT 1 FROM tblTrainingDetail WHERE TrainingDetailID = 3")).isValid());
    // Two records left of Fire Safety: still a group.
    ASSERT_TRUE(node(QStringLiteral("*_1")));
    // _3 was in Fire Safety's group of three; _1 and _2 remain, still grouped.
    EXPECT_EQ(node(QStringLiteral("*_1"))->childCount(), 2);
}

TEST_F(EmpTrainTest, ARecordGoneMeanwhileLeavesNothingToEditOrDelete)
{
    load();
    click(QStringLiteral("_1"));
    // Record 4 is deleted outside the panel while _1 is shown; _4 is chosen afterwards.
    exec(QStringLiteral("DELETE FROM tblTrainingDetail WHERE TrainingDetailID = 4"));
    click(QStringLiteral("_4"));
    // A record whose row is gone leaves no detail or trainer ID, and both buttons turn off.
    EXPECT_TRUE(panel.detailId().isEmpty());
    EXPECT_TRUE(panel.trainerId().isEmpty());
    EXPECT_FALSE(panel.editButton()->isEnabled());
    EXPECT_FALSE(panel.deleteButton()->isEnabled());
    seam.answer(platform::vbYes);
    // Even called directly, Delete removes nothing; the count left matches the outside delete
    // alone.
    panel.clickDelete();
    EXPECT_EQ(records(), 7);   // record 1, shown before, is still there
}

// A record removed by someone else while it was edited: Save says so and
// the edit stays open, never reported as stored.
TEST_F(EmpTrainTest, AnEditOfARecordRemovedMeanwhileSaysSoAndStaysOpen)
{
    load();
    click(QStringLiteral("_4"));
    seam.answer(platform::vbYes);   // "You're about to edit"
    // Real mouse and key events, so the panel's own signal paths run.
    QTest::mouseClick(panel.editButton(), Qt::LeftButton);
    ASSERT_TRUE(panel.isEditing());
    panel.infoComment()->setFocus();
    QTest::keyClicks(panel.infoComment(), QStringLiteral("late"));
    // The row is removed after the edit holds typed text.
    exec(QStringLiteral("DELETE FROM tblTrainingDetail WHERE TrainingDetailID = 4"));
    seam.clear();
    seam.answer(platform::vbYes);   // "You are about to save changes"
    QTest::mouseClick(panel.infoSave(), Qt::LeftButton);
    // Two boxes in order: the save question, answered Yes, then kit's changed-elsewhere message.
    EXPECT_EQ(seam.prompts(), (QStringList{"You are about to save changes to this training record, are you sure?",
                                           kit::changedElsewhereMessage()}));
    // The edit stays open with the typed text, and Cancel stays on the Delete button.
    EXPECT_TRUE(panel.isEditing());
    EXPECT_TRUE(panel.getChanged());
    EXPECT_EQ(panel.infoComment()->toPlainText(), QStringLiteral("late"));
    EXPECT_EQ(panel.deleteButton()->text(), QStringLiteral("Cancel"));
}

// A record removed elsewhere while shown: Delete says it was removed,
// instead of passing or speaking of changes kept on screen.
TEST_F(EmpTrainTest, DeletingARecordRemovedElsewhereSaysSo)
{
    load();
    click(QStringLiteral("_4"));
    // The row goes while _4 is still shown, so the click reaches the delete question.
    exec(QStringLiteral("DELETE FROM tblTrainingDetail WHERE TrainingDetailID = 4"));
    seam.clear();
    seam.answer(platform::vbYes);
    QTest::mouseClick(panel.deleteButton(), Qt::LeftButton);
    // After the Yes, the delete finds no row and says the record was removed.
    EXPECT_EQ(seam.prompts(), (QStringList{"You are about to delete a Training record. Do you want to continue??",
                                           "The training record was removed elsewhere."}));
    // Seven records: only the outside removal happened.
    EXPECT_EQ(records(), 7);
}

TEST_F(EmpTrainTest, AccessOneNeverWrites)
{
    // The panel is loaded with access "1".
    load("1");
    EXPECT_FALSE(panel.addProcedureButton()->isEnabled());
    click(QStringLiteral("_1"));
    EXPECT_FALSE(panel.editButton()->isEnabled());
    EXPECT_FALSE(panel.deleteButton()->isEnabled());
    panel.infoComment()->setPlainText(QStringLiteral("x"));
    // Typing in the record comment under this access does not count as a change.
    EXPECT_FALSE(panel.getChanged());
    const QStringList before = rows(QStringLiteral("SELECT * FROM tblTrainingDetail ORDER BY 1"));
    // Every write path is then called directly, past the disabled buttons, with a Yes queued; the
    // table must stay as before.
    seam.answer(platform::vbYes);
    panel.clickDelete();
    panel.clickAddProcedure();
    panel.clickAddSave();
    panel.SaveChanges();
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM tblTrainingDetail ORDER BY 1")), before);
}

// --- entries kept and stored as shown -------------------------------------

class EmpTrainShown : public EmpTrainTest {
protected:
    // The panel on screen, as the user sees it.
    void showPanel()
    {
        // A fixed size keeps layouts and click points the same from run to run.
        panel.resize(1100, 750);
        panel.show();
        // Waits until the window can take real input; the helper stops here if it never shows.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        // The panel becomes the active window so focus and key events go to it.
        QApplication::setActiveWindow(&panel);
    }
    // A real mouse click on a list entry.
    static void clickEntry(QListWidget *list, const QString &text)
    {
        // MatchStartsWith because the entries carry a trailing blank.
        const auto found = list->findItems(text, Qt::MatchStartsWith);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        // The item is scrolled into view first. The click goes to the centre of the item's
        // rectangle, in viewport coordinates.
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        // Lets the handlers the click queued run before the checks.
        QCoreApplication::processEvents();
    }
    static QStringList selectedTexts(QListWidget *list)
    {
        QStringList out;
        for (QListWidgetItem *i : list->selectedItems()) out << i->text().trimmed();
        return out;
    }
};

TEST_F(EmpTrainShown, AfterARefusedSaveTheProcedureSavedIsTheOneHighlighted)
{
    load();
    showPanel();
    // Trainer -1 leaves the addition unsaveable, yet it counts as changed.
    prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("03/15/2004"), -1);
    ASSERT_TRUE(panel.isChanged());
    seam.clear();
    seam.answer(platform::vbYes);   // "Update Changes?"
    clickEntry(panel.procedureList(), QStringLiteral("Fire Safety"));
    // The Yes starts a save, which stops at the missing trainer.
    EXPECT_EQ(seam.prompts(), (QStringList{"Update Changes?", "You need to select a Trainer before saving."}));
    // The entry on screen is still Forklift's, and the list says so.
    EXPECT_EQ(panel.procedureList()->currentItem()->text().trimmed(), QStringLiteral("Forklift"));
    // Both the current and the selected entry stay Forklift, so the list never shows Fire Safety
    // chosen over the open Forklift entry.
    EXPECT_EQ(selectedTexts(panel.procedureList()), QStringList{"Forklift"});
    panel.addTrainer()->setCurrentIndex(0);
    // With a trainer chosen, Save stores the Forklift record, P2, the procedure the entry was for.
    QTest::mouseClick(panel.addSave(), Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT ProcedureID FROM tblTrainingDetail WHERE EmployeeID = 'E2' AND "
                                  "ProcedureID <> 'PX'")),
              QStringList{"P2"});
}

TEST_F(EmpTrainShown, ShowInactiveDuringAnEntryAsksAndKeepsOrStoresIt)
{
    struct Case {
        const char *name;
        bool adding;
        int answer;
        const char *stored;   // the comment stored afterwards
        bool keptOnScreen;
    };
    const Case cases[] = {
        {"edit, Yes", false, platform::vbYes, "typed", false},
        {"edit, No", false, platform::vbNo, "first", false},
        {"addition, Yes", true, platform::vbYes, "typed", false},
        {"addition, No", true, platform::vbNo, "<none>", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh. Rows past the seeded eight are removed, record 1's comment is
        // reset to "first", the panel is reloaded and Show Inactive is turned off.
        exec(QStringLiteral("DELETE FROM tblTrainingDetail WHERE TrainingDetailID > 8"));
        exec(QStringLiteral("UPDATE tblTrainingDetail SET Comment = 'first' WHERE TrainingDetailID = 1"));
        load();
        if (panel.showInactive()->isChecked()) panel.showInactive()->click();
        showPanel();
        if (c.adding) {
            prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("03/15/2004"));
            panel.addComment()->setPlainText(QStringLiteral("typed"));
        } else {
            click(QStringLiteral("_1"));
            seam.answer(platform::vbYes);
            panel.clickEdit();
            panel.infoComment()->setPlainText(QStringLiteral("typed"));
        }
        ASSERT_TRUE(panel.getChanged());
        seam.clear();
        seam.answer(c.answer);              // "Update Changes?"
        seam.answer(platform::vbYes);       // the record frame's own question
        // A real click a few pixels in from the checkbox's left edge, at mid-height.
        QTest::mouseClick(panel.showInactive(), Qt::LeftButton, {}, QPoint(8, panel.showInactive()->height() / 2));
        ASSERT_FALSE(seam.prompts().isEmpty());
        EXPECT_EQ(seam.prompts().first(), QStringLiteral("Update Changes?"));
        EXPECT_TRUE(panel.showInactive()->isChecked());
        // Whatever the answer, once Show Inactive is on no entry is open and nothing counts as
        // changed.
        EXPECT_FALSE(panel.isEditing() || panel.isAdding());
        EXPECT_FALSE(panel.getChanged());
        const QString sql = c.adding ? QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE EmployeeID = 'E2' "
                                                      "AND ProcedureID = 'P2'")
                                     : QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE TrainingDetailID = 1");
        const QStringList stored = rows(sql);
        EXPECT_EQ(stored.isEmpty() ? QStringLiteral("<none>") : stored.first(), QString::fromLatin1(c.stored));
    }
}

TEST_F(EmpTrainTest, AddProcedureNeedsAnEmployee)
{
    exec(QStringLiteral("UPDATE tblEmployeePublic SET Inactive = 1 WHERE EmployeeID LIKE 'E%'"));
    load();
    EXPECT_FALSE(panel.addProcedureButton()->isEnabled());
    panel.clickAddProcedure();
    EXPECT_FALSE(panel.isAdding());
    // Save is forced on and clicked anyway. With no employee chosen, nothing may be written, least
    // of all a record with a NULL EmployeeID.
    panel.addSave()->setEnabled(true);
    panel.clickAddSave();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tblTrainingDetail WHERE EmployeeID IS NULL")).toInt(), 0);
    EXPECT_EQ(records(), 8);
}

TEST_F(EmpTrainTest, AnEditWritesTheDatesOnlyWhenTheCompletionDateChanged)
{
    // Record 4 gets a renewal date unlike the 2006-05-01 that its completion and Forklift's period
    // give, so any rewrite would show.
    exec(QStringLiteral("UPDATE tblTrainingDetail SET RenewalDate = '2027-12-31' WHERE TrainingDetailID = 4"));
    load();
    struct Case {
        const char *name, *key;
        const char *comment, *certified, *date;   // null: left as shown
        const char *stored;                       // CertifiedDate|Certified|Comment|RenewalDate
    };
    const Case cases[] = {
        {"comment only", "_4", "note", nullptr, nullptr, "2004-05-01|1|note|2027-12-31"},
        {"certified only", "_4", nullptr, "No", nullptr, "2004-05-01|0|note|2027-12-31"},
        {"no renewal date stored", "_2", "kept", nullptr, nullptr, "2003-06-15|0|kept|<null>"},
        {"a new completion date", "_4", nullptr, nullptr, "06/01/2004", "2004-06-01|0|note|2006-06-01"},
    };
    // The cases edit records in turn. The _4 cases each start from what the one before stored:
    // "note" stays, and Certified 0 carries into the last.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        click(QString::fromLatin1(c.key));
        seam.answer(platform::vbYes);
        panel.clickEdit();
        if (c.comment) panel.infoComment()->setPlainText(QString::fromLatin1(c.comment));
        if (c.certified) panel.certified()->setCurrentText(QString::fromLatin1(c.certified));
        if (c.date) {
            panel.infoDate()->setText(QString::fromLatin1(c.date));
            // Leaving the field works out the new renewal: 06/01/2004 plus 24 months gives
            // 2006-06-01.
            panel.infoDateLeft();
        }
        seam.answer(platform::vbYes);
        panel.clickInfoSave();
        // mid(1) drops the key's leading "_", leaving the TrainingDetailID.
        EXPECT_EQ(rows(QStringLiteral("SELECT CertifiedDate, Certified, Comment, RenewalDate FROM tblTrainingDetail "
                                      "WHERE TrainingDetailID = ") + QString::fromLatin1(c.key).mid(1)),
                  QStringList{QString::fromLatin1(c.stored)});
    }
}

TEST_F(EmpTrainTest, APeriodOfNoMonthsStoresNoRenewalDate)
{
    load();
    prepareAdd(QStringLiteral("xE2"), QStringLiteral("O'Brien's Video"), QStringLiteral("03/15/2004"));
    // O'Brien's Video gives no renewal, so the box keeps the empty mask and the row stores NULL.
    EXPECT_EQ(panel.addRenewal()->text(), dates::kEmptyMask);
    panel.SaveChanges();
    EXPECT_EQ(rows(QStringLiteral("SELECT CertifiedDate, RenewalDate FROM tblTrainingDetail WHERE ProcedureID = 'P3'")),
              QStringList{"2004-03-15|<null>"});
}

TEST_F(EmpTrainTest, ATrainerKeepsTheNameAfterTheQualificationIsRemoved)
{
    // Every trainer qualification for Fire Safety is removed before loading.
    exec(QStringLiteral("DELETE FROM tblTrainerQualifcation WHERE ProcedureID = 'P1'"));
    load();
    struct Case {
        const char *key, *trainer;
    };
    const Case cases[] = {{"_1", "Baker, Bob"}, {"_2", "Zed, Zoe Q"}};
    // Each record still shows the trainer it names.
    for (const Case &c : cases) {
        click(QString::fromLatin1(c.key));
        EXPECT_EQ(panel.infoTrainer()->text(), QString::fromLatin1(c.trainer)) << c.key;
    }
}

TEST_F(EmpTrainShown, EveryBoxOfTheFramesIsSpokenWithItsLabel)
{
    load();
    showPanel();
    click(QStringLiteral("_1"));
    struct Case {
        QWidget *box;
        const char *name;
    };
    const Case cases[] = {
        {panel.infoQualified(), "Certified"},
        {panel.infoDate(), "Complete Date"},  {panel.infoComment(), "Comment"},
        {panel.addQualified(), "Certified"},  {panel.addTrainer(), "Trainer"},
    };
    // What a screen reader says for a box: the label that labels it.
    auto spokenLabel = [](QWidget *box) {
        // Qt's accessibility interface for the widget; without one, no label is spoken.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(box);
        if (!a) return QString();
        const auto labels = a->relations(QAccessible::Label);
        // The object of the first Label relation is the label; its Name is what a reader says.
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    };
    for (const Case &c : cases) EXPECT_EQ(spokenLabel(c.box), QString::fromLatin1(c.name)) << c.name;
    // Editing puts the combo in the text box's place, with the label.
    seam.answer(platform::vbYes);
    panel.clickEdit();
    // The combo that takes the text box's place during an edit carries the label too.
    EXPECT_EQ(spokenLabel(panel.certified()), QStringLiteral("Certified"));
}

// Shows each box as a window of its own that takes the activation and the
// focus while it is open; once it is closed the window behind it is active
// again only when the events have run, as on a desktop.
class FocusTakingSeam : public testing_support::ScriptedSeam {
public:
    // Raises a separate top-level window that takes activation and focus, answers from
    // ScriptedSeam's script, then hides it.
    int messageBox(const QString &prompt, int style, const QString &title) override
    {
        // QPointer, so a window destroyed meanwhile is never reactivated.
        QPointer<QWidget> back = QApplication::activeWindow();
        QLineEdit box;
        box.show();
        QApplication::setActiveWindow(&box);
        box.setFocus();
        // Lets the change of activation and focus take effect before the answer.
        QCoreApplication::processEvents();
        const int answer = ScriptedSeam::messageBox(prompt, style, title);
        box.hide();
        // The window behind is reactivated on a zero timer, so it happens on a later event pass,
        // not within this call.
        QTimer::singleShot(0, qApp, [back] {
            if (back) QApplication::setActiveWindow(back);
        });
        return answer;
    }
};

// Typing an impossible date and pressing Tab: the box says so, and the focus
// is back in the date field when it is closed (both panels, both frames).
TEST_F(EmpTrainShown, AnInvalidDateTakesTheFocusBack)
{
    load();
    // A group panel on the same module, with access "2", for the third case.
    training::GroupTrain group(module);
    group.setPermissions(QStringLiteral("2"));
    group.setControl();
    const QString completeDate =
        QStringLiteral("The Complete Date is invalid.  Enter a valid date using the MM/DD/YYYY format.");
    struct Case {
        const char *name;
        std::function<platform::MaskedEdit *()> open;   // shows the window, returns its date field
        QString message;
    };
    // The cases run in order and build on each other. The record frame case cancels the first
    // case's addition, and the group case hides the employee panel.
    const Case cases[] = {
        {"add frame",
         [&] {
             showPanel();
             prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("__/__/____"));
             return panel.addDate();
         },
         completeDate},
        {"record frame",
         [&] {
             panel.clickAddCancel();
             showPanel();
             click(QStringLiteral("_4"));
             seam.answer(platform::vbYes);   // "You're about to edit"
             panel.clickEdit();
             return panel.infoDate();
         },
         completeDate},
        {"group date",
         [&] {
             panel.hide();
             group.resize(900, 600);
             group.show();
             EXPECT_TRUE(QTest::qWaitForWindowExposed(&group));
             QApplication::setActiveWindow(&group);
             return group.dateQualified();
         },
         QStringLiteral("The Date is invalid.  Enter a valid date using the MM/DD/YYYY format.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        platform::MaskedEdit *field = c.open();
        // Made per case, so its prompts hold only this case's box.
        FocusTakingSeam boxes;
        field->setFocus();
        QCoreApplication::processEvents();
        // The field must own the focus before typing, or the keys would go elsewhere.
        ASSERT_EQ(QApplication::focusWidget(), field);
        QTest::keyClick(field, Qt::Key_Home);
        // The mask adds the slashes: eight digits typed after Home read 13/45/2004.
        QTest::keyClicks(field, QStringLiteral("13452004"));
        ASSERT_EQ(field->text(), QStringLiteral("13/45/2004"));
        // Tab leaves the field, which raises the box.
        QTest::keyClick(field, Qt::Key_Tab);
        // Three passes let the box, its hiding and the timed reactivation all run.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(boxes.prompts(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), field)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    }
    group.hide();
    // A short wait lets the hidden group window settle before the test ends.
    QTest::qWait(50);
}

// The Renewal Date follows the completion date: in the record frame while
// editing and in the add frame it looks as the locked boxes do (the window's
// colour, not an open box's white), and neither Tab nor a click stops in it,
// so nothing can be typed there to be lost.
TEST_F(EmpTrainShown, TheRenewalDateLooksAndActsLockedWhereTheCompletionDateIsOpen)
{
    load();
    struct Case {
        const char *name;
        std::function<void()> open;
        platform::MaskedEdit *date, *renewal;
        QWidget *next;   // the box after the completion date
    };
    const Case cases[] = {
        {"record frame",
         [&] {
             click(QStringLiteral("_1"));
             seam.answer(platform::vbYes);   // "You're about to edit"
             QTest::mouseClick(panel.editButton(), Qt::LeftButton);
         },
         panel.infoDate(), panel.infoRenewal(), panel.certified()},
        {"add frame",
         [&] {
             QTest::mouseClick(panel.deleteButton(), Qt::LeftButton);   // Cancel
             prepareAdd(QStringLiteral("xE2"), QStringLiteral("Forklift"), QStringLiteral("03/15/2004"));
         },
         panel.addDate(), panel.addRenewal(), panel.addQualified()},
    };
    // One showPanel serves both cases. The second case first ends the record frame's edit with the
    // Delete button, labelled Cancel at that point.
    showPanel();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QCoreApplication::processEvents();
        ASSERT_FALSE(c.date->isReadOnly()) << "the completion date is open";
        // The application palette for the renewal's class gives the normal window colour to
        // compare against.
        const QPalette normal = QApplication::palette(c.renewal);
        // Locked-looking means the box's Base is painted in the window colour, while the open
        // completion date's Base differs.
        EXPECT_EQ(c.renewal->palette().color(QPalette::Active, QPalette::Base), normal.color(QPalette::Active, QPalette::Window));
        EXPECT_NE(c.date->palette().color(QPalette::Active, QPalette::Base), normal.color(QPalette::Active, QPalette::Window));
        EXPECT_TRUE(c.renewal->isReadOnly());
        EXPECT_TRUE(c.renewal->isEnabled()) << "read, not greyed";

        c.date->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(c.date->hasFocus());
        // A click on the centre of the Renewal Date must leave the focus in the completion date.
        QTest::mouseClick(c.renewal, Qt::LeftButton, {}, c.renewal->rect().center());
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.date->hasFocus()) << "a click took the focus to the Renewal Date";
        // The text is kept so the test can show that Tab changes nothing in the box.
        const QString renewal = c.renewal->text();
        c.date->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(c.date, Qt::Key_Tab);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(c.renewal->hasFocus()) << "Tab stopped in the Renewal Date";
        // Tab goes from the completion date straight to the next box in each case's frame.
        EXPECT_EQ(QApplication::focusWidget(), c.next)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        EXPECT_EQ(c.renewal->text(), renewal);
    }
}

TEST_F(EmpTrainShown, TheAddFramesChoicesAreWideEnoughForTheirEntries)
{
    // A long external trainer name, made qualified for Fire Safety just below.
    exec(QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, LastName, FirstName, MiddleName, Inactive) VALUES "
                        "('X9', 'Worthington-Smythe', 'Bartholomew', 'Q', 0)"));
    exec(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID) VALUES ('X9', 'P1')"));
    load();
    showPanel();
    panel.resize(panel.minimumSizeHint());   // the smallest the window lets it be
    prepareAdd(QStringLiteral("xE2"), QStringLiteral("Fire Safety"), QStringLiteral("03/15/2004"));
    // Every trainer and Certified entry must fit within the box at the smallest panel size.
    QTest::qWait(50);   // the layout settled, not just its first pass
    for (QComboBox *box : {panel.addTrainer(), panel.addQualified()}) {
        for (int i = 0; i < box->count(); ++i) {
            // Each entry's text width plus 20 pixels must fit within the box's width.
            const int needed = box->fontMetrics().horizontalAdvance(box->itemText(i)) + 20;
            EXPECT_GE(box->width(), needed) << box->itemText(i).toStdString();
        }
    }
}

} // namespace
