#pragma once
// The checks an employee record passes before it is stored, in their fixed
// order, each with its message, box style and what it does to the fields.
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace employees {

// The fields the checks judge.
enum class EmployeeField { Department, JobTitle, FirstName, LastName, DateHired, NextReview, Inactive, DateTerminated,
                           EmployeeId };

// What the panel's fields hold when Save is pressed.
struct EmployeeForm {
    QString employeeId;
    QString firstName, lastName;
    QString department, jobTitle;   // the shown entries ("" when none is chosen)
    QString dateHired, nextReview, dateTerminated;
    bool inactive = false;
    bool insert = false;            // a new employee
    // The fields the user left as they were read: a check runs only when
    // one of its fields was changed, so a stored value nobody touched (a
    // retired department, a null name, an odd date) is never judged again.
    // Empty for a new employee.
    QSet<EmployeeField> untouched;
};

// What a failed check does beyond focusing its field, the text typed kept
// and selected: a refused date stays on screen, never emptied or put back.
enum class RuleFix {
    None,
    DateHired,        // the date refused, focused and selected
    NextReview,
    DateTerminated,
    UncheckInactive,
};

struct RuleFailure {
    QString message;
    int style = 0;
    RuleFix fix = RuleFix::None;
    EmployeeField field = EmployeeField::EmployeeId;   // the field refused: focused, its text selected
};

// Database answers the checks need, asked only when a check gets that far.
struct EmployeeChecks {
    std::function<bool()> supervisesActive;   // some active employee reports to this one
    std::function<bool()> idIsFree;           // no employee has the typed id
};

// The first failing check, or nothing when the record may be stored.
std::optional<RuleFailure> checkEmployee(const EmployeeForm &form, const EmployeeChecks &checks);

} // namespace employees
