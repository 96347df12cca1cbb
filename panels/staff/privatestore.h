#pragma once
// The private row of one employee (tblEmployeePrivate). Values are always
// bound, so an error box shows the statement without them.
#include "common/shared.h"
#include "money.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace staff {

struct PrivateRecord {
    QString ssan, address1, address2, address3, city, state, zip, region, country, homePhone;
    QString birthDate;                      // MM/dd/yyyy or ""
    std::optional<Money> salary, billingRate;   // nullopt: no amount (or none the box can show)
    // The money columns as read, and as written: a box the user did not touch
    // writes back what was read, never what it shows.
    QVariant salaryColumn, billingColumn;
    QString spouseName, emergencyName, emergencyPhone, emergencyRelation, notes;
    // Read: every text column as stored, by lower-case name. Written: the
    // columns that go back as they were read instead of from the fields above.
    QHash<QString, QVariant> exact;
};

struct PrivateLoad {
    bool ok = false;                        // the query ran
    std::optional<PrivateRecord> record;    // nullopt: the employee has no private row
    QString displayName;                    // first, middle and last name of the row
};

class PrivateStore {
public:
    explicit PrivateStore(db::SharedModule &module) : m_(module) {}
    PrivateLoad load(const QString &employeeId);
    bool write(const QString &employeeId, const PrivateRecord &r, bool insert);

private:
    db::SharedModule &m_;
};

} // namespace staff
