#include "employeerules.h"

#include "data/dates.h"
#include "kit/valuerules.h"
#include "platform/dialogs.h"

namespace employees {

namespace {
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
    if (f.department.isEmpty())
        return RuleFailure{QStringLiteral("A department is required to store this Employee Record"), vbInformation};
    if (f.jobTitle.isEmpty())
        return RuleFailure{QStringLiteral("A JobTitle is required to store this Employee Record"), vbInformation};
    // A name of blanks only is no name.
    if (values::isBlank(f.firstName))
        return RuleFailure{QStringLiteral("A First Name is required to store this Employee Record"), vbInformation};
    if (values::isBlank(f.lastName))
        return RuleFailure{QStringLiteral("A Last Name is required to store this Employee Record"), vbInformation};
    if (badDate(f.dateHired)) return RuleFailure{dateMessage("Date Hired"), vbInformation, RuleFix::DateHired};
    if (badDate(f.nextReview))
        return RuleFailure{dateMessage("Next Review Date"), vbInformation, RuleFix::NextReview};
    if (f.inactive && checks.supervisesActive && checks.supervisesActive())
        return RuleFailure{QStringLiteral("There are active employees assigned to this supervisor"), vbOKOnly,
                           RuleFix::UncheckInactive};
    // An active employee has no termination date; it is not checked then.
    const QString terminated = f.inactive ? f.dateTerminated : QString();
    if (badDate(terminated))
        return RuleFailure{dateMessage("Date Terminated"), vbInformation, RuleFix::DateTerminated};
    if (!f.dateHired.isEmpty() && !terminated.isEmpty()
        && dates::parse(terminated) < dates::parse(f.dateHired))
        return RuleFailure{QStringLiteral("Date Hired occurs before Date Terminated"), vbOKOnly,
                           RuleFix::DateTerminated};
    if (f.employeeId.isEmpty()) return RuleFailure{kUniqueId, vbInformation};
    if (f.insert && !(checks.idIsFree && checks.idIsFree())) return RuleFailure{kUniqueId, vbInformation};
    return std::nullopt;
}

} // namespace employees
