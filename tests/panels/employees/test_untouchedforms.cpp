// An active employee as an older release or another tool stored it (a
// retired department or job title, one naming no row, no last name, a
// termination date, stored inactive while supervising active employees), and
// the termination date that goes with Inactive: each driven through the real
// Employee container with clicks and keys, one field saved, every column read
// back as stored.
#include "storedforms.h"
#include "tests/support/casename.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

using testing_support::StoredCells;

// Edit shows the stored entries; a save of one other field passes and
// writes that field alone.

struct OddEmployee {
    const char *name;
    const char *set;          // SQL assignments over the plain employee
    const char *department;   // the Department pick's entry at Edit, trimmed
    const char *jobTitle;
};

void PrintTo(const OddEmployee &c, std::ostream *os) { *os << c.name; }

const OddEmployee kOddEmployees[] = {
    {"RetiredDepartment", "DepartmentID = 'D9'", "Old Dept (Inactive)", "Clerk"},
    {"DepartmentNamingNoRow", "DepartmentID = 'DX'", "DX", "Clerk"},
    {"RetiredJobTitle", "JobTitleID = 'J9'", "Sales", "Old Title (Inactive)"},
    {"JobTitleNamingNoRow", "JobTitleID = ' JX'", "Sales", " JX"},
    {"NoDepartmentNorJobTitle", "DepartmentID = NULL, JobTitleID = ''", "", ""},
    {"NullLastName", "LastName = NULL", "Sales", "Clerk"},
    {"BlankFirstName", "FirstName = '  '", "Sales", "Clerk"},
    {"TerminationDateWhileActive", "DateTerminated = '2030-06-30'", "Sales", "Clerk"},
    {"HireDateThatIsNoDate", "DateHired = 'soon', NextReviewDate = '31/12/2024'", "Sales", "Clerk"},
    {"StoredInactiveSupervisingActiveOnes", "Inactive = 1", "Sales", "Clerk"},
    {"StoredInactiveAsTextWithADate", "Inactive = 'True', DateTerminated = '2001-01-01'", "Sales", "Clerk"},
};

struct EditedBox {
    const char *box, *column, *typed;
};

void PrintTo(const EditedBox &c, std::ostream *os) { *os << c.box; }

const EditedBox kEditedBoxes[] = {
    {"Email", "Email", "ann@x.org"},
    {"Extension", "Extension", "42"},
    {"OfficeLocation", "OfficeLocation", "Room 4"},
};

using OddParam = std::tuple<OddEmployee, EditedBox>;

std::string oddName(const ::testing::TestParamInfo<OddParam> &info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).box;
}

class OddEmployees : public StoredForms, public ::testing::WithParamInterface<OddParam> {};

// E1 supervises E2, who is active.
TEST_P(OddEmployees, EditShowsTheStoredEntriesAndASaveOfOneFieldWritesItAlone)
{
    const OddEmployee &c = std::get<0>(GetParam());
    const EditedBox &b = std::get<1>(GetParam());
    exec(QStringLiteral("UPDATE tblEmployeePublic SET %1 WHERE EmployeeID = 'E1'").arg(QString::fromLatin1(c.set)));
    const StoredCells before = cells("tblEmployeePublic");
    const qint64 row = rowOf("tblEmployeePublic", "EmployeeID = 'E1'");
    auto t = open();
    ASSERT_TRUE(t);
    auto *p = t->employee();
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E1")));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    ASSERT_EQ(p->saveButton()->text(), QStringLiteral("Save"));
    EXPECT_EQ(p->departmentList()->currentText().trimmed(), QString::fromLatin1(c.department).trimmed());
    EXPECT_EQ(p->jobTitleList()->currentText().trimmed(), QString::fromLatin1(c.jobTitle).trimmed());
    typeAtEnd(pub(t.get(), b.box), QString::fromLatin1(b.typed));
    seam.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(p->saveButton()->text(), QStringLiteral("Edit"));
    const StoredCells after = cells("tblEmployeePublic");
    EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM tblEmployeePublic WHERE EmployeeID = 'E1'").arg(QString::fromLatin1(b.column)))
                  .toString(),
              QString::fromLatin1(b.typed));
    EXPECT_EQ(without(after, row, b.column), without(before, row, b.column));
}

INSTANTIATE_TEST_SUITE_P(StoredForms, OddEmployees,
                         ::testing::Combine(::testing::ValuesIn(kOddEmployees), ::testing::ValuesIn(kEditedBoxes)),
                         oddName);

// The termination date goes with Inactive: emptied at Save when Inactive is
// off and the user changed either in this edit; otherwise it stays as stored.
struct TerminationCase {
    const char *name;
    const char *inactive;    // as stored
    bool tickTwice;          // Inactive clicked on and off again
    const char *typed;       // into Date Terminated while Inactive is on ("" none)
    const char *stored;      // quote(DateTerminated) afterwards
    const char *inactiveAfter;
};

void PrintTo(const TerminationCase &c, std::ostream *os) { *os << c.name; }

class TerminationDate : public StoredForms, public ::testing::WithParamInterface<TerminationCase> {};

TEST_P(TerminationDate, EmptiedOnlyWhenTheUserChangedItOrInactive)
{
    const TerminationCase &c = GetParam();
    exec(QStringLiteral("UPDATE tblEmployeePublic SET DateTerminated = '2030-06-30', Inactive = %1 WHERE EmployeeID = 'E2'")
             .arg(QString::fromLatin1(c.inactive)));
    const StoredCells before = cells("tblEmployeePublic");
    const qint64 row = rowOf("tblEmployeePublic", "EmployeeID = 'E2'");
    auto t = open();
    ASSERT_TRUE(t);
    auto *p = t->employee();
    ASSERT_TRUE(testing_support::clickKey(p->list(), QStringLiteral("E2")));
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Edit
    QCheckBox *inactive = p->inactiveBox();
    const auto click = [&] { QTest::mouseClick(inactive, Qt::LeftButton, {}, QPoint(6, inactive->height() / 2)); };
    if (c.tickTwice) click();
    if (*c.typed) {
        QLineEdit *date = pub(t.get(), "txtDateTerminated");
        ASSERT_TRUE(date->isEnabled());
        QTest::mouseClick(date, Qt::LeftButton);
        QTest::keySequence(date, QKeySequence::SelectAll);
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
    }
    if (c.tickTwice) click();
    typeAtEnd(pub(t.get(), "Email"), QStringLiteral("bob@x.org"));
    seam.clear();
    QTest::mouseClick(p->saveButton(), Qt::LeftButton);   // Save
    EXPECT_TRUE(seam.boxes.isEmpty()) << seam.prompts().join('|').toStdString();
    EXPECT_EQ(value("SELECT quote(DateTerminated) || '|' || quote(Inactive) FROM tblEmployeePublic WHERE EmployeeID = 'E2'")
                  .toString(),
              QString::fromLatin1(c.stored) + QLatin1Char('|') + QString::fromLatin1(c.inactiveAfter));
    StoredCells a = without(cells("tblEmployeePublic"), row, "Email"), b = without(before, row, "Email");
    for (StoredCells *cellsOf : {&a, &b}) {
        (*cellsOf)[row].remove(QStringLiteral("DateTerminated"));
        (*cellsOf)[row].remove(QStringLiteral("Inactive"));
    }
    EXPECT_EQ(a, b);
}

INSTANTIATE_TEST_SUITE_P(StoredForms, TerminationDate, ::testing::Values(
    TerminationCase{"ActiveLeftAlone", "0", false, "", "'2030-06-30'", "0"},
    TerminationCase{"InactiveLeftAlone", "1", false, "", "'2030-06-30'", "1"},
    TerminationCase{"InactiveAsTextLeftAlone", "'Yes'", false, "", "'2030-06-30'", "'Yes'"},
    TerminationCase{"TickedOnAndOffAgain", "0", true, "", "'2030-06-30'", "0"},
    TerminationCase{"DateTypedWhileTickedThenUnticked", "0", true, "01/01/2031", "NULL", "0"},
    TerminationCase{"DateRetypedWhileInactive", "1", false, "01/01/2031", "'2031-01-01'", "1"}),
    testsupport::CaseName());

} // namespace
