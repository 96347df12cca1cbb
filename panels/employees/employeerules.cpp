/*
 * Runs the employee checks in a fixed order and returns the first that fails, with its message,
 * box style, fix and field for the panel to act on. Each check is gated by judged, so it runs only
 * when the user changed one of its fields. The two database questions are callbacks, asked only
 * when a check gets that far.
 */
#include "employeerules.h"

#include "data/dates.h"
#include "kit/valuerules.h"
#include "platform/dialogs.h"

namespace employees {

namespace {
// An empty text counts as a good date; only a non-empty text that dates::IsDate refuses is bad.
bool badDate(const QString &text) { return !text.isEmpty() && !dates::IsDate(text); }
QString dateMessage(const char *what)
{
    return QString::fromLatin1(what)
           + QStringLiteral(" is invalid.  Enter a valid date using the MM/DD/YYYY format.");
}
const QString kUniqueId = QStringLiteral("A unique Employee ID is required to store this Employee Record");
} // namespace

std::optional<RuleFailure> checkEmployee(const EmployeeForm &f, const EmployeeChecks &checks)
{
    using platform::vbInformation;
    using platform::vbOKOnly;
    // Whether the user changed any of a check's fields.
    const auto judged = [&](std::initializer_list<EmployeeField> fields) {
        for (EmployeeField field : fields)
            if (!f.untouched.contains(field)) return true;
        return false;
    };
    using F = EmployeeField;
    // The order decides which message shows when several checks fail: department, job title,
    // names, the two dates, inactive, termination, then id.
    if (judged({F::Department}) && f.department.isEmpty())
        return RuleFailure{QStringLiteral("A department is required to store this Employee Record"), vbInformation, RuleFix::None,
                           F::Department};
    if (judged({F::JobTitle}) && f.jobTitle.isEmpty())
        return RuleFailure{QStringLiteral("A JobTitle is required to store this Employee Record"), vbInformation, RuleFix::None,
                           F::JobTitle};
    // A name of blanks only is no name.
    if (judged({F::FirstName}) && values::isBlank(f.firstName))
        return RuleFailure{QStringLiteral("A First Name is required to store this Employee Record"), vbInformation, RuleFix::None,
                           F::FirstName};
    if (judged({F::LastName}) && values::isBlank(f.lastName))
        return RuleFailure{QStringLiteral("A Last Name is required to store this Employee Record"), vbInformation, RuleFix::None,
                           F::LastName};
    if (judged({F::DateHired}) && badDate(f.dateHired))
        return RuleFailure{dateMessage("Date Hired"), vbInformation, RuleFix::DateHired, F::DateHired};
    if (judged({F::NextReview}) && badDate(f.nextReview))
        return RuleFailure{dateMessage("Next Review Date"), vbInformation, RuleFix::NextReview, F::NextReview};
    // Asked when the user sets Inactive, not when an employee stored inactive is saved.
    if (judged({F::Inactive}) && f.inactive && checks.supervisesActive && checks.supervisesActive())
        return RuleFailure{QStringLiteral("There are active employees assigned to this supervisor"), vbOKOnly,
                           RuleFix::UncheckInactive, F::Inactive};
    // An active employee has no termination date; it is not checked then.
    const QString terminated = f.inactive ? f.dateTerminated : QString();
    // Judged also when only Inactive changed, because ticking it brings a typed termination date
    // under the check.
    if (judged({F::DateTerminated, F::Inactive}) && badDate(terminated))
        return RuleFailure{dateMessage("Date Terminated"), vbInformation, RuleFix::DateTerminated, F::DateTerminated};
    // Compared only when both dates are present and valid, so it never repeats the messages above.
    // For example, hired 05/01/2020 and terminated 04/30/2020 fails here.
    if (judged({F::DateHired, F::DateTerminated, F::Inactive}) && !f.dateHired.isEmpty() && !terminated.isEmpty()
        && !badDate(f.dateHired) && !badDate(terminated) && dates::parse(terminated) < dates::parse(f.dateHired))
        return RuleFailure{QStringLiteral("Date Hired occurs before Date Terminated"), vbOKOnly,
                           RuleFix::DateTerminated, F::DateTerminated};
    // Carries no fix and keeps the default field, EmployeeId.
    if (judged({F::EmployeeId}) && f.employeeId.isEmpty()) return RuleFailure{kUniqueId, vbInformation};
    // Not gated by judged: every insert asks. A missing callback counts the same as a taken id,
    // and both give the unique-id message.
    if (f.insert && !(checks.idIsFree && checks.idIsFree())) return RuleFailure{kUniqueId, vbInformation};
    return std::nullopt;
}

} // namespace employees
