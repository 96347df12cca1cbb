// The save checks of an employee record: their order, messages, box styles
// and what each does to the fields; a stored record's fields the user left
// alone are never judged.
#include "panels/employees/employeerules.h"
#include "platform/dialogs.h"

#include "tests/support/casename.h"

#include <gtest/gtest.h>

namespace {

using employees::EmployeeField;
using employees::EmployeeForm;
using employees::RuleFix;

// A stored record as an older release or another tool left it (no
// department chosen, no last name, a hire date that is no date, stored
// inactive), with only the given fields changed by the user.
EmployeeForm storedOddly(std::initializer_list<EmployeeField> changed)
{
    // The record holds only an id, a first name, a hire date text that is not a date and the
    // inactive flag; department, job title and last name are left empty.
    EmployeeForm f;
    f.employeeId = QStringLiteral("E1");
    f.firstName = QStringLiteral("Ann");
    f.dateHired = QStringLiteral("soon");
    f.inactive = true;
    // Every field the checks can judge starts out marked untouched, so these odd stored values are
    // judged on nothing until the caller's list takes fields out of the set.
    f.untouched = {EmployeeField::Department, EmployeeField::JobTitle, EmployeeField::FirstName,
                   EmployeeField::LastName, EmployeeField::DateHired, EmployeeField::NextReview,
                   EmployeeField::Inactive, EmployeeField::DateTerminated, EmployeeField::EmployeeId};
    // Each field named as changed leaves the untouched set and becomes subject to its check;
    // storedOddly({}) keeps all nine fields untouched.
    for (EmployeeField c : changed) f.untouched.remove(c);
    return f;
}

// A record that passes every check; each case breaks it in its own way.
EmployeeForm good()
{
    // The trailing blanks in department and job title and the apostrophe in the last name must all
    // pass, as the Passes row shows; insert is set so the id uniqueness question is reached.
    EmployeeForm f;
    f.employeeId = QStringLiteral("E9");
    f.firstName = QStringLiteral("Ann");
    f.lastName = QStringLiteral("O'Brien");
    f.department = QStringLiteral("Sales ");
    f.jobTitle = QStringLiteral("Clerk ");
    // This hire date anchors the termination rows: 01/14/2003 is one day earlier and fails,
    // 1/15/2003 is the same day and passes.
    f.dateHired = QStringLiteral("01/15/2003");
    f.insert = true;
    return f;
}

// One row of the table: a change applied to good(), the answers the two database callbacks give,
// and the expected message, box style and RuleFix value; with a null message the record must pass,
// and style and RuleFix are not compared.
struct RuleCase {
    const char *name;
    // May be nullptr, in which case good() is judged unchanged, as in the Passes and IdInUse rows.
    std::function<void(EmployeeForm &)> change;
    bool supervises;   // the database: an active employee reports to this one
    bool idFree;       // the database: the id is unused
    const char *message;   // nullptr: the record passes
    int style;
    RuleFix fix;
};

// No state of its own; every input comes from the RuleCase parameter.
class SaveRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SaveRules, FirstFailingCheckWins)
{
    const RuleCase &c = GetParam();
    EmployeeForm f = good();
    if (c.change) c.change(f);
    // The counters record how often each database callback is called, so the test can show a
    // question is not asked before its check is reached.
    int supervisesAsked = 0, idAsked = 0;
    employees::EmployeeChecks checks{[&] { ++supervisesAsked; return c.supervises; },
                                 [&] { ++idAsked; return c.idFree; }};
    // Rows that break two things at once pin the order: department before job title, first name,
    // last name, hire date and review date, in that order, and the supervisor question before the
    // termination date.
    const auto failure = employees::checkEmployee(f, checks);
    if (!c.message) {
        // The streamed message is only built when the expectation fails, which is exactly when
        // failure holds a value.
        EXPECT_FALSE(failure.has_value()) << failure->message.toStdString();
        return;
    }
    // ASSERT ends the case here, so the dereferences below run only when a failure was returned.
    ASSERT_TRUE(failure.has_value());
    // Compared exactly, including the two blanks after the period in the date messages.
    EXPECT_EQ(failure->message, QString::fromLatin1(c.message));
    EXPECT_EQ(failure->style, c.style);
    EXPECT_EQ(failure->fix, c.fix);
    // The database is asked only when its check is reached.
    EXPECT_LE(supervisesAsked, f.inactive ? 1 : 0);
    EXPECT_LE(idAsked, f.insert ? 1 : 0);
}

// An empty id and an id already in use give this same message.
const char *const kUnique = "A unique Employee ID is required to store this Employee Record";

// In the storedOddly rows the callbacks give the worst answers (supervises true, id taken), so a
// passing row shows those questions did not decide anything for untouched fields, while changing
// Inactive brings the supervisor question back.
INSTANTIATE_TEST_SUITE_P(Order, SaveRules, ::testing::Values(
    RuleCase{"Passes", nullptr, false, true, nullptr, 0, RuleFix::None},
    RuleCase{"NoDepartmentBeforeEverythingElse", [](EmployeeForm &f) { f = EmployeeForm{}; f.insert = true; },
             false, false, "A department is required to store this Employee Record", platform::vbInformation, RuleFix::None},
    RuleCase{"NoJobTitle", [](EmployeeForm &f) { f.jobTitle.clear(); f.firstName.clear(); },
             false, true, "A JobTitle is required to store this Employee Record", platform::vbInformation, RuleFix::None},
    RuleCase{"NoFirstName", [](EmployeeForm &f) { f.firstName.clear(); f.lastName.clear(); },
             false, true, "A First Name is required to store this Employee Record", platform::vbInformation, RuleFix::None},
    RuleCase{"BlankFirstName", [](EmployeeForm &f) { f.firstName = QStringLiteral(" \t "); },
             false, true, "A First Name is required to store this Employee Record", platform::vbInformation, RuleFix::None},
    RuleCase{"BlankLastName", [](EmployeeForm &f) { f.lastName = QString(QChar(0x3000)); },
             false, true, "A Last Name is required to store this Employee Record", platform::vbInformation, RuleFix::None},
    RuleCase{"NoLastName", [](EmployeeForm &f) { f.lastName.clear(); f.dateHired = QStringLiteral("x"); },
             false, true, "A Last Name is required to store this Employee Record", platform::vbInformation, RuleFix::None},
    RuleCase{"BadHireDateBeforeReviewDate", [](EmployeeForm &f) { f.dateHired = QStringLiteral("13/45/2003"); f.nextReview = QStringLiteral("x"); },
             false, true, "Date Hired is invalid.  Enter a valid date using the MM/DD/YYYY format.", platform::vbInformation, RuleFix::DateHired},
    RuleCase{"EmptyHireDatePasses", [](EmployeeForm &f) { f.dateHired.clear(); }, false, true, nullptr, 0, RuleFix::None},
    RuleCase{"BadReviewDate", [](EmployeeForm &f) { f.nextReview = QStringLiteral("02/30/2004"); },
             false, true, "Next Review Date is invalid.  Enter a valid date using the MM/DD/YYYY format.", platform::vbInformation, RuleFix::NextReview},
    RuleCase{"RetiringASupervisor", [](EmployeeForm &f) { f.inactive = true; f.dateTerminated = QStringLiteral("bad"); },
             true, true, "There are active employees assigned to this supervisor", platform::vbOKOnly, RuleFix::UncheckInactive},
    RuleCase{"BadTerminationDate", [](EmployeeForm &f) { f.inactive = true; f.dateTerminated = QStringLiteral("1/2/03"); },
             false, true, "Date Terminated is invalid.  Enter a valid date using the MM/DD/YYYY format.", platform::vbInformation, RuleFix::DateTerminated},
    RuleCase{"TerminationDateOfAnActiveEmployeeIsIgnored", [](EmployeeForm &f) { f.dateTerminated = QStringLiteral("bad"); },
             true, true, nullptr, 0, RuleFix::None},
    RuleCase{"TerminatedBeforeHired", [](EmployeeForm &f) { f.inactive = true; f.dateTerminated = QStringLiteral("01/14/2003"); },
             false, true, "Date Hired occurs before Date Terminated", platform::vbOKOnly, RuleFix::DateTerminated},
    RuleCase{"TerminatedSameDayPasses", [](EmployeeForm &f) { f.inactive = true; f.dateTerminated = QStringLiteral("1/15/2003"); },
             false, true, nullptr, 0, RuleFix::None},
    RuleCase{"DatesCompareAsDatesNotTexts", [](EmployeeForm &f) { f.inactive = true; f.dateTerminated = QStringLiteral("02/01/2002"); f.dateHired = QStringLiteral("12/31/2001"); },
             false, true, nullptr, 0, RuleFix::None},
    RuleCase{"EmptyId", [](EmployeeForm &f) { f.employeeId.clear(); }, false, true, kUnique, platform::vbInformation, RuleFix::None},
    RuleCase{"IdInUse", nullptr, false, false, kUnique, platform::vbInformation, RuleFix::None},
    RuleCase{"StoredEmployeeIsNotTestedForUniqueness", [](EmployeeForm &f) { f.insert = false; }, false, false, nullptr, 0, RuleFix::None},
    RuleCase{"UntouchedStoredValuesAreNotJudged", [](EmployeeForm &f) { f = storedOddly({}); },
             true, false, nullptr, 0, RuleFix::None},
    RuleCase{"ANameTypedIsJudgedAndTheUntouchedOnesAreNot", [](EmployeeForm &f) { f = storedOddly({EmployeeField::FirstName}); f.firstName = QStringLiteral(" "); },
             true, false, "A First Name is required to store this Employee Record", platform::vbInformation, RuleFix::None},
    RuleCase{"ADepartmentPickedIsRequired", [](EmployeeForm &f) { f = storedOddly({EmployeeField::Department}); },
             true, false, "A department is required to store this Employee Record", platform::vbInformation, RuleFix::None},
    RuleCase{"SettingInactiveAsksAboutThoseSupervised", [](EmployeeForm &f) { f = storedOddly({EmployeeField::Inactive}); },
             true, false, "There are active employees assigned to this supervisor", platform::vbOKOnly, RuleFix::UncheckInactive},
    RuleCase{"ATerminationDateTypedIsJudged", [](EmployeeForm &f) { f = storedOddly({EmployeeField::DateTerminated}); f.dateTerminated = QStringLiteral("13/13/2004"); },
             true, false, "Date Terminated is invalid.  Enter a valid date using the MM/DD/YYYY format.", platform::vbInformation, RuleFix::DateTerminated},
    RuleCase{"ATerminationDateTypedBeforeTheStoredHireDate", [](EmployeeForm &f) { f = storedOddly({EmployeeField::DateTerminated}); f.dateHired = QStringLiteral("01/15/2003"); f.dateTerminated = QStringLiteral("01/14/2003"); },
             true, false, "Date Hired occurs before Date Terminated", platform::vbOKOnly, RuleFix::DateTerminated},
    RuleCase{"AHireDateTypedBesideAStoredTerminationDateThatIsNoDate", [](EmployeeForm &f) { f = storedOddly({EmployeeField::DateHired}); f.dateHired = QStringLiteral("01/15/2003"); f.dateTerminated = QStringLiteral("soon"); },
             true, false, nullptr, 0, RuleFix::None}),
    testsupport::CaseName());

} // namespace
