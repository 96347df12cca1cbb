#include "jobrequirements.h"

#include "common/connection.h"
#include "common/shared.h"

namespace method {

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
    db::Transaction tx(module.connection());
    if (!tx.ok()) {
        module.ReportLastError(QStringLiteral("BEGIN"));
        return false;
    }
    if (!module.ExecuteSQL(QStringLiteral("DELETE FROM tblJobRequirements WHERE JobTitleID = ? AND ProcedureID IN "
                                          "(SELECT ProcedureID FROM tblProcedure WHERE Inactive = 0)"),
                           {jobTitleId}))
        return false;
    for (const QString &id : procedureIds)
        if (!module.ExecuteSQL(QStringLiteral("INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES (?, ?)"),
                               {jobTitleId, id}))
            return false;
    if (!tx.commit()) {
        module.ReportLastError(QStringLiteral("COMMIT"));
        return false;
    }
    return true;
}

} // namespace method
