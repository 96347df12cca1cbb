// The training screens driven as a person drives them (clicks on the tree and
// the lists, keys typed, the seam answering), with the file read back after
// each step: the employee a record is filed under is the one on screen, ids
// are used as stored, typed input stays, the tree shows what was saved or
// deleted, and Save is usable when the screen lets it be.
#include "trainingfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"

#include "kit/boundwrite.h"
#include "data/dates.h"
#include "kit/keyedlistview.h"
#include "kit/reporting.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "platform/maskededit.h"
#include "platform/registry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using training::EmpTrain;
using training::GroupTrain;

// Stands in for the report library: keeps the requests handed over.
class FakeReports : public QObject, public rpt::IReports {
    Q_OBJECT
    Q_INTERFACES(rpt::IReports)
public:
    // Each request handed to the report library is appended here; the tests count the entries and
    // read the first one's keys.
    void setCaller(const rpt::ReportRequest &request) override { requests << request; }
    void SetSelectList(const QList<rpt::RptInfo> &) override {}
    void setAppDir(const QString &) override {}
    void ShowReport() override {}
    // One list shared by every instance, since the panel creates its own through the class
    // registry and the test never holds it; SetUp clears it so each test starts with none.
    static inline QList<rpt::ReportRequest> requests;
};

// The value of one key of a report request ("" when it has none).
QString reportKey(const rpt::ReportRequest &request, const QString &name)
{
    // Only the first entry of the request is searched; value(0) yields a default entry when the
    // request is empty, so an empty request also gives "". The first key with a matching name
    // wins.
    for (const rpt::Keys &k : request.value(0).KeyList)
        if (k.KeyName == name) return k.keyValue;
    return QString();
}

// Picks a combo entry by keys (Home, then Down until it shows the text).
void pickByKeys(QComboBox *box, const QString &text)
{
    box->setFocus();
    // At most count()+1 presses, enough to walk the whole list from the top, and none when the
    // text already shows. The first press is Home only when an entry is selected; with nothing
    // selected (index -1) it is Down. Example: entries "Yes","No" showing "Yes", text "No": Home
    // keeps "Yes", then Down shows "No" and the loop stops.
    for (int i = 0; i <= box->count() && box->currentText().trimmed() != text; ++i)
        QTest::keyClick(box, i == 0 && box->currentIndex() >= 0 ? Qt::Key_Home : Qt::Key_Down);
    // Fails the test when the text was never reached, for instance when the combo does not offer
    // it.
    ASSERT_EQ(box->currentText().trimmed(), text);
}

// Types a date into a masked box from its start and leaves it by Tab.
void typeDate(platform::MaskedEdit *box, const QString &digits)
{
    // Home puts the cursor at the first position of the mask so the digits fill it from the start,
    // e.g. "03152004" shows as "03/15/2004".
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, digits);
    // Tab leaves the box so whatever the panel does on leaving it runs, and processEvents lets the
    // queued handling finish before the caller checks the screen.
    QTest::keyClick(box, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Drives the employee training panel through the seeded file, with a fake report library and
// helpers that find, open and click tree nodes by their stored keys.
class EmpTrainPerson : public SeededPanelFixture<EmpTrain> {
protected:
    void SetUp() override
    {
        SeededPanelFixture<EmpTrain>::SetUp();
        // The report class is registered under the reports prog id, so whatever the panel creates
        // by that id is a FakeReports that only records requests.
        platform::ClassRegistry::instance().add(QString::fromLatin1(rpt::kReportsProgId),
                                                [](QWidget *) -> QObject * { return new FakeReports; });
        // The request list is static and outlives each test, so it is emptied here.
        FakeReports::requests.clear();
    }

    void open(const char *perms = "2")
    {
        // perms is handed to load unchanged; most tests take the default "2".
        load(perms);
        // The panel must be shown before mouse clicks can land on its widgets.
        ASSERT_TRUE(testing_support::showForClicks(&panel));
    }

    // Employee nodes are the top-level items, matched by the key kept in UserRole ("x" followed by
    // the stored id); null when none has that key.
    QTreeWidgetItem *employeeNode(const QString &key) const
    {
        for (int i = 0; i < panel.tree()->topLevelItemCount(); ++i)
            if (panel.tree()->topLevelItem(i)->data(0, Qt::UserRole).toString() == key)
                return panel.tree()->topLevelItem(i);
        return nullptr;
    }

    // The node under the employee node (or the employee node itself), its
    // employee opened first as a person opens it.
    QTreeWidgetItem *nodeOf(const QString &employeeKey, const QString &key) const
    {
        QTreeWidgetItem *employee = employeeNode(employeeKey);
        // A missing employee gives null, and asking for the employee's own key gives the employee
        // node.
        if (!employee || key == employeeKey) return employee;
        panel.tree()->expandItem(employee);
        // The iterator walks the employee's subtree and then carries on into the following
        // top-level items, so the break below keeps the search to this employee.
        for (QTreeWidgetItemIterator it(employee); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
            // Reaching another top-level item means the key is not under this employee; the result
            // is then null.
            if (!(*it)->parent() && *it != employee) break;
        }
        return nullptr;
    }

    // A mouse click on the node's row.
    void clickNode(const QString &employeeKey, const QString &key)
    {
        QTreeWidgetItem *n = nodeOf(employeeKey, key);
        ASSERT_TRUE(n) << employeeKey.toStdString() << " " << key.toStdString();
        // Every ancestor is expanded so the row is visible and has a rectangle to click.
        for (QTreeWidgetItem *p = n->parent(); p; p = p->parent()) panel.tree()->expandItem(p);
        panel.tree()->scrollToItem(n);
        // Layout must settle after expanding and scrolling before visualItemRect gives the row's
        // current place.
        QCoreApplication::processEvents();
        QTest::mouseClick(panel.tree()->viewport(), Qt::LeftButton, {}, panel.tree()->visualItemRect(n).center());
        QCoreApplication::processEvents();
        // The click must have made this node current; otherwise the panel was not shown the node
        // the test means.
        ASSERT_EQ(panel.tree()->currentItem(), n);
    }

    void clickProcedure(const QString &title)
    {
        // List entries carry a trailing blank after the title, so the title is matched with that
        // blank appended, and exactly one entry must match.
        const auto found = panel.procedureList()->findItems(title + QLatin1Char(' '), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        testing_support::clickRow(panel.procedureList(), panel.procedureList()->row(found.first()));
    }

    // Add Procedure, a procedure, a completion date, a trainer, Certified, Save.
    void addByHand(const QString &procedure, const QString &digits, const QString &trainer,
                   const QString &certified = QStringLiteral("Yes"))
    {
        QTest::mouseClick(panel.addProcedureButton(), Qt::LeftButton);
        // Stops here when Add Procedure did not open the add frame, since the later steps would
        // fill the wrong widgets.
        ASSERT_TRUE(panel.isAdding());
        clickProcedure(procedure);
        typeDate(panel.addDate(), digits);
        pickByKeys(panel.addTrainer(), trainer);
        pickByKeys(panel.addQualified(), certified);
        QTest::mouseClick(panel.addSave(), Qt::LeftButton);
    }

    // "[EmployeeID]" of the records added by the test, so blanks show.
    QStringList addedUnder()
    {
        // The brackets keep leading and trailing blanks of an id visible in the comparison, e.g.
        // "E6 " reads "[E6 ]"; only rows above 20, the ones added after markFirstAdded, are
        // listed, in the order they were added.
        return rows(QStringLiteral("SELECT '[' || EmployeeID || ']' FROM tblTrainingDetail "
                                   "WHERE TrainingDetailID > 20 ORDER BY TrainingDetailID"));
    }

    // Sets the AUTOINCREMENT counter of tblTrainingDetail to 20 so the next row added gets id 21,
    // which is how addedUnder and the other "> 20" queries tell added records from seeded ones.
    void markFirstAdded() { exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 20 WHERE name = 'tblTrainingDetail'")); }

    QStringList childTexts(QTreeWidgetItem *n) const
    {
        QStringList out;
        // A null node gives an empty list instead of failing.
        for (int i = 0; n && i < n->childCount(); ++i) out << n->child(i)->text(0);
        return out;
    }
};

// --- every node names the employee it shows --------------------------------

struct NodeCase {
    const char *name;
    // The employee node key ("x" and the id) and the key of the node clicked under it.
    const char *employeeKey, *nodeKey;   // the node clicked after another employee's
    // The stored id without the "x" the node key adds.
    const char *employeeId;              // whose records it shows
};

// Runs the same add-and-report steps from each kind of tree node.
class EveryNodeNamesItsEmployee : public EmpTrainPerson, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(EveryNodeNamesItsEmployee, AddProcedureSaveAndReportsGoByTheEmployeeShown)
{
    const NodeCase &c = GetParam();
    open();
    markFirstAdded();
    // Another employee is shown first so a panel that kept the earlier employee would file the
    // record or the report under the wrong one.
    clickNode(QStringLiteral("xE2"), QStringLiteral("xE2"));   // Baker, Bob first
    clickNode(QString::fromLatin1(c.employeeKey), QString::fromLatin1(c.nodeKey));
    // The name label must match the employee node's own text.
    EXPECT_EQ(panel.employeeName()->text(), employeeNode(QString::fromLatin1(c.employeeKey))->text(0));

    QTest::mouseClick(panel.reportsButton(), Qt::LeftButton);
    // Exactly one report request is expected; on failure the boxes the panel showed are printed.
    ASSERT_EQ(FakeReports::requests.size(), 1) << seam.prompts().join('|').toStdString();
    // The report is asked for by the stored id, not by the tree key.
    EXPECT_EQ(reportKey(FakeReports::requests[0], QStringLiteral("EmployeeId")), QString::fromLatin1(c.employeeId));

    addByHand(QStringLiteral("Forklift"), QStringLiteral("03152004"), QStringLiteral("Zed, Zoe Q"));
    // No box at all may appear while adding, so the save went through without a question or a
    // complaint.
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    // Exactly one record was added, and it carries the id of the employee on screen.
    EXPECT_EQ(addedUnder(), QStringList{QStringLiteral("[%1]").arg(QString::fromLatin1(c.employeeId))});
    // Shown afterwards under the same employee.
    QTreeWidgetItem *shown = panel.tree()->currentItem();
    ASSERT_TRUE(shown);
    while (shown->parent()) shown = shown->parent();
    EXPECT_EQ(shown->data(0, Qt::UserRole).toString(), QString::fromLatin1(c.employeeKey));
}

// Keys: "xE5" is an employee, "*_1" a title group, "_4" a title with one record and "_2" a record
// inside a group; record keys are "_" and the TrainingDetailID.
INSTANTIATE_TEST_SUITE_P(NodeKinds, EveryNodeNamesItsEmployee, ::testing::Values(
    NodeCase{"EmployeeNode", "xE5", "xE5", "E5"},
    NodeCase{"TitleGroupNode", "xE1", "*_1", "E1"},
    NodeCase{"SingleRecordNode", "xE1", "_4", "E1"},
    NodeCase{"GroupedRecordNode", "xE1", "_2", "E1"}),
    testsupport::CaseName());

// --- employee ids used exactly as stored ----------------------------------

struct StoredIdCase {
    const char *name;
    // Stored with its blanks; the node key is "x" and this text, blanks included.
    const char *id;          // the employee's id as stored
    const char *lastName;
    // Texts of the employee node's children after it is opened.
    QStringList records;     // the node's children
};

// Employees whose stored ids differ from another only by blanks must still be shown and receive
// records by their exact ids.
class StoredIds : public EmpTrainPerson, public ::testing::WithParamInterface<StoredIdCase> {};

TEST_P(StoredIds, TheEmployeeShowsAndReceivesHerOwnRecords)
{
    const StoredIdCase &c = GetParam();
    const QString id = QString::fromLatin1(c.id);
    // The new employee is stored with the blanks of the case, and record 9 for procedure P3 is
    // filed under that exact id.
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) "
                        "VALUES (?, ?, 'Dee', 'D', 0)"),
         {id, QString::fromLatin1(c.lastName)});
    exec(QStringLiteral("INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, "
                        "CertifiedDate, Certified) VALUES (9, 'P3', ?, 'V1', '2004-02-02', 1)"),
         {id});
    open();
    markFirstAdded();
    // The tree key is "x" followed by the id exactly as stored, blanks and all.
    const QString key = QStringLiteral("x") + id;
    QTreeWidgetItem *employee = employeeNode(key);
    ASSERT_TRUE(employee) << "not listed";
    // Node text is "Last, First Middle" from the stored names.
    EXPECT_EQ(employee->text(0), QString::fromLatin1(c.lastName) + QStringLiteral(", Dee D"));
    clickNode(key, key);
    EXPECT_EQ(childTexts(employee), c.records);
    // Adams, Ann B (E1) keeps her own records beside an "E1 ".
    EXPECT_EQ(childTexts(nodeOf(QStringLiteral("xE1"), QStringLiteral("xE1"))),
              (QStringList{"Fire Safety", "Forklift"}));

    clickNode(key, key);
    addByHand(QStringLiteral("Forklift"), QStringLiteral("03152004"), QStringLiteral("Zed, Zoe Q"));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(addedUnder(), QStringList{QLatin1Char('[') + id + QLatin1Char(']')});
    EXPECT_EQ(panel.employeeName()->text(), employee->text(0));
    // The added Forklift record joins her existing one under her node, listed before "O'Brien's
    // Video".
    EXPECT_EQ(childTexts(employeeNode(key)), (QStringList{"Forklift", "O'Brien's Video"}));
    EXPECT_EQ(childTexts(nodeOf(QStringLiteral("xE1"), QStringLiteral("xE1"))),
              (QStringList{"Fire Safety", "Forklift"}));

    // An addition cancelled comes back to her, too.
    clickNode(key, key);
    // Starts an addition and picks a procedure so there is something to cancel.
    QTest::mouseClick(panel.addProcedureButton(), Qt::LeftButton);
    clickProcedure(QStringLiteral("Fire Safety"));
    QTest::mouseClick(panel.addCancel(), Qt::LeftButton);
    EXPECT_FALSE(panel.isAdding());
    ASSERT_TRUE(panel.tree()->currentItem());
    // After Cancel the same employee node is current, her name shows again and the panel's
    // employee id keeps the blanks of the stored id.
    EXPECT_EQ(panel.tree()->currentItem()->data(0, Qt::UserRole).toString(), key);
    EXPECT_EQ(panel.employeeName()->text(), QString::fromLatin1(c.lastName) + QStringLiteral(", Dee D"));
    EXPECT_EQ(panel.employeeId(), id);
}

// A trailing blank, a leading blank, and an id that equals E1 with a blank added, which must stay
// a separate employee.
INSTANTIATE_TEST_SUITE_P(Variants, StoredIds, ::testing::Values(
    StoredIdCase{"TrailingBlank", "E6 ", "Dunn", {"O'Brien's Video"}},
    StoredIdCase{"LeadingBlank", " E7", "Dunn", {"O'Brien's Video"}},
    StoredIdCase{"BesideTheSameIdWithoutTheBlank", "E1 ", "Young", {"O'Brien's Video"}}),
    testsupport::CaseName());


// Two employees keyed by bytes that are not UTF-8 (a Windows-encoded import,
// as the sqlite3 client leaves it) show alike ("E?1") and are two: each shows
// his own records and receives the one added for him, by his key to the byte.
TEST_F(EmpTrainPerson, EmployeesKeyedByBytesThatAreNotUtf8ShowAndReceiveTheirOwnRecords)
{
    // Both ids are stored as text cast from raw bytes, so they are not valid UTF-8 and may show
    // alike on screen.
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) VALUES "
                        "(CAST(X'45FC31' AS TEXT), 'Uhl', 'Ulf', 'U', 0), "
                        "(CAST(X'45FD31' AS TEXT), 'Voss', 'Vic', 'V', 0)"));
    // Only the first of the two employees has a record.
    exec(QStringLiteral("INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, "
                        "CertifiedDate, Certified) VALUES (9, 'P3', CAST(X'45FC31' AS TEXT), 'V1', '2004-02-02', 1)"));
    open();
    markFirstAdded();
    // The two employees are told apart by their shown names, since their keys may show alike.
    auto byName = [this](const QString &name) -> QTreeWidgetItem * {
        for (int i = 0; i < panel.tree()->topLevelItemCount(); ++i)
            if (panel.tree()->topLevelItem(i)->text(0).trimmed() == name) return panel.tree()->topLevelItem(i);
        return nullptr;
    };
    // A plain click on a top-level row; no ancestors need expanding.
    auto click = [this](QTreeWidgetItem *n) {
        panel.tree()->scrollToItem(n);
        QCoreApplication::processEvents();
        QTest::mouseClick(panel.tree()->viewport(), Qt::LeftButton, {}, panel.tree()->visualItemRect(n).center());
        QCoreApplication::processEvents();
    };
    QTreeWidgetItem *uhl = byName(QStringLiteral("Uhl, Ulf U")), *voss = byName(QStringLiteral("Voss, Vic V"));
    ASSERT_TRUE(uhl) << "listed";
    ASSERT_TRUE(voss) << "listed beside the other, though his key shows alike";
    click(uhl);
    EXPECT_EQ(childTexts(uhl), QStringList{"O'Brien's Video"});
    click(voss);
    // The second employee must show no records, though his key shows like the first's.
    EXPECT_EQ(childTexts(voss), QStringList());

    click(uhl);
    addByHand(QStringLiteral("Forklift"), QStringLiteral("03152004"), QStringLiteral("Zed, Zoe Q"));
    // The save must pass without any box.
    EXPECT_EQ(seam.prompts(), QStringList());
    // typeof and hex read the stored id back byte for byte: still text and exactly the first
    // employee's bytes.
    EXPECT_EQ(rows(QStringLiteral("SELECT typeof(EmployeeID) || ':' || hex(EmployeeID) FROM tblTrainingDetail "
                                  "WHERE TrainingDetailID > 20")),
              QStringList{"text:45FC31"});
    EXPECT_EQ(childTexts(byName(QStringLiteral("Uhl, Ulf U"))), (QStringList{"Forklift", "O'Brien's Video"}));
    // Nothing was added under the other employee.
    EXPECT_EQ(childTexts(byName(QStringLiteral("Voss, Vic V"))), QStringList());
}

// --- the tree after a save, a delete or a cancel ----------------------------

const QString kRemoved = QStringLiteral("The training record was removed elsewhere.");

// Edit, Yes; the comment typed; Save and the answer to its question.
struct EditCase {
    const char *name;
    const char *employeeKey, *nodeKey;
    // Appended after the stored comment, since the cursor is moved to the end first.
    const char *typed;     // added at the end of the comment
    // The answer given to the save question; it decides whether the comment changes.
    int answer;            // at "You are about to save changes ..."
    // The comment read back from the file afterwards.
    const char *stored;    // the comment stored afterwards
};

// After editing a record and answering the save question, the edited record must still be the one
// shown.
class EditShowsTheRecord : public EmpTrainPerson, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditShowsTheRecord, AfterSaveOrNoTheRecordEditedIsShown)
{
    const EditCase &c = GetParam();
    open();
    const QString key = QString::fromLatin1(c.nodeKey);
    clickNode(QString::fromLatin1(c.employeeKey), key);
    // The answer the seam gives to the edit question that follows.
    seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
    QTest::mouseClick(panel.editButton(), Qt::LeftButton);
    ASSERT_TRUE(panel.isEditing());
    panel.infoComment()->setFocus();
    // Ctrl+End puts the cursor after the stored comment so the typed text is appended to it.
    QTest::keyClick(panel.infoComment(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(panel.infoComment(), QString::fromLatin1(c.typed));
    // The answer to the save question comes next.
    seam.answer(c.answer);
    QTest::mouseClick(panel.infoSave(), Qt::LeftButton);
    // key.mid(1) drops the leading "_" and leaves the TrainingDetailID.
    EXPECT_EQ(rows(QStringLiteral("SELECT Comment FROM tblTrainingDetail WHERE TrainingDetailID = ?"), {key.mid(1)}),
              QStringList{QString::fromLatin1(c.stored)});
    EXPECT_FALSE(panel.isEditing());
    ASSERT_TRUE(panel.tree()->currentItem());
    EXPECT_EQ(panel.tree()->currentItem()->data(0, Qt::UserRole).toString(), key);
    // The record's information frame is shown again, with the record's id and the stored comment,
    // and Edit is usable for another edit.
    EXPECT_TRUE(panel.infoFrame()->isVisibleTo(&panel));
    EXPECT_EQ(panel.detailId(), key.mid(1));
    EXPECT_EQ(panel.infoComment()->toPlainText(), QString::fromLatin1(c.stored));
    EXPECT_TRUE(panel.editButton()->isEnabled());
}

// "_3" stores "old", so " redone" appended gives "old redone" on Yes and leaves "old" on No; "_5"
// has no comment, so "redone" alone is stored.
INSTANTIATE_TEST_SUITE_P(Kinds, EditShowsTheRecord, ::testing::Values(
    EditCase{"GroupedRecordSaved", "xE1", "_3", " redone", platform::vbYes, "old redone"},
    EditCase{"GroupedRecordNo", "xE1", "_3", " redone", platform::vbNo, "old"},
    EditCase{"SingleRecordSaved", "xE5", "_5", "redone", platform::vbYes, "redone"}),
    testsupport::CaseName());

struct DeleteCase {
    const char *name;
    const char *employeeKey, *nodeKey;
    int answer;
    // Key of the node current after the delete.
    const char *shownAfter;   // key of the node shown afterwards
    // The seeded file holds 8 records, so 8 means nothing was deleted and 7 means one was.
    int left;                 // records left in the file
};

// A delete answered Yes or No must leave the same employee on screen.
class DeleteKeepsTheEmployee : public EmpTrainPerson, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteKeepsTheEmployee, TheSameEmployeeIsShownAfterYesAndNo)
{
    const DeleteCase &c = GetParam();
    open();
    clickNode(QString::fromLatin1(c.employeeKey), QString::fromLatin1(c.nodeKey));
    // The answer to the delete question.
    seam.answer(c.answer);
    QTest::mouseClick(panel.deleteButton(), Qt::LeftButton);
    // Exactly one box, the delete question, with its text as the panel writes it.
    EXPECT_EQ(seam.prompts(), QStringList{"You are about to delete a Training record. Do you want to continue??"});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tblTrainingDetail")).toInt(), c.left);
    ASSERT_TRUE(panel.tree()->currentItem());
    EXPECT_EQ(panel.tree()->currentItem()->data(0, Qt::UserRole).toString(), QString::fromLatin1(c.shownAfter));
    // employeeKey.mid(1) drops the "x" and leaves the stored id.
    EXPECT_EQ(panel.employeeId(), QString::fromLatin1(c.employeeKey).mid(1));
    EXPECT_EQ(panel.employeeName()->text(), employeeNode(QString::fromLatin1(c.employeeKey))->text(0));
}

// No keeps "_5" current; Yes on E5's only record shows the employee; Yes on "_2" shows the group
// "*_1" because a record of that title remains; Yes on E4's only record of a title shows E4.
INSTANTIATE_TEST_SUITE_P(Answers, DeleteKeepsTheEmployee, ::testing::Values(
    DeleteCase{"NoKeepsTheRecord", "xE5", "_5", platform::vbNo, "_5", 8},
    DeleteCase{"YesShowsTheEmployee", "xE5", "_5", platform::vbYes, "xE5", 7},
    DeleteCase{"YesShowsTheTitlesRecordsLeft", "xE1", "_2", platform::vbYes, "*_1", 7},
    DeleteCase{"YesOfTheOnlyRecordOfATitle", "xE4", "_8", platform::vbYes, "xE4", 7}),
    testsupport::CaseName());

// Another program deletes the shown record before Delete is pressed; the panel asks, then says it
// was removed.
TEST_F(EmpTrainPerson, DeletingARecordRemovedElsewhereSaysItWasRemoved)
{
    open();
    clickNode(QStringLiteral("xE5"), QStringLiteral("_5"));
    // Removed behind the panel's back, after the node was clicked.
    exec(QStringLiteral("DELETE FROM tblTrainingDetail WHERE TrainingDetailID = 5"));
    seam.answer(platform::vbYes);
    QTest::mouseClick(panel.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(),
              (QStringList{"You are about to delete a Training record. Do you want to continue??", kRemoved}));
    // 7 is the seeded 8 less the row deleted directly; the panel's delete removed nothing more.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM tblTrainingDetail")).toInt(), 7);
    // The employee of the removed record is shown afterwards.
    EXPECT_EQ(panel.tree()->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("xE5"));
}

// An edit whose save was refused, then Cancel: the record as it is stored
// now, or word that it is gone and nothing left to edit or delete.
struct RefusedCase {
    const char *name;
    const char *elsewhere;    // what another program did before Save
    // When set, an UPDATE trigger aborts every write, so the save fails even without a conflict.
    bool turnedAway;          // the database also turns every write away
    // Whether the record no longer exists when Cancel is pressed.
    bool gone;
    const char *shown;        // the comment shown after Cancel
};

// Cancel after a refused save must show the record as it is stored now, or say it is gone.
class CancelAfterARefusal : public EmpTrainPerson, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(CancelAfterARefusal, ShowsTheRecordAsNowStoredOrThatItIsGone)
{
    const RefusedCase &c = GetParam();
    open();
    // Record "_4" is stored without a comment.
    clickNode(QStringLiteral("xE1"), QStringLiteral("_4"));
    seam.answer(platform::vbYes);
    QTest::mouseClick(panel.editButton(), Qt::LeftButton);
    panel.infoComment()->setFocus();
    // "mine" is the user's own change, which the refused save must not store.
    QTest::keyClicks(panel.infoComment(), QStringLiteral("mine"));
    // Another program changes or deletes record 4 while the edit is open.
    exec(QString::fromLatin1(c.elsewhere));
    if (c.turnedAway)
        exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblTrainingDetail "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Earlier boxes are cleared so only Save's boxes are counted.
    seam.clear();
    seam.answer(platform::vbYes);
    QTest::mouseClick(panel.infoSave(), Qt::LeftButton);
    // The save was refused: the panel is still editing and showed at least the question and the
    // refusal.
    ASSERT_TRUE(panel.isEditing());
    ASSERT_GE(seam.boxes.size(), 2);
    // The trigger is dropped so the file accepts writes again for the rest of the test.
    if (c.turnedAway) exec(QStringLiteral("DROP TRIGGER refuse"));
    seam.clear();
    // While editing, this button serves as Cancel; its text returns to "Delete" once editing ends.
    QTest::mouseClick(panel.deleteButton(), Qt::LeftButton);   // "Cancel"
    EXPECT_FALSE(panel.isEditing());
    EXPECT_EQ(panel.deleteButton()->text(), QStringLiteral("Delete"));
    // Only a removed record brings a box at Cancel, and it is the removal message.
    EXPECT_EQ(seam.prompts(), c.gone ? QStringList{kRemoved} : QStringList{});
    EXPECT_EQ(panel.infoComment()->toPlainText(), QString::fromLatin1(c.shown));
    EXPECT_EQ(panel.editButton()->isEnabled(), !c.gone);
    EXPECT_EQ(panel.deleteButton()->isEnabled(), !c.gone);
    EXPECT_FALSE(panel.infoSave()->isEnabled());
    // The panel's record id is cleared only when the record is gone.
    EXPECT_EQ(panel.detailId().isEmpty(), c.gone);
    if (!c.gone) {
        // Both cases where the record remains set Certified to 0 elsewhere, so Qualified now shows
        // "No".
        EXPECT_EQ(panel.infoQualified()->text(), QStringLiteral("No"));
    }
    EXPECT_TRUE(panel.tree()->isEnabled());
}

// "theirs" is the comment another program stored; record 4 was stored without a comment, so the
// second case shows ""; the third deletes the record.
INSTANTIATE_TEST_SUITE_P(Elsewhere, CancelAfterARefusal, ::testing::Values(
    RefusedCase{"CommentChanged", "UPDATE tblTrainingDetail SET Comment = 'theirs', Certified = 0 "
                "WHERE TrainingDetailID = 4", false, false, "theirs"},
    RefusedCase{"OtherColumnsChangedAndTurnedAway", "UPDATE tblTrainingDetail SET Certified = 0 "
                "WHERE TrainingDetailID = 4", true, false, ""},
    RefusedCase{"Removed", "DELETE FROM tblTrainingDetail WHERE TrainingDetailID = 4", false, true, ""}),
    testsupport::CaseName());

// --- a save writes only what the user changed --------------------------------

struct ChangedColumnsCase {
    const char *name;
    const char *before;      // the stored record 4 before it is shown ("" as seeded)
    // The Certified entry picked in the frame.
    const char *certified;   // chosen in the frame; null: left alone
    const char *comment;     // typed over the comment; null: left alone
    const char *elsewhere;   // another user's change while the edit is open ("" none)
    // Whether the save must be refused because another user changed the same column.
    bool refused;
    const char *stored;      // CertifiedDate|Certified|Comment|RenewalDate afterwards
};

// A save must write only the columns the user changed and never overwrite a column another user
// changed meanwhile.
class ChangedColumns : public EmpTrainPerson, public ::testing::WithParamInterface<ChangedColumnsCase> {};

TEST_P(ChangedColumns, ASaveWritesOnlyWhatTheUserChangedAndNeverOverAnotherUsers)
{
    const ChangedColumnsCase &c = GetParam();
    // Applied before the panel opens, so it is what the panel shows and compares against.
    if (*c.before) exec(QString::fromLatin1(c.before));
    open();
    clickNode(QStringLiteral("xE1"), QStringLiteral("_4"));
    seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
    QTest::mouseClick(panel.editButton(), Qt::LeftButton);
    ASSERT_TRUE(panel.isEditing());
    if (c.certified) pickByKeys(panel.certified(), QString::fromLatin1(c.certified));
    if (c.comment) {
        panel.infoComment()->setFocus();
        // Selecting all first makes the typed text replace the whole comment.
        panel.infoComment()->selectAll();
        QTest::keyClicks(panel.infoComment(), QString::fromLatin1(c.comment));
    }
    // Another user's change lands after the edit has opened, before Save.
    if (*c.elsewhere) exec(QString::fromLatin1(c.elsewhere));
    seam.clear();
    seam.answer(platform::vbYes);
    QTest::mouseClick(panel.infoSave(), Qt::LeftButton);
    QStringList said{QStringLiteral("You are about to save changes to this training record, are you sure?")};
    // A refused save adds the changed-elsewhere message after the save question.
    if (c.refused) said << kit::changedElsewhereMessage();
    EXPECT_EQ(seam.prompts(), said);
    EXPECT_EQ(rows(QStringLiteral("SELECT CertifiedDate, Certified, Comment, RenewalDate FROM tblTrainingDetail "
                                  "WHERE TrainingDetailID = 4")),
              QStringList{QString::fromLatin1(c.stored)});
    // A refused save keeps the panel editing with the user's text still on screen.
    EXPECT_EQ(panel.isEditing(), c.refused);   // refused: the edits stay on screen
    if (c.refused && c.comment) {
        EXPECT_EQ(panel.infoComment()->toPlainText(), QString::fromLatin1(c.comment));
    }
}

// "<null>" is how the stored NULL comment reads back. Example: in
// CommentKeepsCertifiedChangedElsewhere the other user sets Certified 0 and the user changes only
// the comment to "note", so "0|note" is stored; in CommentChangedElsewhereIsRefused both changed
// the comment, so "theirs" stays with Certified 1.
INSTANTIATE_TEST_SUITE_P(Edits, ChangedColumns, ::testing::Values(
    ChangedColumnsCase{"CertifiedKeepsANullComment", "", "No", nullptr, "", false, "2004-05-01|0|<null>|2006-05-01"},
    ChangedColumnsCase{"CertifiedKeepsTheCommentsBlanks",
                       "UPDATE tblTrainingDetail SET Comment = '  as typed  ' WHERE TrainingDetailID = 4", "No",
                       nullptr, "", false, "2004-05-01|0|  as typed  |2006-05-01"},
    ChangedColumnsCase{"CommentKeepsCertifiedChangedElsewhere", "", nullptr, "note",
                       "UPDATE tblTrainingDetail SET Certified = 0 WHERE TrainingDetailID = 4", false,
                       "2004-05-01|0|note|2006-05-01"},
    ChangedColumnsCase{"CommentChangedElsewhereIsRefused", "", nullptr, "note",
                       "UPDATE tblTrainingDetail SET Comment = 'theirs' WHERE TrainingDetailID = 4", true,
                       "2004-05-01|1|theirs|2006-05-01"},
    ChangedColumnsCase{"CertifiedChangedElsewhereIsRefused", "", "No", nullptr,
                       "UPDATE tblTrainingDetail SET Certified = 0, Comment = 'theirs' WHERE TrainingDetailID = 4",
                       true, "2004-05-01|0|theirs|2006-05-01"}),
    testsupport::CaseName());

// --- Save usable as the screen lets it be ----------------------------------

TEST_F(EmpTrainPerson, AddSaveOpensWithAProcedureAndSaysWhatIsMissingInOrder)
{
    open();
    markFirstAdded();
    // Baker, Bob is shown so the added record is filed under E2.
    clickNode(QStringLiteral("xE2"), QStringLiteral("xE2"));
    QTest::mouseClick(panel.addProcedureButton(), Qt::LeftButton);
    // Save stays unusable until a procedure is chosen.
    EXPECT_FALSE(panel.addSave()->isEnabled());   // no procedure yet
    // Lonely Course has no trainers: choosing it shows one box and leaves Save unusable.
    clickProcedure(QStringLiteral("Lonely Course"));
    EXPECT_EQ(seam.prompts(), QStringList{"No Trainers are assigned to this procedure"});
    EXPECT_FALSE(panel.addSave()->isEnabled());   // nobody can have given it
    clickProcedure(QStringLiteral("Forklift"));
    ASSERT_TRUE(panel.addSave()->isEnabled());
    // Choosing a procedure alone does not count as a change the user would lose.
    EXPECT_FALSE(panel.getChanged());
    struct Step {
        std::function<void()> enter;   // what the user enters before pressing Save
        const char *said;              // the box Save shows; null: stored
    };
    // Each step fills one more field and Save then names the next one missing, in this order;
    // after the last step the record is stored.
    const Step steps[] = {
        {[] {}, "You need to enter a Completion Date before saving."},
        {[&] { typeDate(panel.addDate(), QStringLiteral("03152004")); }, "You need to select a Trainer before saving."},
        {[&] { pickByKeys(panel.addTrainer(), QStringLiteral("Zed, Zoe Q")); },
         "You must select whether the Training record is Certified"},
        {[&] { pickByKeys(panel.addQualified(), QStringLiteral("No")); }, nullptr},
    };
    for (const Step &step : steps) {
        // Labels each step's failures with the box it expected.
        SCOPED_TRACE(step.said ? step.said : "stored");
        step.enter();
        // Earlier boxes are cleared so each Save's box is compared alone.
        seam.clear();
        QTest::mouseClick(panel.addSave(), Qt::LeftButton);
        EXPECT_EQ(seam.prompts(), step.said ? QStringList{QString::fromLatin1(step.said)} : QStringList{});
        // The add frame stays open while Save reports something missing and closes once the record
        // is stored.
        EXPECT_EQ(panel.isAdding(), step.said != nullptr);
    }
    // Forklift is P2 and Zed, Zoe Q is X1; the date typed as 03152004 is stored as 2004-03-15 and
    // Qualified "No" as 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT EmployeeID, ProcedureID, TrainerID, CertifiedDate, Certified "
                                  "FROM tblTrainingDetail WHERE TrainingDetailID > 20")),
              QStringList{"E2|P2|X1|2004-03-15|0"});
}

// Record Save becomes usable only after Yes at the edit question, and saving with no change ends
// the edit without writing.
TEST_F(EmpTrainPerson, RecordSaveOpensWithYesAtEdit)
{
    open();
    clickNode(QStringLiteral("xE1"), QStringLiteral("_4"));   // stored without a comment
    // A dump of the whole table, compared afterwards to show nothing was written.
    const QString before = dump(QStringLiteral("tblTrainingDetail"));
    EXPECT_FALSE(panel.infoSave()->isEnabled());
    // No at the edit question leaves Save unusable.
    seam.answer(platform::vbNo);
    QTest::mouseClick(panel.editButton(), Qt::LeftButton);
    EXPECT_FALSE(panel.infoSave()->isEnabled());
    seam.answer(platform::vbYes);
    QTest::mouseClick(panel.editButton(), Qt::LeftButton);
    ASSERT_TRUE(panel.isEditing());
    // Save is usable as soon as the edit opens, before any change.
    EXPECT_TRUE(panel.infoSave()->isEnabled());   // before any change
    EXPECT_FALSE(panel.getChanged());
    seam.clear();
    seam.answer(platform::vbYes);
    // Saving with nothing changed still asks the question, ends editing, and leaves the table
    // exactly as dumped.
    QTest::mouseClick(panel.infoSave(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), QStringList{"You are about to save changes to this training record, are you sure?"});
    EXPECT_FALSE(panel.isEditing());
    EXPECT_FALSE(panel.infoSave()->isEnabled());
    EXPECT_EQ(dump(QStringLiteral("tblTrainingDetail")), before);
    EXPECT_EQ(panel.tree()->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("_4"));
}

// --- what was typed stays when the procedure is chosen -----------------------

struct TypedFirstCase {
    const char *name;
    const char *before;      // procedure chosen before typing; null: none
    // The renewal date shown after the date is typed, before the chosen procedure is picked.
    const char *renewalBefore;   // the renewal date shown for the typed date before the choice
    const char *chosen;      // the procedure chosen after typing
    const char *renewal;     // the renewal date shown for it
    const char *trainer;
    const char *stored;      // the record stored
};

// Typing into the add frame before choosing the procedure must not lose the date, Qualified or
// comment.
class AddFrameKeepsTyping : public EmpTrainPerson, public ::testing::WithParamInterface<TypedFirstCase> {};

TEST_P(AddFrameKeepsTyping, ChoosingTheProcedureKeepsDateCertifiedAndComment)
{
    const TypedFirstCase &c = GetParam();
    open();
    markFirstAdded();
    // A record is shown first, so a renewal period left over from it would show in the add frame.
    clickNode(QStringLiteral("xE1"), QStringLiteral("_4"));   // a record renewed every 24 months shown
    clickNode(QStringLiteral("xE2"), QStringLiteral("xE2"));
    QTest::mouseClick(panel.addProcedureButton(), Qt::LeftButton);
    // In one case a procedure without trainers is highlighted before typing.
    if (c.before) clickProcedure(QString::fromLatin1(c.before));
    typeDate(panel.addDate(), QStringLiteral("03152004"));
    // The period of the procedure highlighted, never of a record shown earlier.
    EXPECT_EQ(panel.addRenewal()->text(), QString::fromLatin1(c.renewalBefore));
    // Qualified and the comment are entered before the procedure is chosen.
    pickByKeys(panel.addQualified(), QStringLiteral("No"));
    panel.addComment()->setFocus();
    QTest::keyClicks(panel.addComment(), QStringLiteral("typed first"));
    seam.clear();
    // Choosing the procedure must show no box and keep every entry typed before it.
    clickProcedure(QString::fromLatin1(c.chosen));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(panel.addDate()->text(), QStringLiteral("03/15/2004"));
    EXPECT_EQ(panel.addQualified()->currentText(), QStringLiteral("No"));
    EXPECT_EQ(panel.addComment()->toPlainText(), QStringLiteral("typed first"));
    // The renewal date is the typed date plus the chosen procedure's period: 03/15/2004 gives
    // 03/15/2005 for Fire Safety and 03/15/2006 for Forklift.
    EXPECT_EQ(panel.addRenewal()->text(), QString::fromLatin1(c.renewal));
    EXPECT_TRUE(panel.getChanged());   // an entry the user would lose
    // The trainer is picked after the choice, since each procedure offers its own trainers.
    pickByKeys(panel.addTrainer(), QString::fromLatin1(c.trainer));
    QTest::mouseClick(panel.addSave(), Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("SELECT ProcedureID, CertifiedDate, Certified, Comment, RenewalDate "
                                  "FROM tblTrainingDetail WHERE TrainingDetailID > 20")),
              QStringList{QString::fromLatin1(c.stored)});
}

// With no procedure highlighted the renewal date stays an empty mask; Lonely Course gives
// 03/15/2104, a hundred years after the typed date, before Forklift is chosen.
INSTANTIATE_TEST_SUITE_P(Orders, AddFrameKeepsTyping, ::testing::Values(
    TypedFirstCase{"BeforeAnyProcedure", nullptr, "__/__/____", "Fire Safety", "03/15/2005", "Baker, Bob",
                   "P1|2004-03-15|0|typed first|2005-03-15"},
    TypedFirstCase{"AfterAProcedureWithoutTrainers", "Lonely Course", "03/15/2104", "Forklift", "03/15/2006", "Zed, Zoe Q",
                   "P2|2004-03-15|0|typed first|2006-03-15"}),
    testsupport::CaseName());

// Drives the group training panel: a procedure, a trainer, employees moved into the group and a
// save read back from the file.
class GroupPerson : public SeededPanelFixture<GroupTrain> {
protected:
    void open()
    {
        // Loaded without the permission argument the employee fixture passes.
        load();
        ASSERT_TRUE(testing_support::showForClicks(&panel));
    }
    void clickProcedure(const QString &title)
    {
        // Group list entries also carry a trailing blank after the title.
        const auto found = panel.procedureList()->findItems(title + QLatin1Char(' '), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << title.toStdString();
        testing_support::clickRow(panel.procedureList(), panel.procedureList()->row(found.first()));
    }
    // Clicks the employees listed under these texts (Ctrl for the later
    // ones) and presses ">".
    void moveIn(const QStringList &names)
    {
        // The first matching employee is clicked plainly and the later ones with Ctrl so the
        // selection grows; matching uses the trimmed text of each row.
        keyed::ListView *list = panel.employeeList();
        // Starts with no modifier keys.
        Qt::KeyboardModifiers keys;
        for (int i = 0; i < list->count(); ++i) {
            if (!names.contains(list->text(i).trimmed())) continue;
            testing_support::clickRow(list, i, keys);
            keys = Qt::ControlModifier;
        }
        QTest::mouseClick(panel.addEmployee(), Qt::LeftButton);
    }
    void typeComment(const QString &text)
    {
        panel.comment()->setFocus();
        // Ctrl+A selects the whole comment so the new text replaces it; an empty text is entered
        // by pressing Delete on the selection.
        QTest::keyClick(panel.comment(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty()) QTest::keyClick(panel.comment(), Qt::Key_Delete);
        else QTest::keyClicks(panel.comment(), text);
    }
    QStringList stored()
    {
        // Group records are the rows with a GroupId, ordered by employee id so the comparison does
        // not depend on insert order.
        return rows(QStringLiteral("SELECT EmployeeID, Certified, Comment FROM tblTrainingDetail "
                                   "WHERE GroupId IS NOT NULL ORDER BY EmployeeID"));
    }
    QStringList gridComments() const
    {
        QStringList out;
        // Column 2 of each grid row holds the comment given to that employee.
        for (int r = 0; r < panel.grid()->rowCount(); ++r) out << panel.grid()->item(r, 2)->text();
        return out;
    }
};

struct GroupCommentCase {
    const char *name;
    // An empty text clears the comment.
    const char *before;         // comment typed before the moves
    const char *after;          // typed after them; null: none
    QStringList prompts;
    int answer;
    // An empty list means nothing may be stored.
    QStringList stored;         // EmployeeID|Certified|Comment
};

// A comment typed after employees were moved must reach the group, or Save must ask first.
class GroupComment : public GroupPerson, public ::testing::WithParamInterface<GroupCommentCase> {};

TEST_P(GroupComment, ACommentTypedAfterTheMovesReachesTheGroupOrSaveAsks)
{
    const GroupCommentCase &c = GetParam();
    open();
    clickProcedure(QStringLiteral("Forklift"));
    pickByKeys(panel.trainer(), QStringLiteral("Zed, Zoe Q"));
    typeComment(QString::fromLatin1(c.before));
    // Baker, Bob and Noneman, Ned N are E2 and E4 in the stored rows.
    moveIn({QStringLiteral("Baker, Bob"), QStringLiteral("Noneman, Ned N")});
    if (c.after) typeComment(QString::fromLatin1(c.after));
    seam.answer(c.answer);
    QTest::mouseClick(panel.saveButton(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), c.prompts);
    // Any box shown must carry the group panel's title.
    if (!c.prompts.isEmpty() && !seam.boxes.isEmpty()) {
        EXPECT_EQ(seam.boxes[0].title, QStringLiteral("Group Training"));
    }
    EXPECT_EQ(stored(), c.stored);
    // With nothing stored, the grid rows keep the comment from before the moves and the comment
    // box keeps what was typed after them.
    if (c.stored.isEmpty()) {
        // Nothing lost: the group and the comment wait on screen.
        EXPECT_TRUE(panel.getChanged());
        EXPECT_EQ(gridComments(), (QStringList{QString::fromLatin1(c.before), QString::fromLatin1(c.before)}));
        EXPECT_EQ(panel.comment()->toPlainText(), QString::fromLatin1(c.after));
    } else {
        // A stored group leaves nothing unsaved.
        EXPECT_FALSE(panel.getChanged());
    }
}

const QString kCommentQuestion = QStringLiteral(
    "The Comment was changed after employees were moved into the group. "
    "Give the new comment to every employee in the group?");

// A comment typed before the moves is stored without a question; one typed or changed after them
// is asked about, Yes stores it for both employees, No stores nothing.
INSTANTIATE_TEST_SUITE_P(Orders, GroupComment, ::testing::Values(
    GroupCommentCase{"TypedBeforeTheMoves", "Room 2", nullptr, {}, platform::vbYes,
                     {"E2|1|Room 2", "E4|1|Room 2"}},
    GroupCommentCase{"TypedAfterYes", "", "Room 2", {kCommentQuestion}, platform::vbYes,
                     {"E2|1|Room 2", "E4|1|Room 2"}},
    GroupCommentCase{"ChangedAfterYes", "Room 1", "Room 2", {kCommentQuestion}, platform::vbYes,
                     {"E2|1|Room 2", "E4|1|Room 2"}},
    GroupCommentCase{"TypedAfterNo", "", "Room 2", {kCommentQuestion}, platform::vbNo, {}}),
    testsupport::CaseName());

// Qualified as the comment: chosen before the moves it goes with them;
// changed afterwards, Save asks whether every employee of the group gets
// it. Yes gives it to all; No saves nothing and keeps the group and the
// choice on screen. (It used to be ignored: the rows were stored Certified 1.)
struct GroupQualifiedCase {
    const char *name;
    const char *before;        // Qualified picked before the moves
    // Qualified entries picked after the moves, in this order.
    QStringList after;         // picked after them, in this order
    const char *comment;       // typed after them; null: none
    QStringList prompts;
    // The answers the seam gives to Save's boxes, in order.
    QList<int> answers;
    QStringList stored;        // EmployeeID|Certified|Comment
    // The Qualified text every grid row must show when nothing is stored.
    const char *grid;          // Qualified of the grid rows afterwards
};

// A Qualified choice changed after employees were moved must reach the group, or Save must ask
// first.
class GroupQualified : public GroupPerson, public ::testing::WithParamInterface<GroupQualifiedCase> {};

TEST_P(GroupQualified, QualifiedChangedAfterTheMovesReachesTheGroupOrSaveAsks)
{
    const GroupQualifiedCase &c = GetParam();
    open();
    clickProcedure(QStringLiteral("Forklift"));
    pickByKeys(panel.trainer(), QStringLiteral("Zed, Zoe Q"));
    pickByKeys(panel.qualified(), QString::fromLatin1(c.before));
    typeComment(QStringLiteral("Room 1"));
    moveIn({QStringLiteral("Baker, Bob"), QStringLiteral("Noneman, Ned N")});
    // Each entry is picked in turn, so a list of two can change the choice and return it.
    for (const QString &q : c.after) pickByKeys(panel.qualified(), q);
    if (c.comment) typeComment(QString::fromLatin1(c.comment));
    // Answers are queued in the order of the boxes: the Qualified question comes before the
    // comment's.
    for (int a : c.answers) seam.answer(a);
    QTest::mouseClick(panel.saveButton(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), c.prompts);
    for (const auto &box : seam.boxes) EXPECT_EQ(box.title, QStringLiteral("Group Training"));
    EXPECT_EQ(stored(), c.stored);
    // Unsaved changes remain exactly when nothing was stored.
    EXPECT_EQ(panel.getChanged(), c.stored.isEmpty());
    if (c.stored.isEmpty()) {
        // Nothing lost: the group and the choice wait on screen.
        for (int r = 0; r < panel.grid()->rowCount(); ++r)
            EXPECT_EQ(panel.grid()->item(r, 1)->text(), QString::fromLatin1(c.grid));
        // The combo keeps the last choice made after the moves.
        EXPECT_EQ(panel.qualified()->currentText(), c.after.value(c.after.size() - 1));
    }
}

const QString kQualifiedQuestion = QStringLiteral(
    "Qualified was changed after employees were moved into the group. "
    "Give the new Qualified choice to every employee in the group?");
const QString kCommentAsked = QStringLiteral(
    "The Comment was changed after employees were moved into the group. "
    "Give the new comment to every employee in the group?");

// ChangedAndBackAgain returns to the choice made before the moves, so no question is asked; in
// WithTheCommentThenNo the Yes to Qualified already gave "No" to the grid rows, though the No to
// the comment stored nothing.
INSTANTIATE_TEST_SUITE_P(Orders, GroupQualified, ::testing::Values(
    GroupQualifiedCase{"ChosenBeforeTheMoves", "No", {}, nullptr, {}, {}, {"E2|0|Room 1", "E4|0|Room 1"}, ""},
    GroupQualifiedCase{"NoAfterTheMovesYes", "Yes", {"No"}, nullptr, {kQualifiedQuestion}, {platform::vbYes},
                       {"E2|0|Room 1", "E4|0|Room 1"}, ""},
    GroupQualifiedCase{"YesAfterTheMovesYes", "No", {"Yes"}, nullptr, {kQualifiedQuestion}, {platform::vbYes},
                       {"E2|1|Room 1", "E4|1|Room 1"}, ""},
    GroupQualifiedCase{"NoAfterTheMovesNo", "Yes", {"No"}, nullptr, {kQualifiedQuestion}, {platform::vbNo}, {}, "Yes"},
    GroupQualifiedCase{"ChangedAndBackAgain", "Yes", {"No", "Yes"}, nullptr, {}, {}, {"E2|1|Room 1", "E4|1|Room 1"}, ""},
    GroupQualifiedCase{"WithTheCommentBothYes", "Yes", {"No"}, "Room 2", {kQualifiedQuestion, kCommentAsked},
                       {platform::vbYes, platform::vbYes}, {"E2|0|Room 2", "E4|0|Room 2"}, ""},
    GroupQualifiedCase{"WithTheCommentThenNo", "Yes", {"No"}, "Room 2", {kQualifiedQuestion, kCommentAsked},
                       {platform::vbYes, platform::vbNo}, {}, "No"}),
    testsupport::CaseName());

// Procedure type codes stored in another case or with blanks ("i" for I; the
// type column compares without regard to case): the type's description
// shows, its trainers are offered and no box says the code, in the record
// shown, in Add Procedure and in By Group.
struct StoredTypeCase {
    const char *name;
    const char *procedure;   // id
    const char *title;
    // The code written into ProcedureType, case and blanks as given.
    const char *code;        // as stored
    const char *type;        // the description shown
    // Trainer names, trimmed, that Add Procedure offers for the procedure.
    QStringList byEmployee;  // trainers Add Procedure offers
    QStringList byGroup;     // trainers By Group offers
    // Key of a record of E1 for the procedure, shown first when present.
    const char *record;      // a record of E1 for the procedure ("_1"), null: none
    const char *trainer;     // its trainer's name shown
};

// Shared by the employee and group suites, so both panels are checked against the same codes.
const StoredTypeCase kStoredTypes[] = {
    {"InternalAsListed", "P1", "Fire Safety", "I", "Internal", {"Baker, Bob", "Zed, Zoe Q"}, {"Baker, Bob"}, "_1",
     "Baker, Bob"},
    {"InternalLowerCase", "P1", "Fire Safety", "i", "Internal", {"Baker, Bob", "Zed, Zoe Q"}, {"Baker, Bob"}, "_1",
     "Baker, Bob"},
    {"InternalWithBlanks", "P1", "Fire Safety", " I ", "Internal", {"Baker, Bob", "Zed, Zoe Q"}, {"Baker, Bob"}, "_1",
     "Baker, Bob"},
    {"ExternalLowerCase", "P2", "Forklift", "e", "External", {"Zed, Zoe Q"}, {"Zed, Zoe Q"}, "_4", "Zed, Zoe Q"},
    {"VideoWithABlank", "P3", "O'Brien's Video", "v ", "Video", {"Safety Video", "Old Course"},
     {"Safety Video", "Old Course"}, nullptr, nullptr},
    {"ComputerLowerCase", "P3", "O'Brien's Video", "o", "Computer", {"Safety Video", "Old Course"},
     {"Safety Video", "Old Course"}, nullptr, nullptr},
};

QStringList offered(const QComboBox *box)
{
    QStringList out;
    // Texts are trimmed, since combo entries may carry blanks.
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i).trimmed();
    return out;
}

// A procedure's stored type code must show its description and its trainers in the employee panel.
class EmployeeStoredTypes : public EmpTrainPerson, public ::testing::WithParamInterface<StoredTypeCase> {};

TEST_P(EmployeeStoredTypes, ShowTheirTypeAndOfferTheirTrainers)
{
    const StoredTypeCase &c = GetParam();
    // The case's code replaces the seeded type of the procedure before the panel opens.
    exec(QStringLiteral("UPDATE tblProcedure SET ProcedureType = ? WHERE ProcedureID = ?"),
         {QString::fromLatin1(c.code), QString::fromLatin1(c.procedure)});
    open();
    // Only cases with a record of E1 check the record frame.
    if (c.record) {
        clickNode(QStringLiteral("xE1"), QString::fromLatin1(c.record));
        EXPECT_EQ(panel.infoType()->text(), QString::fromLatin1(c.type));
        EXPECT_EQ(panel.infoTrainer()->text(), QString::fromLatin1(c.trainer));
    }
    // Baker, Bob is shown and boxes cleared, so only boxes from Add Procedure and the choice are
    // counted.
    clickNode(QStringLiteral("xE2"), QStringLiteral("xE2"));
    seam.clear();
    QTest::mouseClick(panel.addProcedureButton(), Qt::LeftButton);
    clickProcedure(QString::fromLatin1(c.title));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(panel.addType()->text(), QString::fromLatin1(c.type));
    // The trainers offered depend on the type: Internal and External differ for their procedures,
    // as the table shows.
    EXPECT_EQ(offered(panel.addTrainer()), c.byEmployee);
}

INSTANTIATE_TEST_SUITE_P(Codes, EmployeeStoredTypes, ::testing::ValuesIn(kStoredTypes), testsupport::CaseName());

// The same stored type codes checked in the group panel.
class GroupStoredTypes : public GroupPerson, public ::testing::WithParamInterface<StoredTypeCase> {};

TEST_P(GroupStoredTypes, ShowTheirTypeAndOfferTheirTrainers)
{
    const StoredTypeCase &c = GetParam();
    exec(QStringLiteral("UPDATE tblProcedure SET ProcedureType = ? WHERE ProcedureID = ?"),
         {QString::fromLatin1(c.code), QString::fromLatin1(c.procedure)});
    open();
    seam.clear();
    clickProcedure(QString::fromLatin1(c.title));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(panel.trainingType()->text(), QString::fromLatin1(c.type));
    EXPECT_EQ(offered(panel.trainer()), c.byGroup);
    // The panel's procedure id is the one chosen.
    EXPECT_EQ(panel.procedureId(), QString::fromLatin1(c.procedure));
}

INSTANTIATE_TEST_SUITE_P(Codes, GroupStoredTypes, ::testing::ValuesIn(kStoredTypes), testsupport::CaseName());

struct GroupTypedCase {
    const char *name;
    const char *first, *second;   // procedures chosen before and after typing
    const char *trainer;          // the trainer shown for the second
    // The renewal date the panel reports for the second procedure.
    const char *renewal;          // the renewal date written for it
};

// Choosing another procedure in the group panel must keep what was typed.
class GroupKeepsTyping : public GroupPerson, public ::testing::WithParamInterface<GroupTypedCase> {};

TEST_P(GroupKeepsTyping, ChoosingAnotherProcedureKeepsDateCommentAndAnOfferedTrainer)
{
    const GroupTypedCase &c = GetParam();
    open();
    clickProcedure(QString::fromLatin1(c.first));
    // Zed, Zoe Q is picked for the first procedure, then the date, Qualified and comment are
    // entered.
    pickByKeys(panel.trainer(), QStringLiteral("Zed, Zoe Q"));
    typeDate(panel.dateQualified(), QStringLiteral("03152004"));
    pickByKeys(panel.qualified(), QStringLiteral("No"));
    typeComment(QStringLiteral("typed"));
    seam.clear();
    // The second procedure is chosen after all the typing; no box may appear.
    clickProcedure(QString::fromLatin1(c.second));
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(panel.dateQualified()->text(), QStringLiteral("03/15/2004"));
    EXPECT_EQ(panel.comment()->toPlainText(), QStringLiteral("typed"));
    EXPECT_EQ(panel.qualified()->currentText(), QStringLiteral("No"));
    // The trainer stays when the second procedure also offers it, and is blank when it does not.
    EXPECT_EQ(panel.trainer()->currentText().trimmed(), QString::fromLatin1(c.trainer));
    EXPECT_EQ(panel.renewalDate(), QString::fromLatin1(c.renewal));
}

// Odd Period leaves the renewal date an empty mask; Fire Safety gives 03/15/2005, a year after the
// typed 03/15/2004, and does not offer Zed, Zoe Q.
INSTANTIATE_TEST_SUITE_P(Procedures, GroupKeepsTyping, ::testing::Values(
    GroupTypedCase{"TrainerStillOffered", "Forklift", "Odd Period", "Zed, Zoe Q", "__/__/____"},
    GroupTypedCase{"TrainerNotOffered", "Forklift", "Fire Safety", "", "03/15/2005"}),
    testsupport::CaseName());

} // namespace

#include "test_trainingentries.moc"
