/*
 * Repairs data during an upgrade. It makes sure each of three tables has a placeholder row named
 * NONE, points every employee without a supervisor at the NONE employee, and fills empty renewal
 * and expiry dates from each record's base date plus its procedure's renewal months. The
 * placeholder steps share ensurePlaceholder(), which checks for the row and takes the lowest
 * unused seven-digit id through freePlaceholderId(). The date steps share backfillDates(), which
 * reads the five columns of its query by position. Row failures go to s_.fail() and s_.log(),
 * successes to s_.report().
 */
#include "upgrade/datafixups.h"

#include "data/dates.h"

#include <QSet>

namespace upgrade {

namespace {
// The placeholder id range; the query in freePlaceholderId() repeats these bounds as string
// literals, so both must change together.
constexpr int kFirstPlaceholderId = 9000000;
constexpr int kLastPlaceholderId = 9999999;

// Used twice: as ensurePlaceholder()'s existence check, and again afterwards to fetch the NONE
// employee's id.
const QString kNoneEmployeeSql = QStringLiteral(
    "SELECT EmployeeID from tblEmployeePublic where FirstName = 'NONE' AND MiddleName = 'N' and LastName = 'NONE'");
} // namespace

// Returns -1 when the read failed, 0 when every id in the range is taken, otherwise the lowest
// free one; e.g. with 9000000 and 9000001 used it returns 9000002.
int DataFixups::freePlaceholderId(const QString &table, const QString &idColumn)
{
    // One read for the whole range rather than one per candidate.
    db::Recordset rs;
    // Ids are compared after rtrim(), so one stored with trailing spaces still counts as used.
    const QString id = QStringLiteral("rtrim(") + idColumn + QLatin1Char(')');
    if (!s_.read(rs, QStringLiteral("SELECT ") + id + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE length(") +
                         id + QStringLiteral(") = 7 AND ") + id + QStringLiteral(" BETWEEN '9000000' AND '9999999'")))
        return -1;
    QSet<int> used;
    for (const QVariantList &row : rs.rows()) {
        bool ok = false;
        // The string range also admits non-numeric values such as '90000a0'; those fail toInt()
        // and are left out of the used set.
        const int n = row.at(0).toString().toInt(&ok);
        if (ok) used.insert(n);
    }
    // Linear scan upward from the first id, so the lowest gap is reused before any higher id.
    for (int candidate = kFirstPlaceholderId; candidate <= kLastPlaceholderId; ++candidate)
        if (!used.contains(candidate)) return candidate;
    return 0;
}

void DataFixups::ensurePlaceholder(const Placeholder &p)
{
    db::Recordset rs;
    // Any row returned by existsSql means the placeholder is already there; a failed read returns
    // without inserting.
    if (!s_.read(rs, p.existsSql)) return;
    if (!rs.isEOF()) {
        s_.log(p.table + QStringLiteral(": None Row already exists"));
        return;
    }
    const int id = freePlaceholderId(p.table, p.idColumn);
    if (id < 0) return;   // the failed read is logged already
    if (id == 0) {
        s_.log(p.table + QStringLiteral(": No free ID for the NONE row"));
        return;
    }
    // A failed insert ends the search: the next candidate would fail the same way.
    s_.sendSQL1(p.insertSql, {QString::number(id)});
    s_.report(p.table + QStringLiteral(": Inserted NONE row with ID ") + QString::number(id));
}

void DataFixups::UpdateEmployeePublic()
{
    // The NONE employee is recognised by first, middle and last name, not by id.
    ensurePlaceholder({QStringLiteral("tblEmployeePublic"), QStringLiteral("EmployeeID"), kNoneEmployeeSql,
                       QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName) "
                                      "VALUES (?, 'NONE', 'N', 'NONE')")});

    db::Recordset none;
    // Read again after ensurePlaceholder(), so the id is found whether the row was just inserted
    // or already existed; finding none fails the session.
    if (!s_.read(none, kNoneEmployeeSql)) return;
    if (none.isEOF()) {
        s_.fail();
        s_.log(QStringLiteral("tblEmployeePublic: Could not locate NONE user"));
        return;
    }
    // Keys bound as read: one stored with bytes that are not UTF-8 matches its row.
    const QVariant noneId = none.field(0);

    db::Recordset rs;
    // Picks employees whose SupervisorID is null or blank, and leaves out the NONE row itself so
    // it is never made its own supervisor.
    if (!s_.read(rs, QStringLiteral("SELECT EmployeeID FROM tblEmployeePublic WHERE (SupervisorID IS NULL OR "
                                    "rtrim(SupervisorID) = '') AND EmployeeID <> ?"),
                 {noneId}))
        return;
    if (rs.isEOF()) {
        s_.log(QStringLiteral("tblEmployeePublic: No Employees without Supervisors"));
        return;
    }
    PreparedStatement update(s_, QStringLiteral("UPDATE tblEmployeePublic SET SupervisorID = ? WHERE EmployeeID = ?"));
    for (const QVariantList &row : rs.rows()) {
        const QVariant employee = row.at(0);
        // Logged as done only when the row was changed.
        if (!update.runOne({noneId, employee})) {
            s_.fail();
            s_.log(QStringLiteral("tblEmployeePublic: Could not add a supervisor for employee ") + logValue(employee) +
                   QStringLiteral(": no row was changed"));
            // A row that was not changed fails the session but does not stop the remaining
            // employees from being updated.
            continue;
        }
        s_.report(QStringLiteral("tblEmployeePublic: Added supervisor for employee ") + logValue(employee));
    }
}

void DataFixups::UpdateDepartment()
{
    // Same placeholder scheme for departments; the existence check is by DepartmentName only.
    ensurePlaceholder({QStringLiteral("tblDepartment"), QStringLiteral("DepartmentID"),
                       QStringLiteral("SELECT DepartmentName from tblDepartment where DepartmentName = 'NONE'"),
                       QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName) VALUES (?, 'NONE')")});
}

void DataFixups::UpdateJobTitle()
{
    // Same placeholder scheme for job titles; the existence check is by JobTitle only.
    ensurePlaceholder({QStringLiteral("tblJobTitle"), QStringLiteral("JobTitleID"),
                       QStringLiteral("SELECT JobTitle from tblJobTitle where JobTitle = 'NONE'"),
                       QStringLiteral("INSERT INTO tblJobTitle (JobTitleID, JobTitle) VALUES (?, 'NONE')")});
}

// readSql yields: key, owner id (employee or trainer), base date, renewal
// months, and whether the procedure exists.
void DataFixups::backfillDates(const QString &table, const QString &readSql, const QString &updateSql,
                               const QString &dateColumn, const QString &nothingLine, const QString &successPrefix)
{
    db::Recordset rs;
    if (!s_.read(rs, readSql)) return;
    if (rs.isEOF()) {
        s_.log(nothingLine);
        return;
    }
    PreparedStatement update(s_, updateSql);
    for (const QVariantList &row : rs.rows()) {
        // Column 4 is the EXISTS result; a record whose procedure is gone is skipped silently,
        // without a log line.
        if (!row.at(4).toBool()) continue;   // procedure gone: left as it is
        const QString owner = logValue(row.at(1));
        const QDate base = dates::fromStored(row.at(2));
        // A missing or unreadable base date is logged and skipped without calling s_.fail(), so it
        // does not fail the upgrade.
        if (!base.isValid()) {
            s_.log(table + QStringLiteral(": No date to start from for record ") + row.at(0).toString() +
                   QStringLiteral(", ") + dateColumn + QStringLiteral(" left empty"));
            continue;
        }
        // An empty renewal period is stored as 0 months.
        const QDate due = dates::addRenewal(base, row.at(3).isNull() ? 0 : row.at(3).toInt());
        // The date is bound as ISO text; runOne() is false when no row changed, for example when
        // the row was filled after the read.
        if (!update.runOne({dates::toIso(due), row.at(0)})) {
            s_.fail();
            s_.log(table + QStringLiteral(": Could not update ") + dateColumn + QStringLiteral(" for record ") +
                   logValue(row.at(0)) + QStringLiteral(": no row was changed"));
            continue;
        }
        s_.report(successPrefix + owner);
    }
}

void DataFixups::UpdateTrainingDetail()
{
    // The update repeats "RenewalDate IS NULL", so a date already present is never overwritten.
    // LIMIT 1 takes one Renewal even when a ProcedureID occurs more than once, and the separate
    // EXISTS tells a missing procedure apart from a null renewal.
    backfillDates(
        QStringLiteral("tblTrainingDetail"),
        QStringLiteral("SELECT d.TrainingDetailID, d.EmployeeID, d.CertifiedDate, "
                       "(SELECT p.Renewal FROM tblProcedure p WHERE p.ProcedureID = d.ProcedureID LIMIT 1), "
                       "EXISTS (SELECT 1 FROM tblProcedure p WHERE p.ProcedureID = d.ProcedureID) "
                       "FROM tblTrainingDetail d WHERE d.RenewalDate IS NULL ORDER BY d.TrainingDetailID"),
        QStringLiteral("UPDATE tblTrainingDetail SET RenewalDate = ? WHERE TrainingDetailID = ? AND RenewalDate IS NULL"),
        QStringLiteral("RenewalDate"), QStringLiteral("No records to update in tblTrainingDetail"),
        QStringLiteral("Updated RenewalDate in tblTrainingDetail for Employee "));
}

void DataFixups::UpdateTrainerQualification()
{
    // Same scheme for trainer qualifications, with rowid as the record key and ExpDate as the date
    // that is filled.
    backfillDates(
        QStringLiteral("tblTrainerQualifcation"),
        QStringLiteral("SELECT q.rowid, q.TrainerID, q.QualDate, "
                       "(SELECT p.Renewal FROM tblProcedure p WHERE p.ProcedureID = q.ProcedureID LIMIT 1), "
                       "EXISTS (SELECT 1 FROM tblProcedure p WHERE p.ProcedureID = q.ProcedureID) "
                       "FROM tblTrainerQualifcation q WHERE q.ExpDate IS NULL ORDER BY q.rowid"),
        QStringLiteral("UPDATE tblTrainerQualifcation SET ExpDate = ? WHERE rowid = ? AND ExpDate IS NULL"),
        QStringLiteral("ExpDate"), QStringLiteral("No records to update in tblTrainerQualifcation"),
        QStringLiteral("Updated ExpirationDate in tblTrainerQualifcation for Trainer "));
}

} // namespace upgrade
