#pragma once
// Rules both training panels share: the renewal date of a training and which
// trainers are offered for a procedure.
#include "data/boundstatements.h"

#include <QString>

class QWidget;

namespace kit { class SharedModule; }

namespace training {

// The renewal date ("MM/dd/yyyy") of a training completed on `completed`
// (typed "MM/dd/yyyy") for a procedure renewed every `months` months (at most
// 1200, month-end clamped). Empty when the date is not a date or the period
// is empty or not a number.
QString renewalText(const QString &completed, const QString &months);

// The procedure type codes. A stored code is one of them as the column
// compares it: "i" and " I " are Internal.
inline constexpr QLatin1Char kInternal{'I'}, kExternal{'E'}, kComputer{'O'}, kVideo{'V'};
bool isType(const QString &typeCode, QLatin1Char code);
// Computer or video training: media products are its trainers.
bool isMediaType(const QString &typeCode);
// Internal or external training: people are its trainers.
bool isPersonType(const QString &typeCode);

// The trainers offered (key TrainerID, text Name), as a bound query; an empty
// statement when the procedure's type offers no trainer.
// Training by employee: internal and external trainers together for "I" and
// "E", media products for "O" and "V" (key TrainerID, display Name).
db::BoundStatement employeeTrainerQuery(const QString &typeCode, const QString &procedureId);
// Training by group: internal trainers only for "I", external only for "E",
// media products for "O" and "V".
db::BoundStatement groupTrainerQuery(const QString &typeCode, const QString &procedureId);

// The procedures a training can be entered for: the active ones, by title
// (key ProcedureID, text ProcedureTitle).
db::BoundStatement activeProcedureQuery();

// Puts the focus back into a field once the focus change under way has ended,
// its text selected: a refusal keeps what was typed.
void focusBack(QWidget *field);

// Description of a procedure type code ("" when it has none).
QString typeDescription(kit::SharedModule &module, const QString &typeCode);

} // namespace training
