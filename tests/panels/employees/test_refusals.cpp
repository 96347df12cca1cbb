// Refusals on the two employee screens, driven through the container with
// clicks and keys: the text typed stays on screen, focused and selected,
// nothing is written, the next Save refuses it again, and the correction is
// stored alone. And the supervisor pick of a stored employee: it stands on
// the stored entry (a retired supervisor, a key naming no row, none at all)
// and writes nothing until the user picks another.
#include "tests/support/clicks.h"
#include "employeesfixture.h"
#include "tests/support/casename.h"

#include "kit/keyedlist.h"
#include "panels/employees/employeepanel.h"
#include "panels/employees/employeespanes.h"
#include "panels/employees/employeetab.h"
#include "panels/employees/privatepanel.h"
#include "tests/support/openasshell.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

using employees::EmployeeTab;

class EmployeeScreens : public EmployeesFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EmployeesFixture::SetUp());
        exec(QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, Birthdate, CurrentSalary, BillingRate) "
                            "VALUES ('E3', '1970-02-03', 52000.5, 75)"));
    }

    // Opened as the shell does, shown, on the employee `id` and the tab given.
    std::unique_ptr<EmployeeTab> open(const char *id, int tab)
    {
        testing_support::addUser(*conn, "ann", "x", {{"QEMTEP", 2}, {"QEMTEV", 2}});
        registerEmployeesPanes();
        auto t = testing_support::openAsShell<EmployeeTab>(QStringLiteral("stafflib.employeetab"), conn,
                                                           QStringLiteral("ann"));
        if (!t || !testing_support::showForClicks(t.get())) {
            ADD_FAILURE() << "the container could not be shown";
            return nullptr;
        }
        t->activateWindow();
        if (!QTest::qWaitForWindowActive(t.get())) ADD_FAILURE() << "the container is not the active window";
        if (!testing_support::clickKey(t->employee()->list(), QString::fromLatin1(id))) {
            ADD_FAILURE() << "no entry for " << id;
            return nullptr;
        }
        QTabBar *bar = t->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        if (t->tabs()->currentIndex() != tab) {
            ADD_FAILURE() << "the tab did not open";
            return nullptr;
        }
        QTest::mouseClick(saveButton(t.get()), Qt::LeftButton);   // Edit
        return t;
    }

    static QPushButton *saveButton(EmployeeTab *t)
    {
        return t->tabs()->currentIndex() == 0 ? t->employee()->saveButton() : t->employeePrivate()->saveButton();
    }

    // Clicked into, everything selected, then replaced by the keys typed ("" empties it).
    static void typeInto(QLineEdit *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }

    // The row of the employee in the table, each column quoted as SQLite stores it.
    QString row(const char *table, const char *id, const QString &columns)
    {
        return value(QStringLiteral("SELECT %1 FROM %2 WHERE EmployeeID = ?").arg(columns, QString::fromLatin1(table)),
                     {QString::fromLatin1(id)})
            .toString();
    }
};

// ---------------------------------------------------------------------------
// Refusals

struct RefusalCase {
    const char *name;
    int tab;                 // 0 Employee Public, 1 Employee Private
    const char *employee;
    bool tickInactive;       // Inactive clicked first
    const char *field, *typed;
    const char *message;
    const char *correction;
    const char *column, *stored;   // quote(column) after the corrected save
};

const RefusalCase kRefusals[] = {
    {"InvalidDateHired", 0, "E3", false, "DateHired", "13/45/2003",
     "Date Hired is invalid.  Enter a valid date using the MM/DD/YYYY format.", "02/01/2004", "DateHired",
     "'2004-02-01'"},
    {"InvalidNextReview", 0, "E3", false, "txtNextReviewDate", "02/30/2005",
     "Next Review Date is invalid.  Enter a valid date using the MM/DD/YYYY format.", "03/04/2005",
     "NextReviewDate", "'2005-03-04'"},
    {"FirstNameEmptied", 0, "E3", false, "FirstName", "", "A First Name is required to store this Employee Record",
     "Cyrus", "FirstName", "'Cyrus'"},
    {"LastNameOfBlanks", 0, "E3", false, "LastName", "   ", "A Last Name is required to store this Employee Record",
     "Brien", "LastName", "'Brien'"},
    {"InvalidDateTerminated", 0, "E3", true, "txtDateTerminated", "13/01/2004",
     "Date Terminated is invalid.  Enter a valid date using the MM/DD/YYYY format.", "02/01/2004", "DateTerminated",
     "'2004-02-01'"},
    {"TerminatedBeforeHired", 0, "E3", true, "txtDateTerminated", "01/01/2000",
     "Date Hired occurs before Date Terminated", "02/01/2004", "DateTerminated", "'2004-02-01'"},
    {"InvalidBirthdate", 1, "E3", false, "BirthDate", "13/45/1970",
     "Birthdate is invalid.  Enter a valid date using the MM/DD/YYYY format.", "02/03/1971", "Birthdate",
     "'1971-02-03'"},
    {"SalaryNotAnAmount", 1, "E3", false, "CurrentSalary", "abc",
     "The Current Salary must have currency format ($#,##0.00). \r\n\r\nDatabase not modified", "$1,234.50",
     "CurrentSalary", "1234.5"},
};

class Refusals : public EmployeeScreens, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, KeepTheTextTypedSelectedUntilCorrected)
{
    const RefusalCase &c = GetParam();
    auto t = open(c.employee, c.tab);
    ASSERT_TRUE(t);
    const char *table = c.tab == 0 ? "tblEmployeePublic" : "tblEmployeePrivate";
    const QString others = QStringLiteral("quote(FirstName)||quote(DateHired)||quote(SupervisorID)");
    const QString before = dump(QString::fromLatin1(table));
    QWidget *screen = c.tab == 0 ? static_cast<QWidget *>(t->employee()) : t->employeePrivate();
    QLineEdit *box = nullptr;
    for (QLineEdit *e : screen->findChildren<QLineEdit *>())
        if (e->objectName() == QLatin1String(c.field)) box = e;
    ASSERT_TRUE(box);
    if (c.tickInactive) {
        QCheckBox *inactive = t->employee()->inactiveBox();
        QTest::mouseClick(inactive, Qt::LeftButton, {}, QPoint(8, inactive->height() / 2));
        ASSERT_TRUE(inactive->isChecked());
    }
    const QString typed = QString::fromLatin1(c.typed);
    typeInto(box, typed);
    QTest::mouseClick(saveButton(t.get()), Qt::LeftButton);   // Save
    ASSERT_EQ(seam.prompts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(dump(QString::fromLatin1(table)), before);
    // The text typed stays, focused and selected, never emptied nor put back.
    EXPECT_EQ(box->text(), typed);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), typed);
    EXPECT_EQ(saveButton(t.get())->text(), QStringLiteral("Save"));

    // Saved again as it is: refused again, still nothing written.
    QTest::mouseClick(saveButton(t.get()), Qt::LeftButton);
    EXPECT_EQ(seam.prompts().size(), 2);
    EXPECT_EQ(dump(QString::fromLatin1(table)), before);
    EXPECT_EQ(box->text(), typed);

    // Corrected: stored as typed, and the save goes through.
    const QString untouched = c.tab == 0 ? QString() : row("tblEmployeePublic", c.employee, others);
    typeInto(box, QString::fromLatin1(c.correction));
    QTest::mouseClick(saveButton(t.get()), Qt::LeftButton);
    EXPECT_EQ(seam.prompts().size(), 2) << seam.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(saveButton(t.get())->text(), QStringLiteral("Edit"));
    EXPECT_EQ(row(table, c.employee, QStringLiteral("quote(%1)").arg(QString::fromLatin1(c.column))),
              QString::fromLatin1(c.stored));
    if (c.tab == 1) EXPECT_EQ(row("tblEmployeePublic", c.employee, others), untouched);
}

INSTANTIATE_TEST_SUITE_P(Entries, Refusals, ::testing::ValuesIn(kRefusals), testsupport::CaseName{});

// ---------------------------------------------------------------------------
// The supervisor pick

struct SupervisorCase {
    const char *name;
    const char *stored;      // SQL for E5's SupervisorID
    const char *shown;       // the pick's entry in Edit
    const char *quoted;      // quote(SupervisorID) as stored
};

const SupervisorCase kSupervisors[] = {
    {"Retired", "'E4'", "Retired, Dee E (Inactive)", "'E4'"},
    {"NamesNoRow", "'E77'", "E77", "'E77'"},
    {"Null", "NULL", "NONE", "NULL"},
    {"Blanks", "'  '", "NONE", "'  '"},
    {"OtherCase", "'e1'", "Lee, Ann B ", "'e1'"},
    {"Listed", "'E2'", "lee, Bob  ", "'E2'"},
};

class SupervisorPick : public EmployeeScreens, public ::testing::WithParamInterface<SupervisorCase> {};

TEST_P(SupervisorPick, ShowsTheStoredEntryAndWritesOnlyAnotherPicked)
{
    const SupervisorCase &c = GetParam();
    exec(QStringLiteral("UPDATE tblEmployeePublic SET SupervisorID = %1 WHERE EmployeeID = 'E5'")
             .arg(QString::fromLatin1(c.stored)));
    auto t = open("E5", 0);
    ASSERT_TRUE(t);
    QComboBox *pick = t->employee()->supervisorList();
    ASSERT_TRUE(pick->isVisible());
    EXPECT_EQ(pick->currentText(), QString::fromLatin1(c.shown));

    // Another field saved: the supervisor stays as stored, to the byte.
    typeInto(t->employee()->field(QStringLiteral("WorkPhone")), QStringLiteral("555-0101"));
    QTest::mouseClick(saveButton(t.get()), Qt::LeftButton);
    ASSERT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(row("tblEmployeePublic", "E5", QStringLiteral("quote(SupervisorID)")), QString::fromLatin1(c.quoted));
    EXPECT_EQ(row("tblEmployeePublic", "E5", QStringLiteral("WorkPhone")), QStringLiteral("555-0101"));

    // Another entry picked by the keys: written.
    QTest::mouseClick(saveButton(t.get()), Qt::LeftButton);   // Edit
    EXPECT_EQ(pick->currentText(), QString::fromLatin1(c.shown));
    pick->setFocus();
    QTest::keyClick(pick, pick->currentIndex() == 0 ? Qt::Key_End : Qt::Key_Home);
    const QVariant chosen = keyed::currentKey(pick);
    ASSERT_NE(pick->currentText(), QString::fromLatin1(c.shown));
    QTest::mouseClick(saveButton(t.get()), Qt::LeftButton);
    ASSERT_EQ(seam.prompts(), QStringList());
    EXPECT_EQ(row("tblEmployeePublic", "E5", QStringLiteral("SupervisorID")), chosen.toString());
}

INSTANTIATE_TEST_SUITE_P(StoredForms, SupervisorPick, ::testing::ValuesIn(kSupervisors), testsupport::CaseName{});

} // namespace
