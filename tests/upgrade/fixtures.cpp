/*
 * Builds SQLite files shaped like older releases for the upgrade tests, and reads files back for
 * comparison. A release file is made from the current schema's create statements with the 1.4.0
 * date columns dropped; for releases other than R13 the renewal date column and the version table
 * are dropped as well. The report catalogue and a small set of awkward data are then written, all
 * in one transaction. writeLarge adds bulk employees and trainings to an R1269 file. Each helper
 * opens its own RawDb, whose connection name comes from an atomic counter so that two open at once
 * never share one, and the connection is removed when the RawDb goes.
 */
#include "tests/upgrade/fixtures.h"

#include "data/schema.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace upgrade_fixtures {

namespace {

// Incremented with fetchAndAdd, so each RawDb gets a distinct number even across threads.
QAtomicInt g_counter;

// A plain Qt connection that may create the file (the data layer opens
// existing files only).
class RawDb {
public:
    // An open failure is kept in error, so run then refuses every statement.
    explicit RawDb(const QString &path)
        : name_(QStringLiteral("upgrade-fixture-%1").arg(g_counter.fetchAndAddRelaxed(1)))
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        d.setDatabaseName(path);
        if (!d.open()) error = d.lastError().text();
    }
    // The connection is closed, then removed.
    ~RawDb()
    {
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // Passing false looks up the connection without reopening it.
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

    // Once error is set, every later call returns false without running. error keeps the first
    // failing statement with its SQL in brackets, so a final COMMIT's result tells whether the
    // whole sequence succeeded.
    bool run(const QString &sql, const QVariantList &params = {})
    {
        if (!error.isEmpty()) return false;
        QSqlQuery q(db());
        bool ok = q.prepare(sql);
        for (int i = 0; ok && i < params.size(); ++i) q.bindValue(i, params.at(i));
        if (ok) ok = q.exec();
        if (!ok) error = q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']');
        return ok;
    }
    // Each row is its values joined by '|', with nulls shown as "<null>" so null and empty text
    // differ. A failed prepare or exec returns no rows and leaves error untouched.
    QStringList select(const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        QSqlQuery q(db());
        if (!q.prepare(sql)) return out;
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
        if (!q.exec()) return out;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }

    // The first failure's text; empty while everything has succeeded.
    QString error;

private:
    QString name_;
};

// A null of string type, bound where a row must hold NULL.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

struct Column { const char *table, *column; };

// Date columns that came with 1.4.0.
const Column kColumns14[] = {
    {"tblEmployeePublic", "NextReviewDate"}, {"tblEmployeePublic", "DateTerminated"},
    {"tblProcedure", "NextReviewDate"},      {"tblProcedure", "ActiveFromDate"},
    {"tblProcedure", "ActiveToDate"},        {"tblDepartment", "ActiveFromDate"},
    {"tblDepartment", "ActiveToDate"},       {"tblJobTitle", "ActiveFromDate"},
    {"tblJobTitle", "ActiveToDate"},         {"tblTrainersExternal", "ActiveFromDate"},
    {"tblTrainersExternal", "ActiveToDate"}, {"tblTrainersInternal", "ActiveFromDate"},
    {"tblTrainersInternal", "ActiveToDate"}, {"tblTrainersOther", "ActiveFromDate"},
    {"tblTrainersOther", "ActiveToDate"},
};

// Fills the catalogue tables from the current schema's lists, altered by release. Before1269
// leaves out QEM002 and gives QTR004 another name, file and no screen links. R1269 keeps QEM002
// under another name. Every release also gets report ZZ001 on screen QEMTEP, type 'X', module code
// QTR sorted at 250, and no QTRTCP screen.
void writeCatalogue(RawDb &d, Release release)
{
    const auto ins = QStringLiteral("INSERT INTO tblReports (ReportId, ReportName, FileName) VALUES (?, ?, ?)");
    for (const schema::ReportRow &r : schema::reports()) {
        QString name = r.name, file = r.file;
        if (r.id == QLatin1String("QEM002")) {
            if (release == Release::Before1269) continue;   // a site that lost it
            if (release == Release::R1269) name = QStringLiteral("Employees by Procedure"), file = QStringLiteral("emplpro.rpt");
        }
        if (r.id == QLatin1String("QTR004") && release == Release::Before1269)
            name = QStringLiteral("Training Renewal"), file = QStringLiteral("renew.rpt");
        d.run(ins, {r.id, name, file});
    }
    d.run(ins, {QStringLiteral("ZZ001"), QStringLiteral("Site Report"), QStringLiteral("site.rpt")});

    for (const schema::ReportRow &r : schema::reports()) {
        if (r.id == QLatin1String("QTR004") && release == Release::Before1269) continue;
        for (const QString &s : r.screens)
            d.run(QStringLiteral("INSERT INTO tblReportGroup (ReportId, Screen) VALUES (?, ?)"), {r.id, s});
    }
    d.run(QStringLiteral("INSERT INTO tblReportGroup (ReportId, Screen) VALUES ('ZZ001', 'QEMTEP')"));

    for (const schema::CodeRow &c : schema::codes())
        d.run(QStringLiteral("INSERT INTO tblCodeDscr (CodeName, CodeValue, CodeDesc, SortSeq, SubCode) VALUES (?, ?, ?, ?, ?)"),
              {c.codeName, c.codeValue, c.codeDesc, c.sortSeq, c.subCode});
    for (const schema::ModuleScreenRow &m : schema::moduleScreenCodes())
        d.run(QStringLiteral("INSERT INTO tblModuleScreenCodes (ModuleName, ScreenCode, ScreenDescription, SortSeq) "
                             "VALUES (?, ?, ?, ?)"),
              {m.module, m.code, m.description, m.code == QLatin1String("QTR") ? 250 : m.sortSeq});
    for (const schema::ScreenRow &s : schema::screens())
        if (s.screen != QLatin1String("QTRTCP"))   // older files lacked the computer screen
            d.run(QStringLiteral("INSERT INTO tblScreens (Screen, Caption) VALUES (?, ?)"), {s.screen, s.caption});
    for (const schema::TypeRow &t : schema::types())
        d.run(QStringLiteral("INSERT INTO tblType (Type, Description) VALUES (?, ?)"), {t.type, t.description});
    d.run(QStringLiteral("INSERT INTO tblType (Type, Description) VALUES ('X', 'Extra')"));
}

// Only R13 gives supervisors the placeholder id. Other releases give E1 and E5 a null supervisor
// and E2 empty text, so both forms of "none" exist. E3 names an employee that does not exist and
// E4 names E1.
void writeData(RawDb &d, Release release)
{
    const bool has13 = release == Release::R13;
    d.run(QStringLiteral("INSERT INTO tblCompany (CompanyName) VALUES ('Acme Works')"));
    d.run(QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName) VALUES ('D1', 'Sales'), "
                         "('9000000', 'Legacy')"));
    d.run(QStringLiteral("INSERT INTO tblJobTitle (JobTitleID, JobTitle) VALUES ('J1', 'Clerk')"));
    d.run(QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal) VALUES "
                         "('P1', 'Monthly check', 'I', 1), ('P12', 'Yearly check', 'I', 12), "
                         "('P0', 'Once only', 'I', 0), ('PBIG', 'Long life', 'E', 1500)"));
    const auto emp = QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, "
                                    "DepartmentID, JobTitleID, SupervisorID) VALUES (?, ?, '', ?, 'D1', 'J1', ?)");
    const QString noneId = QStringLiteral("9000000");
    d.run(emp, {QStringLiteral("E1"), QStringLiteral("Ann"), QStringLiteral("Able"), has13 ? QVariant(noneId) : kNull});
    d.run(emp, {QStringLiteral("E2"), QStringLiteral("Bob"), QStringLiteral("Baker"), has13 ? noneId : QString("")});
    d.run(emp, {QStringLiteral("E3"), QStringLiteral("Cy"), QStringLiteral("Cole"), QStringLiteral("NOSUCH")});
    d.run(emp, {QStringLiteral("E4"), QStringLiteral("Di"), QStringLiteral("Dunn"), QStringLiteral("E1")});
    d.run(emp, {QStringLiteral("E5"), QStringLiteral("Ed"), QStringLiteral("O'Brien"), has13 ? QVariant(noneId) : kNull});
    // The NONE department takes 9000001 because 9000000 is already the Legacy department inserted
    // at 815.
    if (has13) {
        d.run(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName) "
                             "VALUES ('9000000', 'NONE', 'N', 'NONE')"));
        d.run(QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName) VALUES ('9000001', 'NONE')"));
        d.run(QStringLiteral("INSERT INTO tblJobTitle (JobTitleID, JobTitle) VALUES ('9000000', 'NONE')"));
    }
    d.run(QStringLiteral("INSERT INTO tblTrainersInternal (TrainerID) VALUES ('E1'), ('E4')"));

    // The rows include procedure GONE, which no procedure row has; P0 with Renewal 0; PBIG with
    // 1500; and repeated E4/P12 records. The row with a renewal date is written only for R13,
    // since the other releases drop RenewalDate, so R13 gets 8 rows and the others 7.
    struct Training { const char *employee, *procedure, *certified, *renewal; };
    const Training trainings[] = {
        {"E1", "P1", "2004-01-31", nullptr},   {"E2", "PBIG", "2004-01-31", nullptr},
        {"E3", "GONE", "2005-06-01", nullptr}, {"E4", "P12", "2010-01-15", nullptr},
        {"E4", "P12", "2011-02-20", nullptr},  {"E4", "P12", "2012-03-25", nullptr},
        {"E5", "P0", "2008-08-08", nullptr},   {"E4", "P12", "2009-09-09", "2099-12-31"},
    };
    for (const Training &t : trainings) {
        if (t.renewal && !has13) continue;
        if (has13)
            d.run(QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
                                 "Certified, RenewalDate) VALUES (?, ?, 'E1', ?, 1, ?)"),
                  {QLatin1String(t.procedure), QLatin1String(t.employee), QLatin1String(t.certified),
                   t.renewal ? QVariant(QLatin1String(t.renewal)) : kNull});
        else
            d.run(QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
                                 "Certified) VALUES (?, ?, 'E1', ?, 1)"),
                  {QLatin1String(t.procedure), QLatin1String(t.employee), QLatin1String(t.certified)});
    }
    // One qualification names procedure GONE, and one has an expiry date before the end of the
    // training certified at 2004.
    d.run(QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, QualDate, ExpDate) VALUES "
                         "('E4', 'P12', '2010-05-15', NULL), ('E1', 'P1', '2003-01-31', '2003-03-01'), "
                         "('E1', 'GONE', '2001-01-01', NULL)"));

    // Older releases kept passwords in the clear.
    d.run(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('dbo', 'secret'), ('O''Hara', 'pa''ss')"));
    // dbo gets access 2 on every screen of the current list, QTRTCP included, although tblScreens
    // was written without it.
    for (const schema::ScreenRow &s : schema::screens())
        d.run(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('dbo', ?, 2)"), {s.screen});
}

// Runs in this order: create, drop the 1.4.0 columns, version handling, catalogue, data, then
// COMMIT. Any earlier failure makes run return false from then on, so the COMMIT result reports
// the whole build.
bool writeReleaseInto(RawDb &d, Release release)
{
    d.run(QStringLiteral("BEGIN"));
    for (const QString &sql : schema::createStatements()) d.run(sql);
    for (const Column &c : kColumns14)
        d.run(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(c.table), QLatin1String(c.column)));
    // R13 keeps RenewalDate and records its version; the other releases have neither RenewalDate
    // nor tblVersion.
    if (release == Release::R13) {
        d.run(QStringLiteral("INSERT INTO tblVersion (VersionId) VALUES ('1.3.0')"));
    } else {
        d.run(QStringLiteral("ALTER TABLE tblTrainingDetail DROP COLUMN RenewalDate"));
        d.run(QStringLiteral("DROP TABLE tblVersion"));
    }
    writeCatalogue(d, release);
    writeData(d, release);
    return d.run(QStringLiteral("COMMIT"));
}

} // namespace

// An existing path is refused, so a fixture never writes into a file that is already there. On
// failure error receives RawDb's first failure.
bool writeRelease(const QString &path, Release release, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("exists: ") + path;
        return false;
    }
    RawDb d(path);
    const bool ok = writeReleaseInto(d, release);
    if (!ok && error) *error = d.error;
    return ok;
}

// The small R1269 file comes first, then the bulk rows in one transaction. Employee i gets "B" and
// i padded to six digits (42 gives B000042). Training i takes procedure i % 4 and employee i %
// employees; qMax avoids a modulo by zero when employees is 0. Its date is 2000-01-01 plus i %
// 9000 days, so i = 9001 gives 2000-01-02.
bool writeLarge(const QString &path, int employees, int trainings, QString *error)
{
    if (!writeRelease(path, Release::R1269, error)) return false;
    RawDb d(path);
    d.run(QStringLiteral("BEGIN"));
    {
        QSqlQuery q(d.db());
        q.prepare(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, "
                                 "DepartmentID, JobTitleID) VALUES (?, 'First', 'M', ?, 'D1', 'J1')"));
        for (int i = 0; i < employees; ++i) {
            const QString id = QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
            q.bindValue(0, id);
            q.bindValue(1, QStringLiteral("Last%1").arg(i));
            // Only the last insert failure is kept, but any failure makes the run at 923 skip the
            // COMMIT and return false.
            if (!q.exec()) d.error = q.lastError().text();
        }
        const char *procedures[] = {"P1", "P12", "P0", "PBIG"};
        const QDate start(2000, 1, 1);
        q.prepare(QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, "
                                 "Certified) VALUES (?, ?, 'E1', ?, 1)"));
        for (int i = 0; i < trainings; ++i) {
            q.bindValue(0, QLatin1String(procedures[i % 4]));
            q.bindValue(1, QStringLiteral("B%1").arg(i % qMax(1, employees), 6, 10, QLatin1Char('0')));
            q.bindValue(2, start.addDays(i % 9000).toString(QStringLiteral("yyyy-MM-dd")));
            if (!q.exec()) d.error = q.lastError().text();
        }
    }
    const bool ok = d.run(QStringLiteral("COMMIT")) && d.error.isEmpty();
    if (!ok && error) *error = d.error;
    return ok;
}

// Stops at the first failing statement. error gets its text, or is emptied on success.
bool exec(const QString &path, const QStringList &statements, QString *error)
{
    RawDb d(path);
    for (const QString &s : statements)
        if (!d.run(s)) break;
    if (error) *error = d.error;
    return d.error.isEmpty();
}

// A null first cell comes back as the text "<null>", as select shows it. An invalid QVariant means
// the query failed or gave no row.
QVariant scalar(const QString &path, const QString &sql, const QVariantList &params)
{
    RawDb d(path);
    QSqlQuery q(d.db());
    if (!q.prepare(sql)) return {};
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec() || !q.next()) return {};
    const QVariant v = q.value(0);
    return v.isNull() ? QVariant(QStringLiteral("<null>")) : v;
}

QStringList rows(const QString &path, const QString &sql, const QVariantList &params)
{
    RawDb d(path);
    return d.select(sql, params);
}

// Names are lowercased and types uppercased, so files that differ only in case match. Column lines
// read table|name|TYPE|notnull|default|pk. Indexes keep their stored SQL, and those without SQL
// are left out. Sorting makes the order of creation irrelevant.
QStringList schemaSignature(const QString &path)
{
    RawDb d(path);
    QStringList out;
    const QStringList tables = d.select(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY lower(name)"));
    for (const QString &t : tables) {
        out << QStringLiteral("table|") + t.toLower();
        for (const QString &c : d.select(QStringLiteral("SELECT lower(name), upper(type), \"notnull\", dflt_value, pk "
                                                        "FROM pragma_table_info(?)"),
                                         {t}))
            out << t.toLower() + QLatin1Char('|') + c;
    }
    for (const QString &i : d.select(QStringLiteral(
             "SELECT name, lower(tbl_name), sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
        out << QStringLiteral("index|") + i;
    out.sort();
    return out;
}

// Stricter than schemaSignature: every sqlite_master entry with its SQL as stored, then every row
// of every table, sqlite_ tables included, prefixed by the table name. The rows are not sorted, so
// row order counts.
QStringList contentSignature(const QString &path)
{
    RawDb d(path);
    QStringList out = d.select(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"));
    for (const QString &t : d.select(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        for (const QString &r : d.select(QStringLiteral("SELECT * FROM \"%1\"").arg(t)))
            out << t + QLatin1Char(':') + r;
    }
    return out;
}

} // namespace upgrade_fixtures
