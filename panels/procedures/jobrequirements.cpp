/*
 * Holds the queries for the procedures required and not required by a job title and for active job
 * titles, each leaving out inactive rows through flagClearSql. saveRequirements compares the
 * requirements as read with those now listed, deletes the rows that are no longer listed and
 * inserts the new procedures, all in one transaction, and gives up with a message when a row it
 * relies on changed meanwhile.
 */
#include "jobrequirements.h"

#include "data/storedreadings.h"
#include "kit/boundwrite.h"
#include "kit/shared.h"

namespace procedures {

// The rowid lets each requirement row be deleted by itself. Ordering by title and then rowid keeps
// repeated procedures in stored order.
const QString kRequiredSql = QStringLiteral(
    "SELECT r.ProcedureID, p.ProcedureTitle, r.rowid FROM tblJobRequirements r "
    "INNER JOIN tblProcedure p ON r.ProcedureID = p.ProcedureID "
    "WHERE r.JobTitleID = ? AND %1 ORDER BY p.ProcedureTitle, r.rowid").arg(db::flagClearSql(QStringLiteral("p.Inactive")));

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
bool holds(kit::SharedModule &module, const QString &table, const db::ColumnValues &key, bool *failed)
{
    db::RecordsetPtr rs = kit::open(module, db::selectWhere(table, {key.first().column}, key));
    *failed = !db::isOpen(rs);
    return db::hasRow(rs);
}

} // namespace

// Returns true when nothing changed or everything was stored. It returns false on a failed
// statement, or, after message style 48, when the job title or procedure is gone or the pair
// already exists.
bool saveRequirements(kit::SharedModule &module, const QVariant &jobTitleId, const Requirements &read,
                      const Requirements &listed)
{
    const auto listedRow = [&](const QVariant &rowid) {
        for (const Requirement &r : listed)
            if (r.rowid.isValid() && db::sameStored(r.rowid, rowid)) return true;
        return false;
    };
    Requirements removed;
    QVariantList added;
    // A row that was read is removed when no listed entry carries its rowid.
    for (const Requirement &r : read)
        if (!listedRow(r.rowid)) removed << r;
    for (const Requirement &r : listed) {
        // Listed entries with a rowid are already stored, so only entries without one are new.
        if (r.rowid.isValid()) continue;
        bool again = false;
        // A procedure listed twice as new is inserted once.
        for (const QVariant &id : added) again = again || db::sameStored(id, r.procedureId);
        if (!again) added << r.procedureId;
    }
    if (added.isEmpty() && removed.isEmpty()) return true;
    const auto elsewhere = [&] {
        module.msg(kit::changedElsewhereMessage(), 48);
        return false;
    };
    const QString jobColumn = QStringLiteral("JobTitleID"), procedureColumn = QStringLiteral("ProcedureID");
    return kit::inTransaction(module, [&] {
        bool failed = false;
        // Never a requirement of a job title or procedure removed meanwhile.
        if (!holds(module, QStringLiteral("tblJobTitle"), {{jobColumn, jobTitleId}}, &failed))
            return failed ? false : elsewhere();
        // Each row removed by itself: its copies stay (said, when it is gone).
        for (const Requirement &r : removed)
            if (!kit::runOne(module, db::deleteWhere(kRequirements, db::rowKey(r.rowid, {{jobColumn, jobTitleId},
                                                                                     {procedureColumn, r.procedureId}}))))
                return false;
        for (const QVariant &id : added) {
            const db::ColumnValues pair{{jobColumn, jobTitleId}, {procedureColumn, id}};
            if (!holds(module, QStringLiteral("tblProcedure"), {{procedureColumn, id}}, &failed))
                return failed ? false : elsewhere();
            // A pair that is already stored counts as changed elsewhere, so the whole save is
            // abandoned rather than storing it twice.
            if (holds(module, kRequirements, pair, &failed) || failed) return failed ? false : elsewhere();
            if (!kit::run(module, db::insertInto(kRequirements, pair))) return false;
        }
        return true;
    });
}

} // namespace procedures
