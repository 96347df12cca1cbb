#include "jobrequirements.h"

#include "data/storedreadings.h"
#include "kit/boundwrite.h"
#include "kit/shared.h"

namespace method {

const QString kRequiredSql = QStringLiteral(
    "SELECT r.ProcedureID, p.ProcedureTitle FROM tblJobRequirements r "
    "INNER JOIN tblProcedure p ON r.ProcedureID = p.ProcedureID "
    "WHERE r.JobTitleID = ? AND %1 ORDER BY p.ProcedureTitle").arg(db::flagClearSql(QStringLiteral("p.Inactive")));

// NOT IN over a set that holds a null matches nothing: the null ids are left
// out of the set.
const QString kNotRequiredSql = QStringLiteral(
    "SELECT ProcedureID, ProcedureTitle FROM tblProcedure WHERE %1 AND ProcedureID NOT IN "
    "(SELECT ProcedureID FROM tblJobRequirements WHERE JobTitleID = ? AND ProcedureID IS NOT NULL) "
    "ORDER BY ProcedureTitle").arg(db::flagClearSql(QStringLiteral("Inactive")));

const QString kJobTitlesSql =
    QStringLiteral("SELECT JobTitleId, JobTitle FROM tblJobTitle WHERE %1 ORDER BY JobTitle")
        .arg(db::flagClearSql(QStringLiteral("Inactive")));

namespace {

const QString kRequirements = QStringLiteral("tblJobRequirements");

// Whether the table holds a row of this key; false as well when the read
// failed (reported).
bool holds(db::SharedModule &module, const QString &table, const db::ColumnValues &key, bool *failed)
{
    db::RecordsetPtr rs = db::open(module, db::selectWhere(table, {key.first().column}, key));
    *failed = !db::isOpen(rs);
    return db::hasRow(rs);
}

} // namespace

bool saveRequirements(db::SharedModule &module, const QString &jobTitleId, const QStringList &read,
                      const QStringList &listed)
{
    QStringList added, removed;
    for (const QString &id : listed)
        if (!read.contains(id) && !added.contains(id)) added << id;
    for (const QString &id : read)
        if (!listed.contains(id) && !removed.contains(id)) removed << id;
    if (added.isEmpty() && removed.isEmpty()) return true;
    const auto elsewhere = [&] {
        module.msg(db::changedElsewhereMessage(), 48);
        return false;
    };
    return db::inTransaction(module, [&] {
        bool failed = false;
        // Never a requirement of a job title or procedure removed meanwhile.
        if (!holds(module, QStringLiteral("tblJobTitle"), {{QStringLiteral("JobTitleID"), jobTitleId}}, &failed))
            return failed ? false : elsewhere();
        for (const QString &id : removed) {
            int gone = 0;
            if (!module.ExecuteSQL(QStringLiteral("DELETE FROM tblJobRequirements WHERE JobTitleID = ? AND ProcedureID = ?"),
                                   {jobTitleId, id}, &gone))
                return false;
            if (gone == 0) return elsewhere();
        }
        for (const QString &id : added) {
            const db::ColumnValues pair{{QStringLiteral("JobTitleID"), jobTitleId}, {QStringLiteral("ProcedureID"), id}};
            if (!holds(module, QStringLiteral("tblProcedure"), {{QStringLiteral("ProcedureID"), id}}, &failed))
                return failed ? false : elsewhere();
            if (holds(module, kRequirements, pair, &failed) || failed) return failed ? false : elsewhere();
            if (!db::run(module, db::insertInto(kRequirements, pair))) return false;
        }
        return true;
    });
}

} // namespace method
