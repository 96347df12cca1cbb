/*
 * Builds what the two training panels show about a procedure: a renewal date, the trainer query
 * for a procedure type, and keyed list fills. Each query builder returns SQL with ? placeholders
 * plus the values to bind, in order. fillKeyed runs such a query through the shared module and
 * keeps column 0 as each entry's key, which keyAt reads back by index.
 */
#include "trainingrules.h"

#include "common/dates.h"
#include "common/shared.h"

#include <QComboBox>
#include <QListWidget>
#include <cmath>

namespace coach {

QString renewalText(const QString &completed, const QString &months)
{
    const QDate from = dates::parse(completed);
    bool ok = false;
    const double m = months.trimmed().toDouble(&ok);
    // The non-finite check must come before the int conversion below, which has no defined result
    // for infinity or NaN; any failure here gives an empty string, not a date.
    if (!from.isValid() || !ok || !std::isfinite(m)) return QString();
    // Whole months only; a period beyond the cap counts as the cap.
    const int whole = m > 1200 ? 1200 : m < -1200 ? -1200 : int(m);
    // The int() above truncates toward zero, so "6.9" gives 6 months and "-2.5" gives -2, while
    // "5000" is first capped to 1200.
    return dates::addRenewal(from, whole).toString(QStringLiteral("MM/dd/yyyy"));
}

namespace {
const QString kInternalName = QStringLiteral("e.LastName || ', ' || e.FirstName || ' ' || e.MiddleName");

// Carries one placeholder and no ORDER BY, so it can stand alone or be joined by UNION and then
// sorted once by the caller.
QString externalTrainers()
{
    return QStringLiteral("SELECT q.TrainerID, ") + kInternalName
           + QStringLiteral(" AS Name FROM tblTrainerQualifcation q, tblTrainersExternal e "
                            "WHERE q.TrainerID = e.TrainerID AND q.ProcedureID = ? AND e.Inactive = 0");
}

// Only trainers marked active in both the internal-trainer table and the employee table are
// offered.
QString internalTrainers()
{
    return QStringLiteral("SELECT q.TrainerID, ") + kInternalName
           + QStringLiteral(" AS Name FROM tblTrainerQualifcation q, tblEmployeePublic e, tblTrainersInternal i "
                            "WHERE q.TrainerID = e.EmployeeID AND i.TrainerID = e.EmployeeID AND q.ProcedureID = ? "
                            "AND i.Inactive = 0 AND e.Inactive = 0");
}

// Products keep the order their qualification rows were stored in (rowid), not name order.
TrainerQuery mediaTrainers(const QString &procedureId)
{
    return {QStringLiteral("SELECT q.TrainerID, e.ProductName AS Name FROM tblTrainerQualifcation q, tblTrainersOther e "
                           "WHERE q.TrainerID = e.TrainerID AND q.ProcedureID = ? ORDER BY q.rowid"),
            {procedureId}};
}

bool isMedia(const QString &code) { return code == QLatin1String("O") || code == QLatin1String("V"); }
} // namespace

TrainerQuery employeeTrainerQuery(const QString &typeCode, const QString &procedureId)
{
    if (isMedia(typeCode)) return mediaTrainers(procedureId);
    // The UNION statement has one placeholder per half, so the procedure is bound twice; UNION
    // also drops rows that appear in both halves.
    if (typeCode == QLatin1String("I") || typeCode == QLatin1String("E"))
        return {externalTrainers() + QStringLiteral(" UNION ") + internalTrainers() + QStringLiteral(" ORDER BY Name"),
                {procedureId, procedureId}};
    // Any other type code gives an empty statement, which fillKeyed turns into an emptied list
    // with 0 entries.
    return {};
}

TrainerQuery groupTrainerQuery(const QString &typeCode, const QString &procedureId)
{
    if (isMedia(typeCode)) return mediaTrainers(procedureId);
    if (typeCode == QLatin1String("I")) return {internalTrainers() + QStringLiteral(" ORDER BY Name"), {procedureId}};
    if (typeCode == QLatin1String("E")) return {externalTrainers() + QStringLiteral(" ORDER BY Name"), {procedureId}};
    return {};
}

int fillKeyed(db::SharedModule &module, QWidget *list, const QString &sql, const QVariantList &params,
              bool skipPlaceholders)
{
    // Cleared before anything else, so the list ends up empty on an empty statement, a failed
    // query or no rows.
    db::lists::clear(list);
    if (sql.isEmpty()) return 0;
    db::RecordsetPtr rs = module.OpenRecordset(sql, params);
    if (!db::hasRow(rs)) return 0;
    auto *lw = qobject_cast<QListWidget *>(list);
    auto *cb = qobject_cast<QComboBox *>(list);
    int n = 0;
    for (const QVariantList &row : rs->rows()) {
        // Columns after the first are joined by spaces with nulls skipped: a row (7, "Lee", NULL,
        // "Ann") shows "Lee Ann" with key "7".
        QStringList parts;
        for (int i = 1; i < row.size(); ++i)
            if (!row.at(i).isNull()) parts << row.at(i).toString();
        const QString text = parts.join(QLatin1Char(' '));
        if (skipPlaceholders && db::isPlaceholderEntry(text + QLatin1Char(' '))) continue;
        const QString key = row.value(0).toString();
        if (lw) {
            auto *item = new QListWidgetItem(text, lw);
            item->setData(Qt::UserRole, key);
        } else if (cb) {
            cb->addItem(text, key);
        }
        // Counts every row kept past the placeholder test, whichever widget kind the list is.
        ++n;
    }
    return n;
}

QString keyAt(QWidget *list, int index)
{
    if (auto *lw = qobject_cast<QListWidget *>(list)) {
        const QListWidgetItem *item = lw->item(index);
        return item ? item->data(Qt::UserRole).toString() : QString();
    }
    // A negative index, which a combo box reports when nothing is selected, gives an empty key.
    if (auto *cb = qobject_cast<QComboBox *>(list)) return index >= 0 ? cb->itemData(index).toString() : QString();
    return QString();
}

QString typeDescription(db::SharedModule &module, const QString &typeCode)
{
    // The type code is bound as a parameter, not spliced into the statement.
    db::RecordsetPtr rs = module.OpenRecordset(
        QStringLiteral("SELECT CodeDesc FROM tblCodeDscr WHERE CodeName = 'ProcedureType' AND CodeValue = ?"), {typeCode});
    return db::hasRow(rs) ? db::TrimNull(rs->field(0)) : QString();
}

} // namespace coach
