// Two users on one file: a save writes only what its user changed, keeps what
// another user changed meanwhile, and refuses (saying so, the edits still on
// screen) when what it writes was changed or removed since it was read.
// One table of save paths, each driven through its real container with
// clicks and keys while a second connection plays the other user.
//
// A save path is one row of kPaths: how to reach the record and make the
// user's change, and the SQL of the other user's three moves.
#include "kit/boundwrite.h"
#include "kit/keyedlist.h"
#include "kit/progids.h"
#include "platform/registry.h"
#include "tests/integration/recordpaths.h"
#include "tests/support/clicks.h"
#include "tests/support/openasshell.h"
#include "tests/support/otherprogram.h"
#include "tests/support/scriptedseam.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// One save path. The leading initializers of each kPaths row (name, module, tabs, panel, seed)
// fill the PathStart base, and the rest fill the fields below. mine and theirsCheck are read by
// this test's connection. theirs, clash and removal are run by the other user's connection,
// exactly one of them per test.
struct SavePath : e2e::PathStart {
    // Picks the record, opens it for editing and makes the user's change,
    // with clicks and keys.
    std::function<void(QWidget *panel)> edit;
    // The user's change as the screen shows it, and as it was made.
    std::function<QString(QWidget *panel)> shown;
    // The value shown must equal this after the edit. It is checked before the other user moves,
    // and again after a refused save.
    const char *typed;
    const char *save;      // the Save button's object name
    const char *mine;      // SELECT of what the user's change stores, read back
    // Compared as text and may differ from typed. For example, "01/02/2020" typed is stored as
    // "2020-01-02", and "[Read-Write]" shown is stored as "2".
    const char *stored;    // ... after the save
    const char *theirs;    // the other user's change to something this user left alone
    const char *theirsCheck;   // SELECT of it: `theirsValue` after the save
    // What theirsCheck must read after this user's save, which shows that the save did not write
    // the old value back.
    const char *theirsValue;
    const char *clash;     // the other user's change to what this user changes
    const char *removal;   // the other user's removal of the record
    const char *asks = nullptr;   // the question Save asks first (answered Yes), if any
};

// Prints a path by its name in gtest messages.
void PrintTo(const SavePath &p, std::ostream *os) { *os << p.name; }

// The other user's move while this user edits.
enum class Move { ChangesSomethingElse, ChangesTheSameThing, RemovesTheRecord };
// Indexed by the Move value, so its order must match the enum's.
const char *const kMoves[] = {"TheyChangeSomethingElse", "TheyChangeTheSameThing", "TheyRemoveTheRecord"};
void PrintTo(Move m, std::ostream *os) { *os << kMoves[static_cast<int>(m)]; }

using e2e::button;
using e2e::retype;
using e2e::textOf;
using e2e::view;

// The usual record panel: click the record in the list (no list: the panel
// shows its one record), Edit, retype one box.
std::function<void(QWidget *)> typeInto(const char *list, const char *key, const char *edit, const char *box,
                                        const char *text)
{
    // Composes the pick step from recordpaths.h (list, key, Edit button) with a retype of box.
    // With an empty list name, the panel's one record is used.
    return e2e::thenRetype(e2e::pickInList(list, key, edit), box, text);
}

// A trainer panel: click the node of the key (with a child text, the
// qualification of that title under it), Edit, retype one box.
std::function<void(QWidget *)> treeInto(const char *key, const char *child, const char *edit, const char *box,
                                        const char *text)
{
    return e2e::thenRetype(e2e::pickInTree(key, child, edit), box, text);
}

// A record of the training tree: its node clicked (the employee's node
// opened first), Edit answered Yes, one box retyped.
std::function<void(QWidget *)> typeIntoRecord(const char *employeeKey, const char *recordKey, const char *box,
                                              const char *text)
{
    return e2e::thenRetype(e2e::pickTrainingRecord(employeeKey, recordKey), box, text);
}

// Reads the box back as the screen shows it. The lambda keeps only the pointer, and every call in
// kPaths passes a string literal.
std::function<QString(QWidget *)> boxText(const char *box)
{
    return [=](QWidget *panel) { return textOf(panel, box); };
}

// A trainer company with an external trainer and a qualification, a video and
// a computer course of a supplier, and an employee who trains.
const char *const kTrainerSeed =
    "INSERT INTO tblTrainerCompany (CompanyId, CompanyName, City) VALUES (1, 'Acme Training', 'Leeds'), "
    "(2, 'Beta Media', NULL);"
    "INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, TrainerTitle, Inactive) "
    "VALUES ('ext_1', 1, 'John', 'Smith', 'Instructor', 0);"
    "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
    "VALUES ('P1', 'Forklift', 'E', 12, 0);"
    "INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate, ExpDate) "
    "VALUES ('ext_1', 'P1', 'Certified', '2004-01-31', '2005-01-31');"
    "INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, ProductURL, Contact, RunTime, "
    "Inactive) VALUES ('Vid_1', 'Video', 2, 'Safety Film', '', 'Kim', '01:00', 0), "
    "('Com_1', 'Computer', 2, 'Excel Basics', 'http://excel.test', 'Kim', '02:00', 0);"
    "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0);"
    "INSERT INTO tblEmployeePublic (EmployeeID, FirstName, LastName, JobTitleID, Inactive) "
    "VALUES ('E1', 'Ann', 'Lee', 'J1', 0);"
    "INSERT INTO tblTrainersInternal (TrainerID, Inactive, ActiveFromDate) VALUES ('E1', 0, '2004-01-31')";

// User maintenance: click the user, double-click the screen's permission.
std::function<void(QWidget *)> rightOf(const char *user, const char *screen)
{
    // Both pointers are captured by value, and each is a literal of kPaths. An ASSERT or FAIL here
    // ends only this lambda, which the test wraps in ASSERT_NO_FATAL_FAILURE.
    return [=](QWidget *panel) {
        ASSERT_TRUE(testing_support::clickKey(view(panel, "UsernameList"), QString::fromLatin1(user)));
        auto *grid = panel->findChild<QTableWidget *>(QStringLiteral("AccessGrid"));
        ASSERT_TRUE(grid);
        // Rows are matched on the screen code in column 3, and the permission cell of the matching
        // row is column 1.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 3)->text() == QLatin1String(screen)) {
                grid->scrollToItem(grid->item(r, 1));
                const QPoint at = grid->visualItemRect(grid->item(r, 1)).center();
                // A click, then a double-click on the same point of the permission cell. The path
                // expects Access to go from the seeded 1 to 2, shown as "[Read-Write]".
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        // Reached only when no row names the screen.
        FAIL() << screen;
    };
}

// Job skills: click the job title, Edit, click the procedure among the others and "<".
std::function<void(QWidget *)> addSkill(const char *job, const char *procedure)
{
    return [=](QWidget *panel) {
        ASSERT_TRUE(testing_support::clickKey(view(panel, "JobTitleList"), QString::fromLatin1(job)));
        // The button named Save is clicked first, as Edit, before the procedure lists are used.
        QTest::mouseClick(button(panel, "Save"), Qt::LeftButton);
        // The procedure is picked among those not yet required and moved across with AddToList.
        ASSERT_TRUE(testing_support::clickKey(view(panel, "NotInList"), QString::fromLatin1(procedure)));
        QTest::mouseClick(button(panel, "AddToList"), Qt::LeftButton);
    };
}

// The procedure ids a list shows, in id order.
std::function<QString(QWidget *)> skillsOf(const char *list)
{
    return [=](QWidget *panel) {
        // A missing list gives an empty string. Items are read by their Qt::UserRole id, not by
        // their text.
        auto *l = panel->findChild<QListWidget *>(QString::fromLatin1(list));
        QStringList ids;
        for (int r = 0; l && r < l->count(); ++r) ids << l->item(r)->data(Qt::UserRole).toString();
        // Sorting makes the result independent of the list's order: items P3 then P1 give "P1 P3".
        ids.sort();
        return ids.join(QLatin1Char(' '));
    };
}

// A clerk with two rights besides dbo.
const char *const kClerkSeed =
    "INSERT INTO tblUsers (Username, Password) VALUES ('clerk', 'x');"
    "INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('clerk', 'QCOTDE', 1), ('clerk', 'QEMTEP', 1)";

// A job title requiring one of three active procedures.
const char *const kSkillsSeed =
    "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0);"
    "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
    "VALUES ('P1', 'Forklift', 'E', 12, 0), ('P2', 'Ladders', 'I', 0, 0), ('P3', 'Lockout', 'I', 0, 0);"
    "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('J1', 'P3')";

// Fifteen paths, each crossed with the three moves. In every row, theirs touches something the
// user's edit leaves alone, and clash writes what the user changes. removal deletes the record, or
// the user for UserRights, or the job title for JobRequirements. Company's seed is empty and its
// statements have no WHERE, so they act on every row of tblCompany. For JobRequirements, the clash
// inserts the same pair the user adds, and mine leaves P2 out so the other user's P2 does not
// disturb the user's "P1 P3".
const SavePath kPaths[] = {
    {"Department", progids::kCompany, {"Department"}, "Department1",
     "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive, ActiveFromDate) "
     "VALUES ('D1', 'Sales', 0, '2001-02-03'), ('D2', 'Accounting', 0, NULL)",
     typeInto("DeptList", "D1", "Save", "DepartmentName", "Retail"), boxText("DepartmentName"), "Retail", "Save",
     "SELECT DepartmentName FROM tblDepartment WHERE DepartmentID = 'D1'", "Retail",
     "UPDATE tblDepartment SET ActiveFromDate = '2019-05-06' WHERE DepartmentID = 'D1'",
     "SELECT ActiveFromDate FROM tblDepartment WHERE DepartmentID = 'D1'", "2019-05-06",
     "UPDATE tblDepartment SET DepartmentName = 'Sales West' WHERE DepartmentID = 'D1'",
     "DELETE FROM tblDepartment WHERE DepartmentID = 'D1'"},
    {"JobTitle", progids::kCompany, {"Job Titles"}, "JobTitle1",
     "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive, SalaryRange) VALUES ('J1', 'Clerk', 0, '10-20')",
     typeInto("JobTitleList", "J1", "Save", "JobTitle", "Senior Clerk"), boxText("JobTitle"), "Senior Clerk", "Save",
     "SELECT JobTitle FROM tblJobTitle WHERE JobTitleID = 'J1'", "Senior Clerk",
     "UPDATE tblJobTitle SET SalaryRange = '30-40' WHERE JobTitleID = 'J1'",
     "SELECT SalaryRange FROM tblJobTitle WHERE JobTitleID = 'J1'", "30-40",
     "UPDATE tblJobTitle SET JobTitle = 'Head Clerk' WHERE JobTitleID = 'J1'",
     "DELETE FROM tblJobTitle WHERE JobTitleID = 'J1'"},
    {"Procedure", progids::kProcedures, {"Procedures"}, "Procedures1",
     "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, DocumentNumber, "
     "CertificationDescription, Inactive) VALUES ('P1', 'Lockout', 'I', 12, 'DOC-1', 'Locks', 0)",
     typeInto("ProcedureList", "P1", "Save", "DocumentNumber", "DOC-2"), boxText("DocumentNumber"), "DOC-2", "Save",
     "SELECT DocumentNumber FROM tblProcedure WHERE ProcedureID = 'P1'", "DOC-2",
     "UPDATE tblProcedure SET CertificationDescription = 'Locks and tags' WHERE ProcedureID = 'P1'",
     "SELECT CertificationDescription FROM tblProcedure WHERE ProcedureID = 'P1'", "Locks and tags",
     "UPDATE tblProcedure SET DocumentNumber = 'DOC-9' WHERE ProcedureID = 'P1'",
     "DELETE FROM tblProcedure WHERE ProcedureID = 'P1'"},
    {"EmployeePublic", progids::kEmployees, {"Employee Public"}, "Employee1", e2e::kEmployeeSeed,
     typeInto("EmpList", "E1", "Save", "Email", "ann@new.test"), boxText("Email"), "ann@new.test", "Save",
     "SELECT Email FROM tblEmployeePublic WHERE EmployeeID = 'E1'", "ann@new.test",
     "UPDATE tblEmployeePublic SET WorkPhone = '555-0199' WHERE EmployeeID = 'E1'",
     "SELECT WorkPhone FROM tblEmployeePublic WHERE EmployeeID = 'E1'", "555-0199",
     "UPDATE tblEmployeePublic SET Email = 'ann@other.test' WHERE EmployeeID = 'E1'",
     "DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E1'"},
    {"EmployeePrivate", progids::kEmployees, {"Employee Private"}, "EmplPriv1", e2e::kEmployeeSeed,
     typeInto("", "", "Save", "City", "York"), boxText("City"), "York", "Save",
     "SELECT City FROM tblEmployeePrivate WHERE EmployeeId = 'E1'", "York",
     "UPDATE tblEmployeePrivate SET HomePhone = '555-0123' WHERE EmployeeId = 'E1'",
     "SELECT HomePhone FROM tblEmployeePrivate WHERE EmployeeId = 'E1'", "555-0123",
     "UPDATE tblEmployeePrivate SET City = 'Hull' WHERE EmployeeId = 'E1'",
     "DELETE FROM tblEmployeePrivate WHERE EmployeeId = 'E1'"},
    {"Company", progids::kCompany, {"Company"}, "Company1", "",
     typeInto("", "", "Save", "City", "Leeds"), boxText("City"), "Leeds", "Save",
     "SELECT City FROM tblCompany", "Leeds",
     "UPDATE tblCompany SET Phone = '555-0100'", "SELECT Phone FROM tblCompany", "555-0100",
     "UPDATE tblCompany SET City = 'Derby'", "DELETE FROM tblCompany"},
    {"UserRights", progids::kUsers, {"User Maintenance"}, "UserMaint1", kClerkSeed, rightOf("clerk", "QCOTDE"),
     e2e::rightShown("QCOTDE"), "[Read-Write]", "Save",
     "SELECT Access FROM tblUserAccess WHERE Username = 'clerk' AND Screen = 'QCOTDE'", "2",
     "UPDATE tblUserAccess SET Access = 0 WHERE Username = 'clerk' AND Screen = 'QEMTEP'",
     "SELECT Access FROM tblUserAccess WHERE Username = 'clerk' AND Screen = 'QEMTEP'", "0",
     "UPDATE tblUserAccess SET Access = 0 WHERE Username = 'clerk' AND Screen = 'QCOTDE'",
     "DELETE FROM tblUsers WHERE Username = 'clerk'"},
    {"JobRequirements", progids::kProcedures, {"Job Title Skills"}, "JobSkills1", kSkillsSeed,
     addSkill("J1", "P1"), skillsOf("InList"), "P1 P3", "Save",
     "SELECT group_concat(ProcedureID, ' ') FROM (SELECT ProcedureID FROM tblJobRequirements "
     "WHERE JobTitleID = 'J1' AND ProcedureID <> 'P2' ORDER BY ProcedureID)", "P1 P3",
     "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('J1', 'P2')",
     "SELECT count(*) FROM tblJobRequirements WHERE JobTitleID = 'J1' AND ProcedureID = 'P2'", "1",
     "INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('J1', 'P1')",
     "DELETE FROM tblJobTitle WHERE JobTitleID = 'J1'"},
    {"TrainerCompany", progids::kTraining, {"Trainers", "External"}, "ExtTrainers1", kTrainerSeed,
     treeInto("c1", "", "Save", "City", "Oslo"), boxText("City"), "Oslo", "Save",
     "SELECT City FROM tblTrainerCompany WHERE CompanyId = 1", "Oslo",
     "UPDATE tblTrainerCompany SET URL = 'www.acme.test' WHERE CompanyId = 1",
     "SELECT URL FROM tblTrainerCompany WHERE CompanyId = 1", "www.acme.test",
     "UPDATE tblTrainerCompany SET City = 'Bergen' WHERE CompanyId = 1",
     "DELETE FROM tblTrainerCompany WHERE CompanyId = 1"},
    {"ExternalTrainer", progids::kTraining, {"Trainers", "External"}, "ExtTrainers1", kTrainerSeed,
     treeInto("xext_1", "", "empSave", "EmpJobTitle", "Lead Instructor"), boxText("EmpJobTitle"), "Lead Instructor",
     "empSave", "SELECT TrainerTitle FROM tblTrainersExternal WHERE TrainerID = 'ext_1'", "Lead Instructor",
     "UPDATE tblTrainersExternal SET Email = 'john@acme.test' WHERE TrainerID = 'ext_1'",
     "SELECT Email FROM tblTrainersExternal WHERE TrainerID = 'ext_1'", "john@acme.test",
     "UPDATE tblTrainersExternal SET TrainerTitle = 'Assessor' WHERE TrainerID = 'ext_1'",
     "DELETE FROM tblTrainersExternal WHERE TrainerID = 'ext_1'"},
    {"ExternalQualification", progids::kTraining, {"Trainers", "External"}, "ExtTrainers1", kTrainerSeed,
     treeInto("xext_1", "Forklift", "ProcedureSave", "Qualified", "Advanced"), boxText("Qualified"), "Advanced",
     "ProcedureSave",
     "SELECT Qualification FROM tblTrainerQualifcation WHERE TrainerID = 'ext_1' AND ProcedureID = 'P1'", "Advanced",
     "UPDATE tblTrainerQualifcation SET QualDate = '2010-01-01' WHERE TrainerID = 'ext_1' AND ProcedureID = 'P1'",
     "SELECT QualDate FROM tblTrainerQualifcation WHERE TrainerID = 'ext_1' AND ProcedureID = 'P1'", "2010-01-01",
     "UPDATE tblTrainerQualifcation SET Qualification = 'Expert' WHERE TrainerID = 'ext_1' AND ProcedureID = 'P1'",
     "DELETE FROM tblTrainerQualifcation WHERE TrainerID = 'ext_1' AND ProcedureID = 'P1'"},
    {"InternalTrainer", progids::kTraining, {"Trainers", "Internal"}, "IntTrainers1", kTrainerSeed,
     treeInto("xE1", "", "empSave", "txtActiveFrom", "01/02/2020"), boxText("txtActiveFrom"), "01/02/2020", "empSave",
     "SELECT ActiveFromDate FROM tblTrainersInternal WHERE TrainerID = 'E1'", "2020-01-02",
     "UPDATE tblTrainersInternal SET Inactive = 1 WHERE TrainerID = 'E1'",
     "SELECT Inactive FROM tblTrainersInternal WHERE TrainerID = 'E1'", "1",
     "UPDATE tblTrainersInternal SET ActiveFromDate = '2015-05-05' WHERE TrainerID = 'E1'",
     "DELETE FROM tblTrainersInternal WHERE TrainerID = 'E1'"},
    {"VideoProduct", progids::kTraining, {"Trainers", "Video"}, "VideoTrainers", kTrainerSeed,
     treeInto("xVid_1", "", "empSave", "ContactName", "Pat"), boxText("ContactName"), "Pat", "empSave",
     "SELECT Contact FROM tblTrainersOther WHERE TrainerID = 'Vid_1'", "Pat",
     "UPDATE tblTrainersOther SET EMail = 'films@beta.test' WHERE TrainerID = 'Vid_1'",
     "SELECT EMail FROM tblTrainersOther WHERE TrainerID = 'Vid_1'", "films@beta.test",
     "UPDATE tblTrainersOther SET Contact = 'Lee' WHERE TrainerID = 'Vid_1'",
     "DELETE FROM tblTrainersOther WHERE TrainerID = 'Vid_1'"},
    {"ComputerProduct", progids::kTraining, {"Trainers", "Computer"}, "ComputerTrainers", kTrainerSeed,
     treeInto("xCom_1", "", "empSave", "ProductUrl", "http://courses.test"), boxText("ProductUrl"),
     "http://courses.test", "empSave", "SELECT ProductURL FROM tblTrainersOther WHERE TrainerID = 'Com_1'",
     "http://courses.test", "UPDATE tblTrainersOther SET RunTime = '03:00' WHERE TrainerID = 'Com_1'",
     "SELECT RunTime FROM tblTrainersOther WHERE TrainerID = 'Com_1'", "03:00",
     "UPDATE tblTrainersOther SET ProductURL = 'http://other.test' WHERE TrainerID = 'Com_1'",
     "DELETE FROM tblTrainersOther WHERE TrainerID = 'Com_1'"},
    {"TrainingRecord", progids::kTraining, {"Employee Training", "By Employee"}, "EmpTrain1",
     "INSERT INTO tblEmployeePublic (EmployeeID, LastName, FirstName, MiddleName, Inactive) "
     "VALUES ('E1', 'Adams', 'Ann', 'B', 0);"
     "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
     "VALUES ('P1', 'Forklift', 'E', 24, 0);"
     "INSERT INTO tblTrainingDetail (TrainingDetailID, ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
     "Certified, Comment, RenewalDate) VALUES (1, 'P1', 'E1', 'X1', '2004-05-01', 1, NULL, '2006-05-01')",
     typeIntoRecord("xE1", "_1", "InfoComment", "Refresher"), boxText("InfoComment"), "Refresher", "InfoSave",
     "SELECT Comment FROM tblTrainingDetail WHERE TrainingDetailID = 1", "Refresher",
     "UPDATE tblTrainingDetail SET Certified = 0 WHERE TrainingDetailID = 1",
     "SELECT Certified FROM tblTrainingDetail WHERE TrainingDetailID = 1", "0",
     "UPDATE tblTrainingDetail SET Comment = 'Theirs' WHERE TrainingDetailID = 1",
     "DELETE FROM tblTrainingDetail WHERE TrainingDetailID = 1",
     "You are about to save changes to this training record, are you sure?"},
};

// Each test gets one (SavePath, Move) pair.
class LostUpdates : public e2e::RecordPaths, public ::testing::WithParamInterface<std::tuple<SavePath, Move>> {
protected:
    // Asks the container, by the name getChanged, whether it holds unsaved edits.
    bool changed() { return platform::late::get(container.get(), "getChanged").toBool(); }
};

TEST_P(LostUpdates, TheSaveWritesOnlyItsChangeAndNeverOverAnotherUsers)
{
    const SavePath &p = std::get<0>(GetParam());
    const Move move = std::get<1>(GetParam());
    QWidget *panel = open(p);
    ASSERT_TRUE(panel) << p.panel;
    // The edit must complete without a fatal failure, show as typed, and be reported unsaved
    // before the other user moves. Otherwise a refused save could not be told apart from an edit
    // that never took.
    ASSERT_NO_FATAL_FAILURE(p.edit(panel));
    ASSERT_EQ(p.shown(panel), QString::fromLatin1(p.typed));
    ASSERT_TRUE(changed());

    // A second connection on the same database file plays the other user, and its write lands
    // between this user's edit and this user's save.
    testing_support::OtherProgram another(path);
    // The move picks which of the path's three statements the other user runs. A failed write
    // stops the test and prints the SQL.
    const char *sql = move == Move::ChangesSomethingElse ? p.theirs
                      : move == Move::ChangesTheSameThing ? p.clash
                                                          : p.removal;
    ASSERT_TRUE(another.write(QString::fromLatin1(sql))) << sql;
    // Every table name, in name order, listed after the other user's write.
    const QStringList everything = rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    // The dump of every table, joined. Comparing it before and after the save checks that a
    // refused save wrote nothing to any table, not only to the record's own.
    auto snapshot = [&] {
        QString all;
        for (const QString &table : everything) all += dump(table) + QLatin1Char('\n');
        return all;
    };
    const QString theirs = snapshot();
    seam.clear();
    QStringList asked;
    // The expected prompts start with the path's own question, answered Yes, when the path has
    // one.
    if (p.asks) {
        asked << QString::fromLatin1(p.asks);
        seam.answer(platform::vbYes);
    }
    QTest::mouseClick(button(panel, p.save), Qt::LeftButton);

    // A change to something else must not block the save. Only the path's own question is asked,
    // the user's value is stored, the other user's value survives, and nothing is left unsaved.
    if (move == Move::ChangesSomethingElse) {
        EXPECT_EQ(seam.prompts(), asked);
        EXPECT_EQ(value(QString::fromLatin1(p.mine)).toString(), QString::fromLatin1(p.stored));
        EXPECT_EQ(value(QString::fromLatin1(p.theirsCheck)).toString(), QString::fromLatin1(p.theirsValue))
            << "the other user's change is kept";
        EXPECT_FALSE(changed());
    } else {
        EXPECT_EQ(seam.prompts(), asked + QStringList{kit::changedElsewhereMessage()});
        EXPECT_EQ(snapshot(), theirs) << "nothing is written";
        EXPECT_TRUE(changed()) << "the edits are still unsaved";
        EXPECT_EQ(p.shown(panel), QString::fromLatin1(p.typed)) << "and on screen";
    }
}

// Joins the path name and the move name, for example Department_TheyChangeSomethingElse, which
// gtest shows as
// Paths/LostUpdates.TheSaveWritesOnlyItsChangeAndNeverOverAnotherUsers/Department_TheyChangeSomethingElse.
std::string caseName(const ::testing::TestParamInfo<std::tuple<SavePath, Move>> &info)
{
    return std::string(std::get<0>(info.param).name) + "_" + kMoves[static_cast<int>(std::get<1>(info.param))];
}

// Combine pairs every path with every move, giving 15 × 3 = 45 tests.
INSTANTIATE_TEST_SUITE_P(Paths, LostUpdates,
                         ::testing::Combine(::testing::ValuesIn(kPaths),
                                            ::testing::Values(Move::ChangesSomethingElse, Move::ChangesTheSameThing,
                                                              Move::RemovesTheRecord)),
                         caseName);

} // namespace
