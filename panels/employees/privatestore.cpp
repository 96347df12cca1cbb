/*
 * Reads, creates and updates one employee's row in tblEmployeePrivate through the shared module,
 * always with bound values. load joins the public row for the display name and fills a
 * PrivateRecord, keeping the money columns raw and a snapshot of every column; insert checks
 * inside a transaction that the employee still exists and has no private row before adding one;
 * update passes only changed columns on to writeChanges, keyed by EmployeeId.
 */
#include "privatestore.h"

#include "kit/boundwrite.h"
#include "data/dates.h"
#include "kit/storedvalues.h"

namespace employees {

PrivateLoad PrivateStore::load(const QVariant &employeeId)
{
    PrivateLoad out;
    // The inner join means a private row whose public row is gone reads as no row at all.
    db::RecordsetPtr rs = m_.OpenRecordset(
        QStringLiteral("SELECT ep.FirstName, ep.LastName, ep.MiddleName, p.SSAN, p.Address1, p.Address2, "
                       "p.Address3, p.City, p.State, p.ZIP, p.Region, p.Country, p.HomePhone, p.Birthdate, "
                       "p.CurrentSalary, p.BillingRate, p.SpouseName, p.EmrgcyContactName, p.EmrgcyContactPhone, "
                       "p.EmrgcyContactRelation, p.Notes FROM tblEmployeePrivate p "
                       "JOIN tblEmployeePublic ep ON ep.EmployeeID = p.EmployeeId WHERE p.EmployeeId = ?"),
        {employeeId});
    // ok only says the query opened; with no matching row ok is true and record stays nullopt.
    out.ok = db::isOpen(rs);
    if (!db::hasRow(rs)) return out;
    auto text = [&](const char *name) { return db::TrimNull(rs->field(QString::fromLatin1(name))); };
    out.displayName = text("FirstName") + QLatin1Char(' ') + text("MiddleName") + QLatin1Char(' ') + text("LastName");
    PrivateRecord r;
    r.ssan = text("SSAN");
    r.address1 = text("Address1");
    r.address2 = text("Address2");
    r.address3 = text("Address3");
    r.city = text("City");
    r.state = text("State");
    r.zip = text("ZIP");
    r.region = text("Region");
    r.country = text("Country");
    r.homePhone = text("HomePhone");
    // Birthdate goes through dates::toDisplay here and dates::toStored on insert, so the record
    // holds only the display text.
    r.birthDate = dates::toDisplay(rs->field(QStringLiteral("Birthdate")));
    // The money columns stay as read, not as text, so an untouched box can write back exactly the
    // stored value.
    r.salaryColumn = rs->field(QStringLiteral("CurrentSalary"));
    r.billingColumn = rs->field(QStringLiteral("BillingRate"));
    r.spouseName = text("SpouseName");
    r.emergencyName = text("EmrgcyContactName");
    r.emergencyPhone = text("EmrgcyContactPhone");
    r.emergencyRelation = text("EmrgcyContactRelation");
    r.notes = text("Notes");
    // A snapshot of the stored columns by name, which the panel gives its field table to show.
    r.asRead = kit::readColumns(*rs, {"SSAN", "Address1", "Address2", "Address3", "City", "State", "ZIP", "Region",
                                         "Country", "HomePhone", "Birthdate", "CurrentSalary", "BillingRate",
                                         "SpouseName", "EmrgcyContactName", "EmrgcyContactPhone",
                                         "EmrgcyContactRelation", "Notes"});
    out.record = r;
    return out;
}

bool PrivateStore::insert(const QVariant &employeeId, const PrivateRecord &r)
{
    // Values follow the INSERT column list one for one, nineteen in all; a reorder in either moves
    // data into the wrong column.
    const QVariantList values{employeeId,   r.ssan,       r.address1,     r.address2,
                              r.address3,   r.city,       r.state,        r.zip,
                              r.region,     r.country,    r.homePhone,    dates::toStored(r.birthDate),
                              r.salaryColumn, r.billingColumn, r.spouseName, r.emergencyName,
                              r.emergencyPhone, r.emergencyRelation, r.notes};
    return kit::inTransaction(m_, [&] {
        // A row made elsewhere since the empty fields were shown is not written
        // over, and none is made for an employee removed elsewhere meanwhile:
        // it would belong to no one on screen.
        db::RecordsetPtr employee = kit::open(m_, db::selectWhere(QStringLiteral("tblEmployeePublic"),
                                                                 {QStringLiteral("EmployeeID")},
                                                                 {{QStringLiteral("EmployeeID"), employeeId}}));
        db::RecordsetPtr rs = kit::open(m_, db::selectWhere(QStringLiteral("tblEmployeePrivate"),
                                                           {QStringLiteral("EmployeeId")},
                                                           {{QStringLiteral("EmployeeId"), employeeId}}));
        // A query that fails to open ends the transaction's function with false.
        if (!db::isOpen(employee) || !db::isOpen(rs)) return false;
        // EOF on the public query means the employee was removed; a row on the private query means
        // one was made since the empty fields were shown.
        if (employee->isEOF() || !rs->isEOF()) {
            m_.msg(kit::changedElsewhereMessage(), 48);
            return false;
        }
        return m_.ExecuteSQL(
            QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, SSAN, Address1, Address2, Address3, City, "
                           "State, ZIP, Region, Country, HomePhone, Birthdate, CurrentSalary, BillingRate, SpouseName, "
                           "EmrgcyContactName, EmrgcyContactPhone, EmrgcyContactRelation, Notes) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    });
}

bool PrivateStore::update(const QVariant &employeeId, const db::ColumnChanges &changes)
{
    return kit::writeChanges(m_, QStringLiteral("tblEmployeePrivate"), changes,
                            {{QStringLiteral("EmployeeId"), employeeId}});
}

} // namespace employees
