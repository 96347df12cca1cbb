#pragma once
// The private row of one employee (tblEmployeePrivate). Values are always
// bound, so an error box shows the statement without them.
#include "data/boundstatements.h"
#include "kit/shared.h"
#include "money.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace employees {

struct PrivateRecord {
    QString ssan, address1, address2, address3, city, state, zip, region, country, homePhone;
    QString birthDate;                      // MM/dd/yyyy or ""
    // The money columns as read, and as written: a box the user did not touch
    // writes back what was read, never what it shows.
    QVariant salaryColumn, billingColumn;
    QString spouseName, emergencyName, emergencyPhone, emergencyRelation, notes;
    // Every column as stored, by lower-case name (empty for no row).
    QHash<QString, QVariant> asRead;
};

struct PrivateLoad {
    bool ok = false;                        // the query ran
    std::optional<PrivateRecord> record;    // nullopt: the employee has no private row
    QString displayName;                    // first, middle and last name of the row
};

class PrivateStore {
public:
    explicit PrivateStore(kit::SharedModule &module) : m_(module) {}
    PrivateLoad load(const QVariant &employeeId);
    // The first private row of the employee; refused (and said) when another
    // program made one meanwhile.
    bool insert(const QVariant &employeeId, const PrivateRecord &r);
    // The changed columns of the stored row, by the employee's key as stored;
    // refused (and said) when the row was removed or one of them changed elsewhere.
    bool update(const QVariant &employeeId, const db::ColumnChanges &changes);

private:
    kit::SharedModule &m_;
};

} // namespace employees
