// The employee container: the access pass over its two screens, the guard on
// the private tab, the private-data panel (money, birth date, insert then
// update) and how the shell drives the container by name.
#include "tests/support/otherprogram.h"
#include "tests/support/clicks.h"
#include "employeesfixture.h"
#include "tests/support/casename.h"

#include "kit/boundwrite.h"
#include "kit/keyedlist.h"
#include "kit/shared.h"
#include "panels/employees/employeepanel.h"
#include "panels/employees/employeetab.h"
#include "panels/employees/privatepanel.h"
#include "panels/employees/employeespanes.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "tests/support/openasshell.h"
#include "tests/support/paintlog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

using employees::EmployeeTab;

// Builds on EmployeesFixture, which provides conn, path, seam, noneId and the exec, value, rows,
// dump and employeeCell helpers used throughout; seam collects each message box shown and hands
// out queued answers.
class EmployeeTabTest : public EmployeesFixture {
protected:
    // User "ann" with these access values; -1: no row for the screen.
    void grant(int pub, int priv)
    {
        // Writes the test user's access rows for the two screen keys; they must exist before
        // open(), since the container reads them as the shell creates it.
        testing_support::addUser(*conn, "ann", "x", {{"QEMTEP", pub}, {"QEMTEV", priv}});
    }

    // Created and driven as the shell does it.
    std::unique_ptr<EmployeeTab> open(int pub = 2, int priv = 2)
    {
        // Grant first, then registration, then creation by the registered name, the same order the
        // shell follows.
        grant(pub, priv);
        registerEmployeesPanes();
        return testing_support::openAsShell<EmployeeTab>(QStringLiteral("stafflib.employeetab"), conn,
                                                         QStringLiteral("ann"));
    }

    // Opened as the shell does, shown, then the Private tab and its Edit
    // clicked as a user does; null (and the test failed) when a step did not take.
    std::unique_ptr<EmployeeTab> openPrivateForEdit()
    {
        // Full access on both screens, so Edit is available on the private page.
        auto t = open();
        // Mouse clicks need real geometry; the tab rectangles of a hidden bar would not take a
        // click.
        if (!testing_support::showForClicks(t.get())) {
            ADD_FAILURE() << "the tab could not be shown";
            return nullptr;
        }
        QTabBar *bar = t->tabs()->tabBar();
        // Clicking the tab rectangle, rather than setting the index, takes the same path as a
        // user's click.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        // A guard may refuse the switch and leave the public tab current.
        if (t->tabs()->currentIndex() != 1) {
            ADD_FAILURE() << "the Private tab did not open";
            return nullptr;
        }
        // In view mode the save button reads Edit; this first click unlocks the private fields for
        // typing.
        QTest::mouseClick(t->employeePrivate()->saveButton(), Qt::LeftButton);   // Edit
        return t;
    }

    // Looks a public field up by its key, such as "EmployeeId" or "FirstName".
    static QLineEdit *pub(EmployeeTab *t, const char *name)
    {
        return t->employee()->field(QString::fromLatin1(name));
    }
    // The same lookup on the private panel, for keys such as "City" or "CurrentSalary".
    static QLineEdit *priv(EmployeeTab *t, const char *name)
    {
        return t->employeePrivate()->field(QString::fromLatin1(name));
    }
    // A complete new employee with this id, not saved.
    static void typeNewEmployee(EmployeeTab *t, const char *id, bool complete = true)
    {
        // New empties the public panel; with complete false no department is picked, so saving
        // fails the first check with the department message.
        t->employee()->newButton()->click();
        if (complete) keyed::select(t->employee()->departmentList(), QStringLiteral("D1"));
        keyed::select(t->employee()->jobTitleList(), QStringLiteral("J1"));
        pub(t, "FirstName")->setText(QStringLiteral("Gus"));
        pub(t, "LastName")->setText(QStringLiteral("Hill"));
        pub(t, "EmployeeId")->setText(QString::fromLatin1(id));
    }
    // Reads one column of the stored private row for the given employee id, through the fixture.
    QString privateColumn(const char *col, const char *id)
    {
        return employeeCell("tblEmployeePrivate", col, id);
    }
};

// One access combination: the two stored values, which tabs should be enabled, the public panel's
// perms text, and whether the first employee was loaded.
struct AccessCase {
    const char *name;
    int pub, priv;            // -1: no row
    bool publicTab, privateTab;
    const char *publicAccess;
    bool loaded;
};

class EmployeeAccess : public EmployeeTabTest, public ::testing::WithParamInterface<AccessCase> {};

// Whatever the rights, the container opens on the public tab, and the public Save is enabled only
// when the perms text is "2".
TEST_P(EmployeeAccess, PrivateAccessAlwaysShowsThePublicData)
{
    const AccessCase &c = GetParam();
    auto t = open(c.pub, c.priv);
    EXPECT_EQ(t->tabs()->isTabEnabled(0), c.publicTab);
    EXPECT_EQ(t->tabs()->isTabEnabled(1), c.privateTab);
    EXPECT_EQ(t->employee()->perms(), QString::fromLatin1(c.publicAccess));
    EXPECT_EQ(t->tabs()->currentIndex(), 0);
    EXPECT_EQ(pub(t.get(), "EmployeeId")->text(), c.loaded ? QStringLiteral("E1") : QString());
    EXPECT_EQ(t->employee()->saveButton()->isEnabled(), QString::fromLatin1(c.publicAccess) == QLatin1String("2"));
}

// Private access alone lends read access ("1") to the public tab, even with no public row; only
// when neither screen allows anything are both tabs off and nothing loaded.
INSTANTIATE_TEST_SUITE_P(Values, EmployeeAccess, ::testing::Values(
    AccessCase{"Both", 2, 2, true, true, "2", true},
    AccessCase{"ReadPublicWritePrivate", 1, 2, true, true, "1", true},
    AccessCase{"OnlyPrivate", 0, 1, true, true, "1", true},
    AccessCase{"NoPublicRowOnlyPrivate", -1, 2, true, true, "1", true},
    AccessCase{"OnlyPublic", 2, 0, true, false, "2", true},
    AccessCase{"Neither", 0, -1, false, false, "0", false}),
    testsupport::CaseName());

// Opened while another program holds the file locked: the rights are
// unknown, not none, and the user is told; the next click reads them again,
// so New Employee comes on once the lock has ended, without opening again.
TEST_F(EmployeeTabTest, RightsReadWhileTheFileIsLockedComeOnAtTheNextClick)
{
    // The lock is taken before the container opens, so its first read of the rights meets the
    // lock.
    grant(2, 2);
    registerEmployeesPanes();
    testing_support::OtherProgram other(path);
    testing_support::OtherProgram::dontWait(*conn);
    // Without the lock in place the case would not test a locked file, so it must succeed.
    ASSERT_TRUE(other.lock());
    auto t = testing_support::openAsShell<EmployeeTab>(QStringLiteral("stafflib.employeetab"), conn,
                                                        QStringLiteral("ann"));
    ASSERT_TRUE(t);
    ASSERT_TRUE(testing_support::showForClicks(t.get()));
    // The expected prompt is built by the same helper from the database's error text, so the test
    // does not restate its wording.
    const QString told = kit::accessUnknownText(QStringLiteral("database is locked"));
    EXPECT_EQ(seam.prompts(), QStringList{told});
    // Unknown rights keep the public tab and New disabled until they have been read.
    EXPECT_FALSE(t->tabs()->isTabEnabled(0));
    EXPECT_FALSE(t->employee()->newButton()->isEnabled());

    // The lock ends and earlier prompts are cleared, so only what the next click shows is counted.
    other.release();
    seam.clear();
    QTabBar *bar = t->tabs()->tabBar();
    // Clicking the tab that is already current counts as the next click that reads the rights
    // again; processEvents lets any queued work finish before the checks.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(seam.prompts(), QStringList());
    EXPECT_TRUE(t->tabs()->isTabEnabled(0));
    EXPECT_TRUE(t->tabs()->isTabEnabled(1));
    EXPECT_EQ(t->tabs()->currentIndex(), 0);
    EXPECT_TRUE(t->employee()->newButton()->isEnabled());
}

TEST_F(EmployeeTabTest, PrivateTabShowsTheEmployeeShownPublicly)
{
    // The tab is switched without being shown; the private panel must follow the public selection.
    auto t = open();
    keyed::select(t->employee()->list(), QStringLiteral("E2"));
    t->tabs()->setCurrentIndex(1);
    EXPECT_EQ(t->tabs()->currentIndex(), 1);
    EXPECT_EQ(t->employeePrivate()->getEmployeeID(), QStringLiteral("E2"));
    EXPECT_EQ(t->employeePrivate()->employeeDisplay()->text(), QStringLiteral("Bob  lee"));
    // E2 has no private row, so the panel reports none and the salary box shows a zero amount in
    // currency form.
    EXPECT_FALSE(t->employeePrivate()->hasRow());
    EXPECT_EQ(priv(t.get(), "CurrentSalary")->text(), QStringLiteral("$0.00"));
    EXPECT_TRUE(seam.boxes.isEmpty());
}

// The private page is made on its first visit, for the employee shown then,
// and nothing of it before: opening the module does not wait for it.
TEST_F(EmployeeTabTest, PrivatePageIsMadeOnItsFirstVisit)
{
    // The row exists before the module opens, so the first visit has to read it.
    exec("INSERT INTO tblEmployeePrivate (EmployeeId, City, CurrentSalary) VALUES ('E2', 'Ash', 800)");
    auto t = open();
    ASSERT_TRUE(testing_support::showForClicks(t.get()));
    // No line edits on the private panel yet means none of its fields were built before they were
    // asked for.
    EXPECT_TRUE(t->employeePrivate()->findChildren<QLineEdit *>().isEmpty()) << "made before it was asked for";
    // The selection moves to E1 and then to E2 before the page exists; the page made later must
    // still show E2.
    ASSERT_TRUE(testing_support::clickKey(t->employee()->list(), QStringLiteral("E1")));
    ASSERT_TRUE(testing_support::clickKey(t->employee()->list(), QStringLiteral("E2")));

    QTabBar *bar = t->tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(t->tabs()->currentIndex(), 1);
    auto *p = t->employeePrivate();
    EXPECT_EQ(p->getEmployeeID(), QStringLiteral("E2"));
    EXPECT_EQ(p->employeeDisplay()->text(), QStringLiteral("Bob  lee"));
    QLineEdit *city = priv(t.get(), "City");
    ASSERT_TRUE(city);
    // In Qt a child widget added to a parent that is already visible stays hidden until it is
    // shown, which is what this line checks.
    EXPECT_TRUE(city->isVisible()) << "a field made while its page was on screen stayed hidden";
    EXPECT_TRUE(p->saveButton()->isVisible());
    EXPECT_EQ(city->text(), QStringLiteral("Ash"));
    // The stored 800 comes back with a dollar sign and two decimal places.
    EXPECT_EQ(priv(t.get(), "CurrentSalary")->text(), QStringLiteral("$800.00"));
    // Fields open read-only until Edit is clicked.
    EXPECT_TRUE(city->isReadOnly());
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
}

// The page made late keeps the access value that arrived before it.
struct LateAccessCase {
    const char *name;
    int pub, priv;
    bool canSave;
};

class LatePrivateAccess : public EmployeeTabTest, public ::testing::WithParamInterface<LateAccessCase> {};

TEST_P(LatePrivateAccess, FirstVisitHonoursTheAccessValue)
{
    const LateAccessCase &c = GetParam();
    // The page is made on this visit, after the access values were read at open.
    auto t = open(c.pub, c.priv);
    ASSERT_TRUE(testing_support::showForClicks(t.get()));
    QTabBar *bar = t->tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(t->tabs()->currentIndex(), 1);
    QPushButton *save = t->employeePrivate()->saveButton();
    EXPECT_EQ(save->isEnabled(), c.canSave);
    // A disabled button ignores the click, so without write access the fields stay read-only and
    // typing changes nothing.
    QTest::mouseClick(save, Qt::LeftButton);   // Edit, when allowed
    QLineEdit *city = priv(t.get(), "City");
    EXPECT_EQ(city->isReadOnly(), !c.canSave);
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("Elm"));
    // Only typing that actually reached an editable field counts as a change.
    EXPECT_EQ(t->getChanged(), c.canSave);
}

// Private access 1 means read-only whatever the public value; private access 2 allows saving even
// with public access 0.
INSTANTIATE_TEST_SUITE_P(Values, LatePrivateAccess, ::testing::Values(
    LateAccessCase{"Write", 2, 2, true},
    LateAccessCase{"ReadOnly", 2, 1, false},
    LateAccessCase{"OnlyPrivateToRead", 0, 1, false},
    LateAccessCase{"OnlyPrivateToWrite", 0, 2, true}),
    testsupport::CaseName());

// Edits on the page made late are asked about on every way out: the public
// tab, and the shell's question when another module or Exit is chosen.
struct LateLeaveCase {
    const char *name;
    // When true the test answers as the shell does, calling getChanged and SaveChanges by name.
    bool byShell;   // else the public tab, clicked
    int answer;
    const char *stored;
};

class LatePrivateLeave : public EmployeeTabTest, public ::testing::WithParamInterface<LateLeaveCase> {};

TEST_P(LatePrivateLeave, EditsAreAskedAbout)
{
    const LateLeaveCase &c = GetParam();
    auto t = open();
    ASSERT_TRUE(testing_support::showForClicks(t.get()));
    QTabBar *bar = t->tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(t->tabs()->currentIndex(), 1);
    QPushButton *save = t->employeePrivate()->saveButton();
    QTest::mouseClick(save, Qt::LeftButton);   // Edit
    QLineEdit *city = priv(t.get(), "City");
    city->setFocus();
    QTest::keyClicks(city, QStringLiteral("Elm"));
    // Edits are typed before leaving in either way, so there is something to be asked about.
    if (c.byShell) {
        // What the shell asks of the container before it replaces it.
        ASSERT_TRUE(platform::late::get(t.get(), "getChanged").toBool());
        // SaveChanges is called only for Yes; after No nothing has been stored and the container
        // still reports changes.
        if (c.answer == platform::vbYes) platform::late::call(t.get(), "SaveChanges");
        EXPECT_EQ(platform::late::get(t.get(), "getChanged").toBool(), c.answer != platform::vbYes);
    } else {
        // The answer is queued before the click that brings up the question.
        seam.answer(c.answer);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        EXPECT_EQ(seam.prompts(), QStringList{QStringLiteral("Update Changes?")});
        // Either answer lets the user leave to the public tab.
        EXPECT_EQ(t->tabs()->currentIndex(), 0);
    }
    // An empty string is expected when nothing was saved.
    EXPECT_EQ(privateColumn("City", "E1"), QString::fromLatin1(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Ways, LatePrivateLeave, ::testing::Values(
    LateLeaveCase{"PublicTabYes", false, platform::vbYes, "Elm"},
    LateLeaveCase{"PublicTabNo", false, platform::vbNo, ""},
    LateLeaveCase{"ShellSaves", true, platform::vbYes, "Elm"},
    LateLeaveCase{"ShellDiscards", true, platform::vbNo, ""}),
    testsupport::CaseName());

// Another record shown with the arrow key paints its fields, not the
// container's tabs and frame around them.
TEST_F(EmployeeTabTest, AnotherRecordPaintsOnlyWhatChanged)
{
    // The first row is selected and the paints that follow are let through before the log starts,
    // so only the arrow key's repaint is recorded.
    auto t = open();
    ASSERT_TRUE(testing_support::showForClicks(t.get()));
    testing_support::clickRow(t->employee()->list(), 0);
    QTest::qWait(50);
    const QString first = t->employee()->getEmployeeID();

    testing_support::PaintLog log;
    // The arrow key moves the list selection to the next record; the wait lets the repaint happen
    // before the log is read.
    QTest::keyClick(t->employee()->list(), Qt::Key_Down);
    QTest::qWait(50);
    EXPECT_NE(t->employee()->getEmployeeID(), first);
    EXPECT_TRUE(log.painted(pub(t.get(), "FirstName")));
    // The tab bar standing for the container's frame must not be repainted just because another
    // record is shown.
    EXPECT_FALSE(log.painted(t->tabs()->tabBar())) << "the whole container was painted again";
    EXPECT_TRUE(seam.boxes.isEmpty());
}

struct GuardCase {
    const char *name;
    const char *id;          // typed into the new employee
    bool complete;           // department chosen
    int answer;              // to "Update Changes?"; 0: not asked
    QStringList prompts;     // every box, in order
    int tab;                 // current tab afterwards
    const char *privateKey;  // employee the private panel holds
};

class PrivateGuard : public EmployeeTabTest, public ::testing::WithParamInterface<GuardCase> {};

// One way of trying to open the private tab on a new, unsaved employee.
TEST_P(PrivateGuard, NewEmployeeMustBeSavedFirst)
{
    const GuardCase &c = GetParam();
    auto t = open();
    // With an empty id and no department only New is clicked, leaving a blank record with nothing
    // typed.
    if (*c.id || c.complete)
        typeNewEmployee(t.get(), c.id, c.complete);
    else
        t->employee()->newButton()->click();
    // An answer is queued only in the rows where the question is expected.
    if (c.answer) seam.answer(c.answer);
    t->tabs()->setCurrentIndex(1);
    EXPECT_EQ(seam.prompts(), c.prompts);
    if (!seam.boxes.isEmpty()) {
        // Every box on this path carries the public panel's title.
        EXPECT_EQ(seam.boxes.first().title, QStringLiteral("New Employee"));
    }
    EXPECT_EQ(t->tabs()->currentIndex(), c.tab);
    EXPECT_EQ(t->employeePrivate()->getEmployeeID(), QString::fromLatin1(c.privateKey));
}

// Shown when the private tab stays shut; kUpdate is the question asked first when there are typed
// edits.
const QString kSaveFirst = QStringLiteral("You must save Public Information before entering Private Information.");
const QString kUpdate = QStringLiteral("Update Changes?");

// Only a Yes whose save passes every check opens the private tab, on the new employee; an id that
// belongs to E1 fails the uniqueness check, so the panel never holds E1's data for the new record.
INSTANTIATE_TEST_SUITE_P(Cases, PrivateGuard, ::testing::Values(
    GuardCase{"NoIdYet", "", false, 0, {kSaveFirst}, 0, ""},
    GuardCase{"AnswerNo", "E9", true, platform::vbNo, {kUpdate, kSaveFirst}, 0, ""},
    GuardCase{"YesSavesAndOpensTheNewEmployee", "E9", true, platform::vbYes, {kUpdate}, 1, "E9"},
    GuardCase{"YesWithAFailingCheckStays", "E9", false, platform::vbYes,
              {kUpdate, QStringLiteral("A department is required to store this Employee Record")}, 0, ""},
    GuardCase{"IdOfAnotherEmployeeNeverOpensTheirData", "E1", true, platform::vbYes,
              {kUpdate, QStringLiteral("A unique Employee ID is required to store this Employee Record")}, 0, ""}),
    testsupport::CaseName());

TEST_F(EmployeeTabTest, PrivateDataIsInsertedThenUpdated)
{
    auto t = open();
    t->tabs()->setCurrentIndex(1);
    auto *p = t->employeePrivate();
    // Locked while viewing, identity number and money included.
    EXPECT_TRUE(priv(t.get(), "txtSSAN")->isReadOnly());
    EXPECT_TRUE(priv(t.get(), "CurrentSalary")->isReadOnly());
    // Edit; E1 has no private row yet, so the next save has to insert one.
    p->saveButton()->click();
    priv(t.get(), "txtSSAN")->setText(QStringLiteral("123-45-6789"));
    priv(t.get(), "City")->setText(QStringLiteral("Oak's Town"));
    // Typed without zero padding; stored as 1970-02-03 and shown back as 02/03/1970.
    priv(t.get(), "BirthDate")->setText(QStringLiteral("2/3/1970"));
    // Group separators are accepted, and a value in parentheses is read as a negative amount,
    // which the line below stores as -20.
    priv(t.get(), "CurrentSalary")->setText(QStringLiteral("1,234.5"));
    priv(t.get(), "BillingRate")->setText(QStringLiteral("($20.00)"));
    p->notes()->setPlainText(QStringLiteral("two\nlines"));
    // This second click is Save; no box is expected.
    p->saveButton()->click();
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(privateColumn("SSAN", "E1"), QStringLiteral("123-45-6789"));
    EXPECT_EQ(privateColumn("City", "E1"), QStringLiteral("Oak's Town"));
    EXPECT_EQ(privateColumn("Birthdate", "E1"), QStringLiteral("1970-02-03"));
    EXPECT_EQ(value("SELECT CurrentSalary FROM tblEmployeePrivate WHERE EmployeeId = 'E1'").toDouble(), 1234.5);
    EXPECT_EQ(value("SELECT BillingRate FROM tblEmployeePrivate WHERE EmployeeId = 'E1'").toDouble(), -20.0);
    EXPECT_TRUE(p->hasRow());
    // What the box shows afterwards is formatted from the stored amount, not left as typed.
    EXPECT_EQ(priv(t.get(), "CurrentSalary")->text(), QStringLiteral("$1,234.50"));
    EXPECT_EQ(priv(t.get(), "BillingRate")->text(), QStringLiteral("($20.00)"));
    EXPECT_EQ(priv(t.get(), "BirthDate")->text(), QStringLiteral("02/03/1970"));

    // The next save updates the row; an empty money box is no amount.
    p->saveButton()->click();
    // Emptied money and date boxes are stored as NULL, not as zero or as an empty text.
    priv(t.get(), "CurrentSalary")->clear();
    priv(t.get(), "BirthDate")->clear();
    p->saveButton()->click();
    // A single row shows that the second save updated the row instead of inserting another.
    EXPECT_EQ(value("SELECT COUNT(*) FROM tblEmployeePrivate").toInt(), 1);
    EXPECT_TRUE(value("SELECT CurrentSalary FROM tblEmployeePrivate WHERE EmployeeId = 'E1'").isNull());
    EXPECT_TRUE(value("SELECT Birthdate FROM tblEmployeePrivate WHERE EmployeeId = 'E1'").isNull());
    EXPECT_EQ(priv(t.get(), "CurrentSalary")->text(), QStringLiteral("$0.00"));
}

// The limit is 14 digits before the decimal point, and 15 digits in all when there are cents.
const char *const kSalaryTooLarge =
    "Current Salary OverFlow.  The Current Salary may not have more than 14 digits before the decimal. The largest "
    "amount allowed is $99,999,999,999,999.00; an amount with cents may have 15 digits in all.\r\n\r\n"
    "Database not modified";

// One refused entry: the three texts typed and the one message with its box style.
struct PrivateRuleCase {
    const char *name;
    const char *birth, *salary, *billing;
    const char *message;
    int style;
};

class PrivateRules : public EmployeeTabTest, public ::testing::WithParamInterface<PrivateRuleCase> {};

TEST_P(PrivateRules, RefusedEntryKeepsTheStoredValues)
{
    const PrivateRuleCase &c = GetParam();
    // A stored row whose values every refused save must leave as they are.
    exec("INSERT INTO tblEmployeePrivate (EmployeeId, Birthdate, CurrentSalary, BillingRate) "
         "VALUES ('E1', '1970-02-03', 52000.5, 75)");
    auto t = open();
    t->tabs()->setCurrentIndex(1);
    // Snapshot of the whole table before the edit, compared after the refused save.
    const QString before = dump(QStringLiteral("tblEmployeePrivate"));
    auto *p = t->employeePrivate();
    p->saveButton()->click();
    priv(t.get(), "BirthDate")->setText(QString::fromLatin1(c.birth));
    priv(t.get(), "CurrentSalary")->setText(QString::fromLatin1(c.salary));
    priv(t.get(), "BillingRate")->setText(QString::fromLatin1(c.billing));
    p->saveButton()->click();
    ASSERT_EQ(seam.boxes.size(), 1);
    EXPECT_EQ(seam.boxes.first().prompt, QString::fromLatin1(c.message));
    EXPECT_EQ(seam.boxes.first().style, c.style);
    EXPECT_EQ(dump(QStringLiteral("tblEmployeePrivate")), before);
    // The refused entries stay in the boxes, so the panel still reports changes.
    EXPECT_TRUE(p->getChanged());
    // What was refused stays as typed; the next save refuses it again and writes nothing.
    p->saveButton()->click();
    EXPECT_EQ(seam.boxes.size(), 2);
    const char *kept = "SELECT Birthdate || '|' || CurrentSalary || '|' || BillingRate FROM tblEmployeePrivate";
    EXPECT_EQ(value(kept).toString(), QStringLiteral("1970-02-03|52000.5|75"));
}

// Birth date is judged before the amounts and salary before billing rate, so only the first bad
// field is reported; 15 whole digits, or more than 15 digits with cents, overflow, while exponent
// notation and a comma used as the decimal point are not currency format at all.
INSTANTIATE_TEST_SUITE_P(Cases, PrivateRules, ::testing::Values(
    PrivateRuleCase{"BirthDateFirst", "13/45/1970", "abc", "abc",
                    "Birthdate is invalid.  Enter a valid date using the MM/DD/YYYY format.", platform::vbInformation},
    PrivateRuleCase{"SalaryNotAnAmount", "02/03/1970", "abc", "xyz",
                    "The Current Salary must have currency format ($#,##0.00). \r\n\r\nDatabase not modified",
                    platform::vbInformation},
    PrivateRuleCase{"SalaryOverflow", "02/03/1970", "1234567890123456", "$75.00", kSalaryTooLarge,
                    platform::vbExclamation},
    // Fifteen digits fit the amount type but not the column: it would come
    // back as something the box cannot show.
    PrivateRuleCase{"SalaryFifteenDigits", "02/03/1970", "922,337,203,685,477.58", "$75.00", kSalaryTooLarge,
                    platform::vbExclamation},
    PrivateRuleCase{"SalaryFifteenWholeDigits", "02/03/1970", "123456789012345", "$75.00", kSalaryTooLarge,
                    platform::vbExclamation},
    PrivateRuleCase{"SalaryCentsBeyondFifteenDigits", "02/03/1970", "99,999,999,999,999.99", "$75.00",
                    kSalaryTooLarge, platform::vbExclamation},
    PrivateRuleCase{"SalaryExponent", "02/03/1970", "1e308", "$75.00",
                    "The Current Salary must have currency format ($#,##0.00). \r\n\r\nDatabase not modified",
                    platform::vbInformation},
    PrivateRuleCase{"SalaryCommaDecimal", "02/03/1970", "12,34", "$75.00",
                    "The Current Salary must have currency format ($#,##0.00). \r\n\r\nDatabase not modified",
                    platform::vbInformation},
    PrivateRuleCase{"BillingRateOverflow", "02/03/1970", "$52,000.50", "-123456789012345",
                    "Billing Rate OverFlow.  The Billing Rate may not have more than 14 digits before the decimal. "
                    "The largest amount allowed is $99,999,999,999,999.00; an amount with cents may have 15 digits "
                    "in all.\r\n\r\nDatabase not modified",
                    platform::vbExclamation},
    PrivateRuleCase{"BillingRateNotAnAmount", "02/03/1970", "$52,000.50", "12x",
                    "The Billing Rate must have currency format ($#,##0.00). \r\n\r\nDatabase not modified",
                    platform::vbInformation}),
    testsupport::CaseName());

// Amounts the box takes are stored exactly and shown back exactly, and a
// later save of the record leaves them as they are.
struct MoneyKeptCase {
    // One amount typed, the stored column as quote() writes it (NULL for no value) and the text
    // shown back.
    const char *name;
    const char *typed;
    const char *stored;   // quote() of the column
    const char *shown;
};

class PrivateMoney : public EmployeeTabTest, public ::testing::WithParamInterface<MoneyKeptCase> {};

TEST_P(PrivateMoney, StoredExactlyAndShownBackExactly)
{
    const MoneyKeptCase &c = GetParam();
    // E1 starts with no private row, so the first Save inserts it.
    auto t = open();
    t->tabs()->setCurrentIndex(1);
    auto *p = t->employeePrivate();
    QLineEdit *salary = priv(t.get(), "CurrentSalary");
    const QString stored = QStringLiteral("SELECT quote(CurrentSalary) FROM tblEmployeePrivate WHERE EmployeeId = 'E1'");
    p->saveButton()->click();
    salary->setText(QString::fromUtf8(c.typed));
    p->saveButton()->click();
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(value(stored).toString(), QString::fromLatin1(c.stored));
    EXPECT_EQ(salary->text(), QString::fromLatin1(c.shown));
    // Another field saved: the amount is not rewritten from what the box shows.
    p->saveButton()->click();
    priv(t.get(), "City")->setText(QStringLiteral("Elsewhere"));
    p->saveButton()->click();
    EXPECT_EQ(privateColumn("City", "E1"), QStringLiteral("Elsewhere"));
    EXPECT_EQ(value(stored).toString(), QString::fromLatin1(c.stored));
    EXPECT_EQ(salary->text(), QString::fromLatin1(c.shown));
}

// Four decimal places are stored even though only two are shown; minus zero and blanks are no
// amount, stored as NULL and shown as $0.00.
INSTANTIATE_TEST_SUITE_P(Amounts, PrivateMoney, ::testing::Values(
    MoneyKeptCase{"LargestWhole", "99,999,999,999,999", "99999999999999", "$99,999,999,999,999.00"},
    MoneyKeptCase{"LargestNegative", "-99999999999999", "-99999999999999", "($99,999,999,999,999.00)"},
    MoneyKeptCase{"FourteenDigitsAndATenth", "$99,999,999,999,999.9", "99999999999999.9", "$99,999,999,999,999.90"},
    MoneyKeptCase{"FifteenDigitsInAll", "1234567890123.45", "1234567890123.45", "$1,234,567,890,123.45"},
    MoneyKeptCase{"FourPlacesKept", "0.1234", "0.1234", "$0.12"},
    MoneyKeptCase{"MinusZero", "-0", "NULL", "$0.00"},
    MoneyKeptCase{"Blanks", "   ", "NULL", "$0.00"}),
    testsupport::CaseName());

TEST_F(EmployeeTabTest, AnAmountTheBoxCannotShowIsNeverWrittenBack)
{
    // Written by an older release or another program: too large for the box,
    // and more places than it shows.
    exec("INSERT INTO tblEmployeePrivate (EmployeeId, CurrentSalary, BillingRate) VALUES ('E1', 1e20, 1.2345)");
    auto t = open();
    t->tabs()->setCurrentIndex(1);
    auto *p = t->employeePrivate();
    // The box rounds what it shows; the stored 1.2345 must not be replaced by the 1.23 on screen.
    EXPECT_EQ(priv(t.get(), "BillingRate")->text(), QStringLiteral("$1.23"));
    p->saveButton()->click();
    priv(t.get(), "City")->setText(QStringLiteral("Elsewhere"));
    p->saveButton()->click();
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(privateColumn("City", "E1"), QStringLiteral("Elsewhere"));
    // quote() shows both stored values unchanged, including the salary too large for the box.
    EXPECT_EQ(value("SELECT quote(CurrentSalary) || '|' || quote(BillingRate) FROM tblEmployeePrivate").toString(),
              QStringLiteral("1.0e+20|1.2345"));
}

// An employee without a private row when the tab was shown, given one by
// another program before the save: that row is not written over.
TEST_F(EmployeeTabTest, APrivateRowMadeElsewhereIsNotWrittenOver)
{
    auto t = openPrivateForEdit();
    ASSERT_TRUE(t);
    // No private row when the page was read, so the save will try an insert.
    ASSERT_FALSE(t->employeePrivate()->hasRow());
    QTest::keyClicks(priv(t.get(), "City"), QStringLiteral("York"));
    // Another connection adds the row between the read and the save.
    exec("INSERT INTO tblEmployeePrivate (EmployeeId, City) VALUES ('E1', 'Hull')");
    seam.clear();
    QTest::mouseClick(t->employeePrivate()->saveButton(), Qt::LeftButton);
    // The save is refused with the changed-elsewhere message and the other program's row is kept.
    EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    EXPECT_EQ(rows("SELECT City FROM tblEmployeePrivate"), QStringList{"Hull"});
    // The typed city stays on screen and the panel still reports changes, so nothing typed is
    // lost.
    EXPECT_EQ(priv(t.get(), "City")->text(), QStringLiteral("York"));
    EXPECT_TRUE(t->employeePrivate()->getChanged());
}

// Tab in the private notes moves on to the next control instead of storing a
// tab character and keeping the keyboard there.
TEST_F(EmployeeTabTest, TabLeavesThePrivateNotes)
{
    auto t = openPrivateForEdit();
    ASSERT_TRUE(t);
    auto *notes = t->employeePrivate()->findChild<QPlainTextEdit *>(QStringLiteral("Notes"));
    ASSERT_TRUE(notes);
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Allergic"));
    // Tab must move focus on instead of being entered into the notes.
    QTest::keyClick(notes, Qt::Key_Tab);
    EXPECT_FALSE(notes->hasFocus());
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("Allergic"));
}

// Private data of an employee another program removed meanwhile is not
// stored beside no employee (a row no screen shows): nothing is written, the
// user is told and the typed entries stay.
TEST_F(EmployeeTabTest, PrivateDataOfAnEmployeeRemovedElsewhereIsNotStored)
{
    auto t = openPrivateForEdit();
    ASSERT_TRUE(t);
    // No private row, so the save would be an insert for an employee that no longer exists.
    ASSERT_FALSE(t->employeePrivate()->hasRow());
    QTest::keyClicks(priv(t.get(), "City"), QStringLiteral("York"));
    // The public row disappears after the page was read, as if removed by another program.
    exec("DELETE FROM tblEmployeePublic WHERE EmployeeID = 'E1'");
    seam.clear();
    QTest::mouseClick(t->employeePrivate()->saveButton(), Qt::LeftButton);
    EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    // No private row may be left behind for the missing employee.
    EXPECT_EQ(rows("SELECT EmployeeId FROM tblEmployeePrivate"), QStringList());
    EXPECT_EQ(priv(t.get(), "City")->text(), QStringLiteral("York"));
    EXPECT_TRUE(t->employeePrivate()->getChanged());
}

// Hostile entries typed into the private tab: an impossible date is refused
// with its message and nothing written; a negative zero is zero, stored as no amount.
struct HostilePrivateCase {
    // One entry: the field, the typed text, the expected message fragment, and the column
    // expression with its quoted stored value.
    const char *name, *field, *typed;
    const char *message;       // "" when the save goes through
    const char *column, *stored;
};

// The three impossible dates leave the stored birth date in place; minus zero replaces the stored
// 5 with NULL.
const HostilePrivateCase kHostilePrivate[] = {
    {"February30", "BirthDate", "02/30/2024", "Birthdate is invalid", "quote(Birthdate)", "'1970-02-03'"},
    {"Month13", "BirthDate", "13/01/2024", "Birthdate is invalid", "quote(Birthdate)", "'1970-02-03'"},
    {"AllZero", "BirthDate", "00/00/0000", "Birthdate is invalid", "quote(Birthdate)", "'1970-02-03'"},
    {"NegativeZeroSalary", "CurrentSalary", "-0", "", "quote(CurrentSalary)", "NULL"},
};

class HostilePrivate : public EmployeeTabTest, public ::testing::WithParamInterface<HostilePrivateCase> {};

TEST_P(HostilePrivate, IsRefusedOrStoredAsAnAmount)
{
    const HostilePrivateCase &c = GetParam();
    exec("INSERT INTO tblEmployeePrivate (EmployeeId, Birthdate, CurrentSalary) VALUES ('E1', '1970-02-03', 5)");
    auto t = openPrivateForEdit();
    ASSERT_TRUE(t);
    QPushButton *save = t->employeePrivate()->saveButton();
    QLineEdit *box = priv(t.get(), c.field);
    box->setFocus();
    // Selecting all and deleting first makes the typed text replace the stored value, not add to
    // it.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromLatin1(c.typed));
    QTest::mouseClick(save, Qt::LeftButton);   // Save
    if (*c.message) {
        ASSERT_EQ(seam.boxes.size(), 1);
        // contains() because the full message carries more text after this fragment.
        EXPECT_TRUE(seam.boxes.first().prompt.contains(QString::fromLatin1(c.message))) << seam.boxes.first().prompt.toStdString();
    } else {
        EXPECT_EQ(seam.prompts(), QStringList());
    }
    EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM tblEmployeePrivate WHERE EmployeeId = 'E1'")
                        .arg(QString::fromLatin1(c.column)))
                  .toString(),
              QString::fromLatin1(c.stored));
}

// The rows come from the array above; CaseName names each test instance.
INSTANTIATE_TEST_SUITE_P(Cases, HostilePrivate, ::testing::ValuesIn(kHostilePrivate), testsupport::CaseName{});

TEST_F(EmployeeTabTest, FailedPrivateStatementNeverShowsTheValues)
{
    // The trigger makes every insert into the private table fail, so this first save of E1's
    // private data fails.
    exec("CREATE TRIGGER refuse BEFORE INSERT ON tblEmployeePrivate BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto t = open();
    t->tabs()->setCurrentIndex(1);
    t->employeePrivate()->saveButton()->click();
    priv(t.get(), "txtSSAN")->setText(QStringLiteral("987-65-4321"));
    priv(t.get(), "CurrentSalary")->setText(QStringLiteral("99,999.99"));
    t->employeePrivate()->saveButton()->click();
    ASSERT_FALSE(seam.boxes.isEmpty());
    // No box may repeat the typed identity number, nor the salary digits written without the
    // separator.
    for (const QString &prompt : seam.prompts()) {
        EXPECT_FALSE(prompt.contains(QStringLiteral("987-65-4321"))) << prompt.toStdString();
        EXPECT_FALSE(prompt.contains(QStringLiteral("99999"))) << prompt.toStdString();
    }
    // The failed save keeps the typed entries and the changed state.
    EXPECT_TRUE(t->employeePrivate()->getChanged());   // the edits stay
}

TEST_F(EmployeeTabTest, LeavingThePrivateTabAsksAboutItsChanges)
{
    auto t = open();
    t->tabs()->setCurrentIndex(1);
    t->employeePrivate()->saveButton()->click();
    priv(t.get(), "City")->setText(QStringLiteral("Elm"));
    // No is queued for the question asked when leaving the private tab.
    seam.answer(platform::vbNo);
    t->tabs()->setCurrentIndex(0);
    EXPECT_EQ(seam.prompts(), QStringList{kUpdate});
    // This question carries the private panel's title, unlike the public guard's.
    EXPECT_EQ(seam.boxes.first().title, QStringLiteral("Employee Private"));
    // No drops the edits, so the container reports no changes.
    EXPECT_FALSE(t->getChanged());
    t->tabs()->setCurrentIndex(1);   // the stored row is read again
    EXPECT_EQ(priv(t.get(), "City")->text(), QString());

    t->employeePrivate()->saveButton()->click();
    priv(t.get(), "City")->setText(QStringLiteral("Elm"));
    // This time Yes: the edit is stored and the switch to the public tab goes through.
    seam.answer(platform::vbYes);
    t->tabs()->setCurrentIndex(0);
    EXPECT_EQ(privateColumn("City", "E1"), QStringLiteral("Elm"));
    EXPECT_EQ(t->tabs()->currentIndex(), 0);
}

TEST_F(EmployeeTabTest, ShellReadsTitleAndSavesByName)
{
    auto t = open();
    // The title is "Employees " followed by the build's version text.
    EXPECT_EQ(platform::late::get(t.get(), "gettitle").toString(), QStringLiteral("Employees ") + QStringLiteral(VELMORA_VERSION));
    // Like the private page, the public save button starts as Edit.
    t->employee()->saveButton()->click();
    pub(t.get(), "Email")->setText(QStringLiteral("ann@example.org"));
    EXPECT_TRUE(platform::late::get(t.get(), "getChanged").toBool());
    // Called by name, as the shell calls it, the save stores the email and clears the changed
    // state.
    platform::late::call(t.get(), "SaveChanges");
    EXPECT_FALSE(platform::late::get(t.get(), "getChanged").toBool());
    EXPECT_EQ(value("SELECT Email FROM tblEmployeePublic WHERE EmployeeID = 'E1'").toString(),
              QStringLiteral("ann@example.org"));
}

TEST_F(EmployeeTabTest, ReadOnlyPrivateAccessNeverReportsChanges)
{
    auto t = open(1, 1);
    t->tabs()->setCurrentIndex(1);
    EXPECT_FALSE(t->employeePrivate()->saveButton()->isEnabled());
    // setText still changes a read-only box, yet the container reports no change when the access
    // does not allow saving.
    priv(t.get(), "City")->setText(QStringLiteral("X"));
    EXPECT_FALSE(t->getChanged());
}

// The private tab follows the key of the employee shown, as stored: an
// employee whose id differs from another's only by a blank never sees, nor
// edits, the other's private data.
TEST_F(EmployeeTabTest, PrivateTabFollowsTheStoredKey)
{
    // Two employees whose ids differ only by a trailing blank; the supervisor column gets the
    // fixture's noneId.
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                        "DepartmentID, SupervisorID, Inactive) VALUES ('A1', 'Ann', 'Q', 'Aaa', 'J1', 'D1', ?, 0), "
                        "('A1 ', 'Bob', 'Q', 'Aab', 'J1', 'D1', ?, 0)"),
         {noneId, noneId});
    // Only the id without the blank has private data.
    exec(QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, Address1, CurrentSalary) VALUES ('A1', '1 Ann St', 900)"));
    auto t = open();
    ASSERT_TRUE(testing_support::showForClicks(t.get()));
    ASSERT_TRUE(testing_support::clickKey(t->employee()->list(), QStringLiteral("A1 ")));
    t->tabs()->setCurrentIndex(1);
    ASSERT_EQ(t->tabs()->currentIndex(), 1);
    EXPECT_EQ(t->employeePrivate()->getEmployeeID(), QStringLiteral("A1 "));
    // The employee whose id ends in a blank must see empty fields and no row, not the other
    // employee's address.
    EXPECT_TRUE(priv(t.get(), "Address1")->text().isEmpty());
    EXPECT_FALSE(t->employeePrivate()->hasRow());
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
}

// Private data that cannot be read (here its table is away for a moment):
// the tab shows none and cannot save empty fields over the stored row until
// a read succeeds.
TEST_F(EmployeeTabTest, FailedPrivateReadShowsNothingAndCannotBeSaved)
{
    exec("INSERT INTO tblEmployeePrivate (EmployeeId, Address1, City, CurrentSalary) VALUES "
         "('E1', '1 Ann St', 'Oak', 900), ('E2', '2 Bob Rd', 'Ash', 800)");
    // Both employees have private rows, so a read that works always shows an address.
    auto t = open();
    ASSERT_TRUE(testing_support::showForClicks(t.get()));
    QTabBar *bar = t->tabs()->tabBar();
    const auto toTab = [&](int tab) { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center()); };
    toTab(1);
    // A first visit that reads normally, before the read is made to fail.
    ASSERT_EQ(priv(t.get(), "Address1")->text(), QStringLiteral("1 Ann St"));
    toTab(0);
    ASSERT_TRUE(testing_support::clickKey(t->employee()->list(), QStringLiteral("E2")));
    const QString before = dump("tblEmployeePrivate");
    auto *p = t->employeePrivate();
    // The table is renamed away just for the tab switch, so reading E2's private data fails.
    exec("ALTER TABLE tblEmployeePrivate RENAME TO tblAway");
    seam.clear();
    toTab(1);
    // Renamed back at once: from here a save could succeed, so only the disabled button keeps the
    // stored row safe.
    exec("ALTER TABLE tblAway RENAME TO tblEmployeePrivate");
    ASSERT_EQ(t->tabs()->currentIndex(), 1);
    EXPECT_FALSE(seam.boxes.isEmpty());   // the read failure, reported
    EXPECT_TRUE(priv(t.get(), "Address1")->text().isEmpty());
    // After a failed read Save stays disabled, so the empty boxes cannot be stored over the row.
    EXPECT_FALSE(p->saveButton()->isEnabled());
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    QTest::keyClicks(priv(t.get(), "City"), QStringLiteral("Elm"));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);
    // The clicks and typing above left the table unchanged.
    EXPECT_EQ(dump("tblEmployeePrivate"), before);
    seam.clear();
    // No is queued only when the panel reports changes, since only then is the question asked on
    // leaving.
    if (p->getChanged()) seam.answer(platform::vbNo);
    toTab(0);
    ASSERT_TRUE(testing_support::clickKey(t->employee()->list(), QStringLiteral("E1")));
    // Selecting away and back forces a fresh read of E2 on the next visit.
    ASSERT_TRUE(testing_support::clickKey(t->employee()->list(), QStringLiteral("E2")));
    seam.clear();
    toTab(1);
    EXPECT_EQ(priv(t.get(), "Address1")->text(), QStringLiteral("2 Bob Rd"));
    // Once a read succeeds, the data is shown and Save comes back on, without any box.
    EXPECT_TRUE(p->saveButton()->isEnabled());
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
}

} // namespace
