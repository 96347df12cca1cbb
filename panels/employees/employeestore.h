#pragma once
// The employee tables as the public-data panel reads and writes them: fixed
// statements, every value bound.
#include "data/boundstatements.h"
#include "kit/shared.h"

#include <QByteArray>
#include <QHash>
#include <QVariant>
#include <QString>
#include <optional>

namespace employees {

// What the panel shows of one stored employee.
struct EmployeeRecord {
    QString employeeId, firstName, middleName, lastName;
    QString departmentId, departmentName;     // name empty when the id names no row
    QString jobTitleId, jobTitleName;
    QString supervisorId, supervisorName;     // display name, empty when none
    // Whether each stands in its pick list (active, and no placeholder).
    bool departmentListed = false, jobTitleListed = false, supervisorListed = false;
    QString workPhone, extension, email, officeLocation;
    QString dateHired, dateTerminated, nextReview;   // MM/dd/yyyy or ""
    bool inactive = false;
    QByteArray photograph;                    // empty when none is stored
    QHash<QString, QVariant> asRead;          // the written columns as stored, by lower-case name
};

// What a save writes.
struct EmployeeWrite {
    QString employeeId, firstName, middleName, lastName;
    QString jobTitleId, departmentId, supervisorId;
    QString workPhone, extension, email, officeLocation;
    QString dateHired, dateTerminated, nextReview;   // as typed (checked), "" for none
    bool inactive = false;
    enum class Photo { Unchanged, New, Cleared } photo = Photo::Unchanged;
    QByteArray photoBytes;                           // for Photo::New
};

class EmployeeStore {
public:
    explicit EmployeeStore(kit::SharedModule &module) : m_(module) {}

    // Pick lists: key in field 0, the shown text after it.
    static QString employeeListSql();
    static QString departmentListSql();
    static QString jobTitleListSql();
    static QString supervisorListSql();
    // The record of one employee by its id, with the names it refers to.
    static QString recordSql();

    // The record of one employee; nullopt when it is not stored or the query failed.
    std::optional<EmployeeRecord> load(const QString &employeeId);
    // The picture shown for an employee without one.
    QByteArray placeholderPicture();
    // The id of the NONE employee, found by its three names; "" when missing.
    QString placeholderEmployeeId();
    // Whether an active employee reports to this one; a failed query says no.
    bool supervisesActive(const QString &employeeId);
    // Whether the id is unused; nullopt when the query failed.
    std::optional<bool> idIsFree(const QString &employeeId);

    // A new employee, photograph and all, in one statement; refused (and
    // said) when its department or job title was removed elsewhere.
    bool insert(const EmployeeWrite &w);
    // A stored employee's changed columns, by the id as stored; refused (and
    // said) when the employee was removed or one of them changed elsewhere,
    // or when the department or job title it is given (empty: left as it
    // was) was removed elsewhere.
    bool update(const QVariant &employeeId, const db::ColumnChanges &changes, const QString &departmentId = {},
                const QString &jobTitleId = {});

private:
    // Inside the write unit: whether the department and job title chosen
    // (empty: none to check) are still there; says which one is gone.
    bool picksExist(const QString &departmentId, const QString &jobTitleId);

    kit::SharedModule &m_;
};

} // namespace employees
