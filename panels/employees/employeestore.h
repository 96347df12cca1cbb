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
    QVariant key;                             // EmployeeID as read: what finds the row again
    QString employeeId, firstName, middleName, lastName;
    // The keys of its department, job title and supervisor as read (text
    // that is not UTF-8 by its bytes), and the names they stand for.
    QVariant departmentId, jobTitleId, supervisorId;
    QString departmentName, jobTitleName;     // name empty when the id names no row
    QString supervisorName;                   // display name, empty when none
    // Whether each stands in its pick list (active, and no placeholder).
    bool departmentListed = false, jobTitleListed = false, supervisorListed = false;
    QString workPhone, extension, email, officeLocation;
    QString dateHired, dateTerminated, nextReview;   // MM/dd/yyyy or ""
    bool inactive = false;
    QByteArray photograph;                    // empty when none is stored
    QHash<QString, QVariant> asRead;          // the written columns as stored, by lower-case name
};

// What a save writes. Keys travel as read from their rows (a new employee's
// id as typed), so a key that is not UTF-8 reaches the statement by its bytes.
struct EmployeeWrite {
    QVariant employeeId;
    QString firstName, middleName, lastName;
    QVariant jobTitleId, departmentId, supervisorId;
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
    // The record of one employee by its key, with the names it refers to.
    static QString recordSql();

    // The record of one employee; nullopt when it is not stored or the query failed.
    std::optional<EmployeeRecord> load(const QVariant &employeeKey);
    // The picture shown for an employee without one.
    QByteArray placeholderPicture();
    // The key of the NONE employee as read, found by its three names; invalid when missing.
    QVariant placeholderEmployeeId();
    // Whether an active employee reports to this one; a failed query says no.
    bool supervisesActive(const QVariant &employeeKey);
    // Whether the id is unused; nullopt when the query failed.
    std::optional<bool> idIsFree(const QVariant &employeeId);

    // A new employee, photograph and all, in one statement; refused (and
    // said) when its department or job title was removed elsewhere.
    bool insert(const EmployeeWrite &w);
    // A stored employee's changed columns, by the id as stored; refused (and
    // said) when the employee was removed or one of them changed elsewhere,
    // or when the department or job title it is given (empty: left as it
    // was) was removed elsewhere.
    bool update(const QVariant &employeeId, const db::ColumnChanges &changes, const QVariant &departmentId = {},
                const QVariant &jobTitleId = {});

private:
    // Inside the write unit: whether the department and job title chosen
    // (invalid: none to check) are still there; says which one is gone.
    bool picksExist(const QVariant &departmentId, const QVariant &jobTitleId);

    kit::SharedModule &m_;
};

} // namespace employees
