// Odd but valid values another program or an older release stored (blanks
// around texts, lower case, nulls, empty texts, an empty picture, a phone the
// mask does not fit) survive a save that edited one other field, to the
// byte; a save that a trigger keeps from changing the row says so instead of
// passing. One table of record paths, each driven through its real container
// with clicks and keys, the row read back through a bare query.
#include "kit/boundwrite.h"
#include "kit/progids.h"
#include "tests/integration/recordpaths.h"
#include "tests/support/casename.h"
#include "tests/support/queryrows.h"

#include <QTest>

namespace {

// The path's seed: the record as stored, odd values and all (%1: an employee).
struct Untouched : e2e::PathStart {
    const char *table, *where;   // its row
    std::function<void(QWidget *panel)> edit;   // picks the record, clicks Edit
    const char *box;      // the box typed into, after what it holds
    const char *typed;
    const char *column;   // the one column the save changes
    const char *stored;   // ... as quote() gives it afterwards
    const char *again = nullptr;   // typed after a trigger has come to drop every change (none: not tried)
};

void PrintTo(const Untouched &c, std::ostream *os) { *os << c.name; }

const Untouched kCases[] = {
    {"JobTitle", progids::kCompany, {"Job Titles"}, "JobTitle1",
     "INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('J1', 'Clerk', 0);"
     "UPDATE tblJobTitle SET JobTitle = ' clerk  ', SalaryRange = NULL, Description = '  does things ', "
     "ActiveFromDate = '2004-01-31', Inactive = 0 WHERE JobTitleID = 'J1'",
     "tblJobTitle", "JobTitleID = 'J1'", e2e::pickInList("JobTitleList", "J1", "Save"), "SalaryRange", "$10",
     "SalaryRange", "'$10'", "X"},
    {"Department", progids::kCompany, {"Department"}, "Department1",
     "INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES ('D2', 'Accounting', 0);"
     "UPDATE tblDepartment SET DepartmentName = 'accounting ', ActiveFromDate = NULL, Inactive = 1, "
     "ActiveToDate = '2020-01-01' WHERE DepartmentID = 'D2'",
     "tblDepartment", "DepartmentID = 'D2'", e2e::pickInList("DeptList", "D2", "Save"), "txtActiveFrom",
     "01/02/2019", "ActiveFromDate", "'2019-01-02'"},
    {"Company", progids::kCompany, {"Company"}, "Company1",
     "UPDATE tblCompany SET CompanyName = ' acme  ', Address1 = NULL, Address2 = '', Address3 = '  x ', "
     "State = ' ny ', Zip = NULL, Phone = '555-1234 ', Fax = NULL, URL = ' www '",
     "tblCompany", "1", e2e::pickInList("", "", "Save"), "City", "Oslo", "City", "'Oslo'", "X"},
    {"Procedure", progids::kProcedures, {"Procedures"}, "Procedures1",
     "INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, CertificationDescription, Renewal, "
     "DocumentNumber, Inactive, ActiveFromDate, NextReviewDate) VALUES "
     "('P1', 'Lockout', 'I', 'Locks and tags', 12, 'DOC-1', 0, '2020-01-15', '2025-03-01');"
     "UPDATE tblProcedure SET CertificationDescription = '  locks and tags ', DocumentNumber = NULL, "
     "ActiveFromDate = NULL, ActiveToDate = '', NextReviewDate = '2025-03-01' WHERE ProcedureID = 'P1'",
     "tblProcedure", "ProcedureID = 'P1'", e2e::pickInList("ProcedureList", "P1", "Save"), "DocumentNumber",
     "DOC-9", "DocumentNumber", "'DOC-9'", "X"},
    {"EmployeePublic", progids::kEmployees, {"Employee Public"}, "Employee1",
     "%1;UPDATE tblEmployeePublic SET FirstName = ' ann ', MiddleName = NULL, LastName = ' Lee ', "
     "Email = ' Ann@Example.ORG ', WorkPhone = '12-3', Extension = NULL, OfficeLocation = ' room 4 ', "
     "DateHired = '2003-01-15', DateTerminated = NULL, NextReviewDate = '2024-02-29', Photograph = X'', "
     "SupervisorID = (SELECT EmployeeID FROM tblEmployeePublic WHERE LastName = 'NONE') WHERE EmployeeID = 'E1'",
     "tblEmployeePublic", "EmployeeID = 'E1'", e2e::pickInList("EmpList", "E1", "Save"), "Extension", "42",
     "Extension", "'42'", "7"},
    {"EmployeePrivate", progids::kEmployees, {"Employee Private"}, "EmplPriv1",
     "%1;UPDATE tblEmployeePrivate SET SSAN = ' 123 ', Address1 = '  1 main st ', Address2 = NULL, "
     "City = 'springfield ', State = 'ny', ZIP = ' 02134', HomePhone = '5-5', Birthdate = '1970-02-03', "
     "SpouseName = NULL, EmrgcyContactName = ' pat ', EmrgcyContactPhone = '', Notes = ' note ' WHERE EmployeeId = 'E1'",
     "tblEmployeePrivate", "EmployeeID = 'E1'", e2e::pickInList("", "", "Save"), "Country", "Peru", "Country",
     "'Peru'", "X"},
    // An active employee in a retired department, without a last name and
    // with a termination date, as another tool left her.
    {"EmployeeInARetiredDepartment", progids::kEmployees, {"Employee Public"}, "Employee1",
     "%1;INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive, ActiveFromDate, ActiveToDate) "
     "VALUES ('D4', 'Night shift', 1, '2020-01-01', '2030-06-30');"
     "UPDATE tblEmployeePublic SET DepartmentID = 'D4', LastName = NULL, DateTerminated = '2030-06-30' "
     "WHERE EmployeeID = 'E1'",
     "tblEmployeePublic", "EmployeeID = 'E1'", e2e::pickInList("EmpList", "E1", "Save"), "Extension", "42",
     "Extension", "'42'", "7"},
    // Amounts the private screen cannot read as money.
    {"EmployeePrivateUnreadableAmounts", progids::kEmployees, {"Employee Private"}, "EmplPriv1",
     "%1;UPDATE tblEmployeePrivate SET CurrentSalary = '1,000.50 EUR', BillingRate = 1e308 WHERE EmployeeId = 'E1'",
     "tblEmployeePrivate", "EmployeeID = 'E1'", e2e::pickInList("", "", "Save"), "Country", "Peru", "Country",
     "'Peru'", "X"},
};

class UntouchedColumns : public e2e::RecordPaths, public ::testing::WithParamInterface<Untouched> {
protected:
    QStringList row(const Untouched &c)
    {
        return testing_support::quotedRow(*conn, QString::fromLatin1(c.table), QString::fromLatin1(c.where));
    }
    // Edit, the text typed at the end of what the box holds, Save.
    void typeAndSave(QWidget *panel, const Untouched &c, const char *text)
    {
        seam.clear();
        ASSERT_NO_FATAL_FAILURE(c.edit(panel));
        QWidget *box = panel->findChild<QWidget *>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box && box->isEnabled()) << c.box;
        box->setFocus();
        QTest::keyClicks(box, QString::fromLatin1(text));
        QTest::mouseClick(e2e::button(panel, "Save"), Qt::LeftButton);
    }
};

TEST_P(UntouchedColumns, AnUnrelatedSaveLeavesEveryOtherColumnAsStored)
{
    const Untouched &c = GetParam();
    seed(QString::fromLatin1(c.seed).replace(QStringLiteral("%1"), QString::fromLatin1(e2e::kEmployeeSeed)));
    const QStringList before = row(c);
    ASSERT_FALSE(before.isEmpty());
    QWidget *panel = open(c.progId, c.tabs, c.panel);
    ASSERT_TRUE(panel) << c.panel;
    ASSERT_NO_FATAL_FAILURE(typeAndSave(panel, c, c.typed));
    EXPECT_EQ(seam.prompts(), QStringList());
    const QStringList after = row(c);
    EXPECT_NE(after, before) << "the edit is stored";
    const QString column = QString::fromLatin1(c.column);
    EXPECT_TRUE(after.contains(column + QLatin1Char('=') + QLatin1String(c.stored))) << after.join('|').toStdString();
    EXPECT_EQ(testing_support::withoutColumn(after, column), testing_support::withoutColumn(before, column));
    if (!c.again) return;

    // A trigger that drops every change: nothing stored, and it is said.
    exec(QStringLiteral("CREATE TRIGGER dropIt BEFORE UPDATE ON %1 BEGIN SELECT RAISE(IGNORE); END")
             .arg(QString::fromLatin1(c.table)));
    ASSERT_NO_FATAL_FAILURE(typeAndSave(panel, c, c.again));
    EXPECT_EQ(seam.prompts(), QStringList{kit::changedElsewhereMessage()});
    EXPECT_TRUE(platform::late::get(panel, "getChanged").toBool());
    EXPECT_EQ(row(c), after);
}

INSTANTIATE_TEST_SUITE_P(Paths, UntouchedColumns, ::testing::ValuesIn(kCases), testsupport::CaseName{});

} // namespace
