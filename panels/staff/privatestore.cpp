/*
 * Reads and writes one employee's row of tblEmployeePrivate, with the names from tblEmployeePublic
 * joined in. load fills a PrivateRecord with text from db::TrimNull, a display birth date, and
 * both money columns, kept raw and converted. It also keeps exact copies of the text columns as
 * read. write binds every value, taking a column from exact where it has one. It then either
 * inserts a new row or updates the existing one by EmployeeId. The money columns always go back as
 * the raw values held in the record.
 */
#include "privatestore.h"

#include "common/boundwrite.h"
#include "common/dates.h"
#include "common/storedvalues.h"

namespace staff {

PrivateLoad PrivateStore::load(const QString &employeeId)
{
    PrivateLoad out;
    db::RecordsetPtr rs = m_.OpenRecordset(
        QStringLiteral("SELECT ep.FirstName, ep.LastName, ep.MiddleName, p.SSAN, p.Address1, p.Address2, "
                       "p.Address3, p.City, p.State, p.ZIP, p.Region, p.Country, p.HomePhone, p.Birthdate, "
                       "p.CurrentSalary, p.BillingRate, p.SpouseName, p.EmrgcyContactName, p.EmrgcyContactPhone, "
                       "p.EmrgcyContactRelation, p.Notes FROM tblEmployeePrivate p "
                       "JOIN tblEmployeePublic ep ON ep.EmployeeID = p.EmployeeId WHERE p.EmployeeId = ?"),
        {employeeId});
    // ok separates a query that failed from one that found nothing: ok true with no record means
    // the employee has no private row.
    out.ok = db::isOpen(rs);
    if (!db::hasRow(rs)) return out;
    auto text = [&](const char *name) { return db::TrimNull(rs->field(QString::fromLatin1(name))); };
    // An empty middle name still leaves two blanks between first and last name.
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
    r.birthDate = dates::toDisplay(rs->field(QStringLiteral("Birthdate")));
    // The raw columns are kept so a write can send them back unchanged; salary and billingRate are
    // derived from them by fromStored.
    r.salaryColumn = rs->field(QStringLiteral("CurrentSalary"));
    r.billingColumn = rs->field(QStringLiteral("BillingRate"));
    r.salary = fromStored(r.salaryColumn);
    r.billingRate = fromStored(r.billingColumn);
    r.spouseName = text("SpouseName");
    r.emergencyName = text("EmrgcyContactName");
    r.emergencyPhone = text("EmrgcyContactPhone");
    r.emergencyRelation = text("EmrgcyContactRelation");
    r.notes = text("Notes");
    // Birthdate is among these exact columns, so a stored value the display form cannot carry may
    // still go back as read.
    r.exact = panels::readColumns(*rs, {"SSAN", "Address1", "Address2", "Address3", "City", "State", "ZIP", "Region",
                                        "Country", "HomePhone", "Birthdate", "SpouseName", "EmrgcyContactName",
                                        "EmrgcyContactPhone", "EmrgcyContactRelation", "Notes"});
    out.record = r;
    return out;
}

bool PrivateStore::write(const QString &employeeId, const PrivateRecord &r, bool insert)
{
    // pick gives the value kept in r.exact for a column when there is one, else the value from the
    // record's field.
    const auto pick = [&](const char *column, const QVariant &typed) { return panels::columnOr(r.exact, column, typed); };
    const QVariant birth = pick("Birthdate", dates::toStored(r.birthDate));   // an empty box is null
    // The order follows the UPDATE's SET list; the two money columns go as their raw values, never
    // from the Money fields.
    QVariantList values{pick("SSAN", r.ssan),           pick("Address1", r.address1),
                        pick("Address2", r.address2),   pick("Address3", r.address3),
                        pick("City", r.city),           pick("State", r.state),
                        pick("ZIP", r.zip),             pick("Region", r.region),
                        pick("Country", r.country),     pick("HomePhone", r.homePhone),
                        birth,                          r.salaryColumn,
                        r.billingColumn,                pick("SpouseName", r.spouseName),
                        pick("EmrgcyContactName", r.emergencyName), pick("EmrgcyContactPhone", r.emergencyPhone),
                        pick("EmrgcyContactRelation", r.emergencyRelation), pick("Notes", r.notes)};
    // For the insert, EmployeeId goes first to match its column list, giving the 19 values for 19
    // placeholders.
    if (insert) {
        values.prepend(employeeId);
        return m_.ExecuteSQL(
            QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, SSAN, Address1, Address2, Address3, City, "
                           "State, ZIP, Region, Country, HomePhone, Birthdate, CurrentSalary, BillingRate, SpouseName, "
                           "EmrgcyContactName, EmrgcyContactPhone, EmrgcyContactRelation, Notes) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            values);
    }
    // For the update, EmployeeId goes last, binding the WHERE clause.
    values << employeeId;
    return db::runOne(m_, {
        QStringLiteral("UPDATE tblEmployeePrivate SET SSAN = ?, Address1 = ?, Address2 = ?, Address3 = ?, City = ?, "
                       "State = ?, ZIP = ?, Region = ?, Country = ?, HomePhone = ?, Birthdate = ?, CurrentSalary = ?, "
                       "BillingRate = ?, SpouseName = ?, EmrgcyContactName = ?, EmrgcyContactPhone = ?, "
                       "EmrgcyContactRelation = ?, Notes = ? WHERE EmployeeId = ?"),
        values});
}

} // namespace staff
