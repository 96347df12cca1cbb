#pragma once
// The rules a procedure must pass before it is written: renewal months, the
// required id, title and type, uniqueness, and the three dates.
#include "kit/valuerules.h"

#include <QString>
#include <functional>
#include <optional>

namespace procedures {

// The Renewal field read once into whole months (0 to 1200); the same
// number goes to INSERT and UPDATE.
using values::Renewal;
using values::parseRenewal;
using values::renewalMessage;

// What the user typed, as the rules see it. A stored procedure's fields
// that still show what was read are judged no more: an older file's value
// (a renewal of 1500 months, a title left empty) stays as stored and never
// stops the save of another field. A new procedure keeps nothing.
struct ProcedureForm {
    QString id;
    QString title;
    bool hasType = false;
    QString renewal;
    QString activeFrom;
    QString activeTo;
    QString nextReview;
    bool idKept = false;
    bool titleKept = false;
    bool typeKept = false;
    bool renewalKept = false;
    bool activeFromKept = false;
    bool activeToKept = false;
    bool nextReviewKept = false;
};

// The field a failed rule gives the focus, its text selected (None: none).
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

} // namespace procedures
