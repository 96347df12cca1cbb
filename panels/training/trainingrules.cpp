/*
 * Builds the rules both training panels share: a renewal date from a completion date and a period,
 * the SQL listing the trainers qualified for a procedure by its type code, the active procedures,
 * refocusing a field after a refusal, and a type code's description. Every trainer query is made
 * from two person queries and one media query. Each query binds the procedure id once per
 * placeholder, and each returns TrainerID and Name.
 */
#include "trainingrules.h"

#include "kit/afterevent.h"
#include "data/dates.h"
#include "data/storedreadings.h"
#include "kit/keyedlist.h"
#include "kit/shared.h"

#include <QLineEdit>
#include <QWidget>

#include <cmath>

namespace training {

QString renewalText(const QString &completed, const QString &months)
{
    const QDate from = dates::parse(completed);
    // The period read as the reports read it; 0 never lapses: no renewal date.
    const int whole = db::renewalMonths(months);
    // An unreadable date or a zero period ends here with an empty text, so no renewal date is
    // shown.
    if (!from.isValid() || whole == 0) return QString();
    return dates::addRenewal(from, whole).toString(QStringLiteral("MM/dd/yyyy"));
}

namespace {
// Only text, with one ? for the procedure id that the caller binds. It yields the same two columns
// as internalTrainers, so the two can be joined by UNION.
QString externalTrainers()
{
    return QStringLiteral("SELECT q.TrainerID, ") + db::personNameSql(QStringLiteral("e"))
           + QStringLiteral(" AS Name FROM tblTrainerQualifcation q, tblTrainersExternal e "
                            "WHERE q.TrainerID = e.TrainerID AND q.ProcedureID = ? AND ")
           + db::flagClearSql(QStringLiteral("e.Inactive"));
}

QString internalTrainers()
{
    // Three tables joined: a trainer is offered only when both its trainer row and its employee
    // row are not flagged inactive.
    return QStringLiteral("SELECT q.TrainerID, ") + db::personNameSql(QStringLiteral("e"))
           + QStringLiteral(" AS Name FROM tblTrainerQualifcation q, tblEmployeePublic e, tblTrainersInternal i "
                            "WHERE q.TrainerID = e.EmployeeID AND i.TrainerID = e.EmployeeID AND q.ProcedureID = ? AND ")
           + db::flagClearSql(QStringLiteral("i.Inactive")) + QStringLiteral(" AND ")
           + db::flagClearSql(QStringLiteral("e.Inactive"));
}

// Media trainers keep the order their qualification rows were stored in, not an order by name.
db::BoundStatement mediaTrainers(const QString &procedureId)
{
    return {QStringLiteral("SELECT q.TrainerID, e.ProductName AS Name FROM tblTrainerQualifcation q, tblTrainersOther e "
                           "WHERE q.TrainerID = e.TrainerID AND q.ProcedureID = ? ORDER BY q.rowid"),
            {procedureId}};
}

} // namespace

bool isType(const QString &typeCode, QLatin1Char code)
{
    return keyed::sameCode(typeCode, QString(code));
}

bool isMediaType(const QString &typeCode) { return isType(typeCode, kComputer) || isType(typeCode, kVideo); }

bool isPersonType(const QString &typeCode) { return isType(typeCode, kInternal) || isType(typeCode, kExternal); }

db::BoundStatement employeeTrainerQuery(const QString &typeCode, const QString &procedureId)
{
    if (isMediaType(typeCode)) return mediaTrainers(procedureId);
    if (isPersonType(typeCode))
        return {externalTrainers() + QStringLiteral(" UNION ") + internalTrainers() + QStringLiteral(" ORDER BY Name"),
                {procedureId, procedureId}};
    return {};
}

db::BoundStatement groupTrainerQuery(const QString &typeCode, const QString &procedureId)
{
    if (isMediaType(typeCode)) return mediaTrainers(procedureId);
    // For a group, the internal and external queries are used alone, each with its single
    // placeholder bound once.
    if (isType(typeCode, kInternal)) return {internalTrainers() + QStringLiteral(" ORDER BY Name"), {procedureId}};
    if (isType(typeCode, kExternal)) return {externalTrainers() + QStringLiteral(" ORDER BY Name"), {procedureId}};
    return {};
}

db::BoundStatement activeProcedureQuery()
{
    return {QStringLiteral("SELECT ProcedureID, ProcedureTitle FROM tblProcedure WHERE ")
                + db::flagClearSql(QStringLiteral("Inactive")) + QStringLiteral(" ORDER BY ProcedureTitle"),
            {}};
}

void focusBack(QWidget *field)
{
    // The focus is set now and again after the current event, so a focus change still under way
    // does not end elsewhere. The text is also selected when the field is a line edit.
    kit::nowAndAfterEvent(field, [field] {
        field->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(field)) line->selectAll();
    });
}

QString typeDescription(kit::SharedModule &module, const QString &typeCode)
{
    db::RecordsetPtr rs = module.OpenRecordset(
        QStringLiteral("SELECT CodeDesc FROM tblCodeDscr WHERE CodeName = 'ProcedureType' "
                       "AND trim(CodeValue) = trim(?) COLLATE NOCASE"),
        {typeCode});
    // Both sides are trimmed and compared without case, so a stored " v" matches "V". No row gives
    // an empty text.
    return db::hasRow(rs) ? db::TrimNull(rs->field(0)) : QString();
}

} // namespace training
