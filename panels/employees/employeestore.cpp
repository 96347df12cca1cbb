/*
 * Builds the statements the employee panel runs, turns a result row into an EmployeeRecord, and
 * writes EmployeeWrite values back. The list statements are fixed text. load binds the key into
 * recordSql, whose left joins resolve the department, job title and supervisor codes through
 * rowOfCode. insert and update each run inside kit::inTransaction and first ask picksExist whether
 * the chosen department and job title are still stored; the write statement runs only when that
 * holds.
 */
#include "employeestore.h"

#include "kit/boundwrite.h"
#include "data/dates.h"
#include "kit/storedvalues.h"
#include "data/storedreadings.h"

namespace employees {

// Placeholder employees are kept out of this list, which is ordered by last, first, then middle
// name.
QString EmployeeStore::employeeListSql()
{
    return QStringLiteral("SELECT EmployeeID, ") + db::personNameSql()
           + QStringLiteral(" FROM tblEmployeePublic WHERE ") + db::notPlaceholderEmployeeSql()
           + QStringLiteral(" ORDER BY LastName, FirstName, MiddleName");
}

// Only departments whose Inactive flag is clear and whose name is not a placeholder.
QString EmployeeStore::departmentListSql()
{
    return QStringLiteral("SELECT DepartmentID, DepartmentName FROM tblDepartment WHERE ")
           + db::flagClearSql(QStringLiteral("Inactive")) + QStringLiteral(" AND ") + db::notPlaceholderNameSql(QStringLiteral("DepartmentName")) + QStringLiteral(" ORDER BY DepartmentName");
}

QString EmployeeStore::jobTitleListSql()
{
    return QStringLiteral("SELECT JobTitleID, JobTitle FROM tblJobTitle WHERE ")
           + db::flagClearSql(QStringLiteral("Inactive")) + QStringLiteral(" AND ") + db::notPlaceholderNameSql(QStringLiteral("JobTitle")) + QStringLiteral(" ORDER BY JobTitle");
}

// Unlike the employee list there is no placeholder filter, so the NONE employee can be chosen as
// supervisor; inactive employees are left out.
QString EmployeeStore::supervisorListSql()
{
    return QStringLiteral("SELECT EmployeeID, ") + db::personNameSql() + QStringLiteral(" FROM tblEmployeePublic WHERE ")
           + db::flagClearSql(QStringLiteral("Inactive")) + QStringLiteral(" ORDER BY LastName, FirstName");
}

namespace {

// The row of table whose key column holds the code stored in e.column, as
// the key column compares it: the same key (through its index), else the
// first one equal once blanks around either are dropped (" D1 " is D1). A
// null code looks no further.
QString rowOfCode(const QString &table, const QString &keyColumn, const QString &column)
{
    // The trimmed search runs only when the exact match finds nothing and the code is not null.
    // COLLATE NOCASE also ignores letter case, so ' d1 ' finds D1. ORDER BY rowid with LIMIT 1
    // takes the lowest of several matches, so each join meets at most one row.
    return QStringLiteral("coalesce((SELECT %1 FROM %2 WHERE %3 = e.%4), CASE WHEN e.%4 IS NOT NULL THEN "
                          "(SELECT %1 FROM %2 WHERE trim(%3) = trim(e.%4) COLLATE NOCASE ORDER BY %1 LIMIT 1) END)")
        .arg(db::kRowid, table, keyColumn, column);
}

} // namespace

// Because rowOfCode yields at most one rowid per join, each employee key gives at most one row.
QString EmployeeStore::recordSql()
{
    // Left joins: an employee whose department, job title or supervisor names
    // no row is still shown.
    return QStringLiteral("SELECT e.EmployeeID, e.FirstName, e.MiddleName, e.LastName, e.DepartmentID, "
                          "d.DepartmentName, d.Inactive AS DepartmentInactive, e.JobTitleID, j.JobTitle, "
                          "j.Inactive AS JobTitleInactive, e.SupervisorID, s.Inactive AS SupervisorInactive, ")
           // A supervisor id that names no row has no name.
           + QStringLiteral("CASE WHEN s.EmployeeID IS NOT NULL THEN ") + db::personNameSql(QStringLiteral("s"))
           + QStringLiteral(" END AS SupervisorName, e.WorkPhone, e.Extension, e.Email, e.OfficeLocation, "
                            "e.DateHired, e.DateTerminated, e.NextReviewDate, e.Photograph, e.Inactive "
                            "FROM tblEmployeePublic e LEFT JOIN tblDepartment d ON d.")
           + db::kRowid + QStringLiteral(" = ")
           + rowOfCode(QStringLiteral("tblDepartment"), QStringLiteral("DepartmentID"), QStringLiteral("DepartmentID"))
           + QStringLiteral(" LEFT JOIN tblJobTitle j ON j.") + db::kRowid + QStringLiteral(" = ")
           + rowOfCode(QStringLiteral("tblJobTitle"), QStringLiteral("JobTitleID"), QStringLiteral("JobTitleID"))
           + QStringLiteral(" LEFT JOIN tblEmployeePublic s ON s.") + db::kRowid + QStringLiteral(" = ")
           + rowOfCode(QStringLiteral("tblEmployeePublic"), QStringLiteral("EmployeeID"),
                       QStringLiteral("SupervisorID"))
           + QStringLiteral(" WHERE e.EmployeeID = ?");
}

std::optional<EmployeeRecord> EmployeeStore::load(const QVariant &employeeKey)
{
    db::RecordsetPtr rs = m_.OpenRecordset(recordSql(), {employeeKey});
    // No row, whether the employee is not stored or the query failed, gives nullopt.
    if (!db::hasRow(rs)) return std::nullopt;
    // Text columns pass through db::TrimNull. The key columns below stay QVariants, so their
    // stored bytes reach later statements unchanged.
    auto text = [&](const char *name) { return db::TrimNull(rs->field(QString::fromLatin1(name))); };
    EmployeeRecord r;
    r.key = rs->field(QStringLiteral("EmployeeID"));   // the key as stored
    r.employeeId = r.key.toString();
    r.firstName = text("FirstName");
    r.middleName = text("MiddleName");
    r.lastName = text("LastName");
    r.departmentId = rs->field(QStringLiteral("DepartmentID"));
    r.departmentName = text("DepartmentName");
    r.jobTitleId = rs->field(QStringLiteral("JobTitleID"));
    r.jobTitleName = text("JobTitle");
    r.supervisorId = rs->field(QStringLiteral("SupervisorID"));
    r.supervisorName = text("SupervisorName");
    // The rules of the pick lists: active rows, placeholders left out of the
    // department and job-title lists, the NONE employee kept as supervisor.
    auto active = [&](const char *flag) { return !db::flagSet(rs->field(QString::fromLatin1(flag))); };
    auto named = [](const QString &name) { return !name.isEmpty() && !db::isPlaceholderName(name); };
    // A code that names no row leaves the joined name empty, and so the item is unlisted. An
    // inactive or placeholder department is also unlisted.
    r.departmentListed = named(r.departmentName) && active("DepartmentInactive");
    r.jobTitleListed = named(r.jobTitleName) && active("JobTitleInactive");
    // There is no placeholder test for the supervisor, which matches supervisorListSql.
    r.supervisorListed = !r.supervisorName.isEmpty() && active("SupervisorInactive");
    r.workPhone = text("WorkPhone");
    r.extension = text("Extension");
    r.email = text("Email");
    r.officeLocation = text("OfficeLocation");
    r.dateHired = dates::toDisplay(rs->field(QStringLiteral("DateHired")));
    r.dateTerminated = dates::toDisplay(rs->field(QStringLiteral("DateTerminated")));
    r.nextReview = dates::toDisplay(rs->field(QStringLiteral("NextReviewDate")));
    r.inactive = db::flagSet(rs->field(QStringLiteral("Inactive")));
    const QVariant photo = rs->field(QStringLiteral("Photograph"));
    // A photograph column of older files may hold an empty text.
    if (photo.typeId() == QMetaType::QByteArray) r.photograph = photo.toByteArray();
    // Keeps the stored value of every column an update may write, so the panel can tell which
    // columns the user changed.
    r.asRead = kit::readColumns(*rs, {"FirstName", "MiddleName", "LastName", "DepartmentID", "JobTitleID",
                                         "SupervisorID", "WorkPhone", "Extension", "Email", "OfficeLocation",
                                         "DateHired", "DateTerminated", "NextReviewDate", "Inactive", "Photograph"});
    return r;
}

QByteArray EmployeeStore::placeholderPicture()
{
    db::RecordsetPtr rs = m_.OpenRecordset(QStringLiteral("SELECT NoPicture FROM tblNoPicture"));
    // An empty byte array when the table has no row.
    return db::hasRow(rs) ? rs->field(0).toByteArray() : QByteArray();
}

QVariant EmployeeStore::placeholderEmployeeId()
{
    // Selects the inverse of the placeholder filter, ordered by id, so the lowest placeholder id
    // is returned when several exist.
    db::RecordsetPtr rs = m_.OpenRecordset(
        QStringLiteral("SELECT EmployeeID FROM tblEmployeePublic "
                       "WHERE NOT (") + db::notPlaceholderEmployeeSql() + QStringLiteral(") ORDER BY EmployeeID"));
    return db::hasRow(rs) ? rs->field(0) : QVariant();
}

bool EmployeeStore::supervisesActive(const QVariant &employeeId)
{
    // Uses an exact SupervisorID match, unlike the trimmed, case-blind match of idIsFree.
    db::RecordsetPtr rs = m_.OpenRecordset(
        QStringLiteral("SELECT EmployeeID FROM tblEmployeePublic WHERE SupervisorID = ? AND ")
            + db::flagClearSql(QStringLiteral("Inactive")),
        {employeeId});
    return db::hasRow(rs);
}

std::optional<bool> EmployeeStore::idIsFree(const QVariant &employeeId)
{
    db::Recordset rs;
    // No connection or a failed open gives nullopt; enterPrivate counts that as not stored.
    auto conn = m_.connection();
    // " A1", "A1 " and "a1" are all A1.
    if (!conn || !rs.open(QStringLiteral("SELECT EmployeeID FROM tblEmployeePublic "
                                         "WHERE trim(EmployeeID) = trim(?) COLLATE NOCASE"),
                          *conn, {employeeId}))
        return std::nullopt;
    // The id is free only when the result is empty, at both BOF and EOF once opened.
    return rs.BOF() && rs.isEOF();
}

bool EmployeeStore::insert(const EmployeeWrite &w)
{
    // Checked before they get here; an empty date box is null.
    const QByteArray photo = w.photo == EmployeeWrite::Photo::New ? w.photoBytes : QByteArray("");
    // The INSERT runs only when picksExist succeeds, and both run inside one transaction.
    return kit::inTransaction(m_, [&] {
        // Notes is written as empty text, and Inactive as 1 or 0.
        return picksExist(w.departmentId, w.jobTitleId) && m_.ExecuteSQL(
        QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                       "DepartmentID, SupervisorID, WorkPhone, Extension, Email, OfficeLocation, DateHired, "
                       "DateTerminated, NextReviewDate, Notes, Photograph, Inactive) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)"),
        {w.employeeId, w.firstName, w.middleName, w.lastName, w.jobTitleId, w.departmentId, w.supervisorId,
         w.workPhone, w.extension, w.email, w.officeLocation, dates::toStored(w.dateHired),
         dates::toStored(w.dateTerminated), dates::toStored(w.nextReview), photo, w.inactive ? 1 : 0});
    });
}

bool EmployeeStore::update(const QVariant &employeeId, const db::ColumnChanges &changes, const QVariant &departmentId,
                           const QVariant &jobTitleId)
{
    // Only the changed columns are written, matched by the id as stored. An invalid department or
    // job title id skips its existence check.
    return kit::inTransaction(m_, [&] {
        return picksExist(departmentId, jobTitleId)
               && kit::writeChanges(m_, QStringLiteral("tblEmployeePublic"), changes,
                                   {{QStringLiteral("EmployeeID"), employeeId}});
    });
}

bool EmployeeStore::picksExist(const QVariant &departmentId, const QVariant &jobTitleId)
{
    const auto stored = [&](const QVariant &id, const QString &table, const QString &column, const QString &refusal) {
        // An invalid id passes; otherwise kit::stillStored gets the refusal text that names the
        // removed pick.
        return !id.isValid() || kit::stillStored(m_, table, column, id, refusal, 48);
    };
    // The department is checked first; when it is gone, the job title is not checked.
    return stored(departmentId, QStringLiteral("tblDepartment"), QStringLiteral("DepartmentID"),
                  QStringLiteral("This department was removed elsewhere, so the employee was not saved."))
           && stored(jobTitleId, QStringLiteral("tblJobTitle"), QStringLiteral("JobTitleID"),
                     QStringLiteral("This job title was removed elsewhere, so the employee was not saved."));
}

} // namespace employees
