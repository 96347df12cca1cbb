#pragma once
// The rules a procedure must pass before it is written: renewal months, the
// required id, title and type, uniqueness, and the three dates.
#include <QString>
#include <functional>
#include <optional>

namespace method {

// The Renewal field read once into whole months; the same number goes to
// INSERT and UPDATE.
struct Renewal {
    enum Status { Ok, Negative, NotWhole, NotNumber, TooLarge };
    Status status = Ok;
    int months = 0;
    bool ok() const { return status == Ok; }
};

// An empty text is 0 months; blanks around the number are allowed.
Renewal parseRenewal(const QString &text);
// The message for a refused renewal; empty for Ok.
QString renewalMessage(Renewal::Status status);

// What the user typed, as the rules see it.
struct ProcedureForm {
    QString id;
    QString title;
    bool hasType = false;
    QString renewal;
    QString activeFrom;
    QString activeTo;
    QString nextReview;
};

// The field a failed rule empties and gives the focus (None: none).
enum class FormField { None, ActiveFrom, ActiveTo, NextReview, Renewal, Type };

// A failure without a message: the uniqueness lookup failed and has been
// reported already.
struct RuleFailure {
    QString message;
    int style = 0;
    FormField field = FormField::None;
};

// The first rule the form fails, in the panel's order; nothing when it passes.
// isUnique runs only once id and title are there; it returns false when
// id or title is taken, and nothing when the lookup failed (already reported:
// the save stops without a message of its own).
std::optional<RuleFailure> checkProcedure(const ProcedureForm &form,
                                          const std::function<std::optional<bool>()> &isUnique);

} // namespace method
