// Department, job title and supervisor keys an older file or another tool
// stored in another case or with blanks around them ("d1" for D1; the key
// columns compare without regard to case): the view names the entries they
// stand for, Edit shows those entries chosen, and a save of another field
// passes and leaves every key as stored, to the byte.
#include "employeesfixture.h"
#include "tests/support/casename.h"
#include "tests/support/clicks.h"

#include "kit/keyedlist.h"
#include "panels/employees/employeepanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

using employees::EmployeePanel;

struct StoredPickCase {
    const char *name;
    const char *department, *jobTitle, *supervisor;   // as stored
    const char *departmentShown, *jobTitleShown, *supervisorShown;   // keys of the entries chosen at Edit
    const char *departmentName, *jobTitleName, *supervisorName;      // what the view shows
};

class StoredPicks : public EmployeesFixture, public ::testing::WithParamInterface<StoredPickCase> {};

TEST_P(StoredPicks, EditShowsTheirEntriesAndASaveOfAnotherFieldKeepsThem)
{
    const StoredPickCase &c = GetParam();
    exec(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                        "DepartmentID, SupervisorID, Inactive) VALUES ('E7', 'Gil', 'H', 'Grey', ?, ?, ?, 0)"),
         {QString::fromLatin1(c.jobTitle), QString::fromLatin1(c.department), QString::fromLatin1(c.supervisor)});
    const QStringList before = testing_support::quotedRow(*conn, "tblEmployeePublic", "EmployeeID = 'E7'");
    EmployeePanel p(module);
    p.setPermissions(QStringLiteral("2"));
    p.connection(conn);
    p.setControl();
    ASSERT_TRUE(testing_support::showForClicks(&p));
    ASSERT_TRUE(testing_support::clickKey(p.list(), QStringLiteral("E7")));
    EXPECT_EQ(p.field(QStringLiteral("txtDepartment"))->text(), QString::fromLatin1(c.departmentName));
    EXPECT_EQ(p.field(QStringLiteral("txtJobTitle"))->text(), QString::fromLatin1(c.jobTitleName));
    EXPECT_EQ(p.field(QStringLiteral("txtSupervisor"))->text(), QString::fromLatin1(c.supervisorName));
    QTest::mouseClick(p.saveButton(), Qt::LeftButton);   // Edit
    ASSERT_EQ(p.saveButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(keyed::currentKey(p.departmentList()).toString(), QString::fromLatin1(c.departmentShown));
    EXPECT_EQ(keyed::currentKey(p.jobTitleList()).toString(), QString::fromLatin1(c.jobTitleShown));
    EXPECT_EQ(keyed::currentKey(p.supervisorList()).toString(), QString::fromLatin1(c.supervisorShown));

    QLineEdit *email = p.field(QStringLiteral("Email"));
    QTest::mouseClick(email, Qt::LeftButton);
    QTest::keyClicks(email, QStringLiteral("gil@x.org"));
    seam.clear();
    QTest::mouseClick(p.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(p.saveButton()->text(), QStringLiteral("Edit"));
    const QStringList after = testing_support::quotedRow(*conn, "tblEmployeePublic", "EmployeeID = 'E7'");
    EXPECT_TRUE(after.contains(QStringLiteral("Email='gil@x.org'"))) << after.join('|').toStdString();
    EXPECT_EQ(testing_support::withoutColumn(after, "Email"), testing_support::withoutColumn(before, "Email"));

    // Another entry picked is written with its own key.
    QTest::mouseClick(p.saveButton(), Qt::LeftButton);   // Edit
    keyed::select(p.departmentList(), QStringLiteral("D2"));
    QTest::mouseClick(p.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT quote(DepartmentID) || quote(JobTitleID) FROM tblEmployeePublic "
                                   "WHERE EmployeeID = 'E7'"))
                  .toString(),
              QStringLiteral("'D2'") + QStringLiteral("'%1'").arg(QString::fromLatin1(c.jobTitle)));
}

INSTANTIATE_TEST_SUITE_P(OlderFiles, StoredPicks, ::testing::Values(
    StoredPickCase{"AsListed", "D1", "J1", "E1", "D1", "J1", "E1", "Sales", "Clerk", "Lee, Ann B"},
    StoredPickCase{"LowerCase", "d1", "j1", "e1", "D1", "J1", "E1", "Sales", "Clerk", "Lee, Ann B"},
    StoredPickCase{"BlanksAround", " D1 ", "J1 ", " E1", "D1", "J1", "E1", "Sales", "Clerk", "Lee, Ann B"},
    StoredPickCase{"BlanksAndCase", " d1", " j1 ", "e1 ", "D1", "J1", "E1", "Sales", "Clerk", "Lee, Ann B"},
    StoredPickCase{"OfTwoOfOneNameTheOneStored", "d3", " j2", "e2 ", "D3", "J2", "E2", "Accounting", "O'Neil Chair",
                   "lee, Bob"}),
    testsupport::CaseName());

} // namespace
