/*
 * Holds the queries for a job title's required and not-required active procedures and for active
 * job titles, and saveRequirements, which replaces a title's active requirements in one
 * transaction.
 */
#include "jobrequirements.h"

#include "common/boundwrite.h"
#include "common/shared.h"

namespace method {

// Inactive procedures never appear, even when required, so both lists together cover the active
// ones.
const QString kRequiredSql = QStringLiteral(
    "SELECT r.ProcedureID, p.ProcedureTitle FROM tblJobRequirements r "
    "INNER JOIN tblProcedure p ON r.ProcedureID = p.ProcedureID "
    "WHERE r.JobTitleID = ? AND p.Inactive = 0 ORDER BY p.ProcedureTitle");

// NOT IN over a set that holds a null matches nothing: the null ids are left
// out of the set.
const QString kNotRequiredSql = QStringLiteral(
    "SELECT ProcedureID, ProcedureTitle FROM tblProcedure WHERE Inactive = 0 AND ProcedureID NOT IN "
    "(SELECT ProcedureID FROM tblJobRequirements WHERE JobTitleID = ? AND ProcedureID IS NOT NULL) "
    "ORDER BY ProcedureTitle");

const QString kJobTitlesSql =
    QStringLiteral("SELECT JobTitleId, JobTitle FROM tblJobTitle WHERE Inactive = 0 ORDER BY JobTitle");

bool saveRequirements(db::SharedModule &module, const QString &jobTitleId, const QStringList &procedureIds)
{
    return db::inTransaction(module, [&] {
        // Only rows for active procedures are deleted, so requirements on inactive ones, which
        // neither list shows, survive the save.
        if (!module.ExecuteSQL(QStringLiteral("DELETE FROM tblJobRequirements WHERE JobTitleID = ? AND ProcedureID IN "
                                              "(SELECT ProcedureID FROM tblProcedure WHERE Inactive = 0)"),
                               {jobTitleId}))
            return false;
        // Each id becomes one row; the first failed insert returns false and the transaction gets
        // that result.
        for (const QString &id : procedureIds)
            if (!db::run(module, db::insertInto(QStringLiteral("tblJobRequirements"),
                                                {{QStringLiteral("JobTitleID"), jobTitleId},
                                                 {QStringLiteral("ProcedureID"), id}})))
                return false;
        return true;
    });
}

} // namespace method
