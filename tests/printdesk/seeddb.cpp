/*
 * Builds throwaway application folders for the report tests and fills their databases with one of
 * two hand-made data sets. makeAppFolder must come first: it creates a temporary directory, a new
 * database inside it, and an ini file that points at that database and at a report folder.
 * openWritable then opens the folder's database, and seedSmall or seedAwkward write through that
 * connection. Every statement goes through run, which turns any failure into an exception carrying
 * the SQL and the connection's first error, so a broken seed stops the test at once. Training
 * dates are computed from today's date, so the statuses the reports derive from them come out the
 * same on any day.
 */
#include "tests/printdesk/seeddb.h"

#include "data/schema.h"
#include "data/sqltext.h"
#include "platform/inifile.h"

#include <QDate>
#include <QDir>
#include <stdexcept>

namespace pdtest {

namespace {
// Four-digit year, month and day joined by dashes, the same form as the literal dates written in
// the seed statements.
QString iso(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Params bind in order to the ? marks. A false from execute throws with the text "sql -> error".
// Nothing is rolled back here, so rows written by earlier statements stay in the database.
void run(const db::ConnectionPtr &conn, const QString &sql, const QVariantList &params = {})
{
    if (!conn->execute(sql, params)) {
        throw std::runtime_error((sql + QStringLiteral(" -> ") + db::firstErrorText(*conn)).toStdString());
    }
}
} // namespace

// The trailing "/" is part of the result because callers append a file name directly to it.
QString buildReportFolder()
{
    return QStringLiteral(PRINTDESK_REPORTS_DIR) + QLatin1Char('/');
}

// The ini and the database always sit in the same new temporary folder. An empty reportFolder
// falls back to the build's report definitions.
AppFolder makeAppFolder(const QString &reportFolder)
{
    AppFolder app;
    // The QTemporaryDir is held through a unique_ptr so the AppFolder can be moved out of this
    // function; the directory lives until that object is destroyed.
    app.dir = std::make_unique<QTemporaryDir>();
    if (!app.dir->isValid())
        throw std::runtime_error("no temporary folder");
    app.appDir = app.dir->path();
    app.database = app.appDir + QStringLiteral("/Demo.mde");
    // The folder is stored as given, so a caller-supplied path keeps or lacks its trailing
    // separator exactly as passed.
    app.reportFolder = reportFolder.isEmpty() ? buildReportFolder() : reportFolder;
    QString error;
    // The schema is created before the ini is written, so a failure throws with the creator's
    // error text and leaves no ini behind.
    if (!schema::createDatabase(app.database, QStringLiteral("test-only-pw"), &error))
        throw std::runtime_error(error.toStdString());
    // Three settings are written: the database location and DSN under "Database", and the report
    // folder under "Reports".
    const QString ini = app.appDir + QStringLiteral("/Velmora.ini");
    platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"), app.database, ini);
    platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("DSN"), QStringLiteral("VelmoraDSN"), ini);
    platform::WriteIniValue(QStringLiteral("Reports"), QStringLiteral("Location"), app.reportFolder, ini);
    return app;
}

// Only a null connection is treated as failure. The collected errors are not included in the
// thrown message.
db::ConnectionPtr openWritable(const AppFolder &app)
{
    db::ErrorList errors;
    db::ConnectionPtr conn = db::Connection::open(app.database, &errors);
    if (!conn)
        throw std::runtime_error("cannot open the test database");
    return conn;
}

// Each row is chosen to exercise a rule the report tests check. There are inactive department, job
// title, procedure, employee and trainer rows. The ID and name of the second employee contain a
// quote, an ampersand and angle brackets. Several procedures have different renewal periods, and
// E1 has more than one training record for P1.
void seedSmall(const db::ConnectionPtr &conn)
{
    const QDate today = QDate::currentDate();
    // The company name is what the catalogue test expects on every report's first page.
    run(conn, QStringLiteral("UPDATE tblCompany SET CompanyName = 'Velmora Test Works'"));
    run(conn, QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive, ActiveFromDate) VALUES "
                             "('D1', 'Production', 0, '2001-02-03'), ('D2', 'Quality & Safety', 0, NULL), "
                             "('D3', 'Closed Plant', 1, NULL)"));
    run(conn, QStringLiteral("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive, SalaryRange) VALUES "
                             "('J1', 'Welder', 0, 'B2'), ('J2', 'Inspector', 0, NULL), ('J3', 'Old Job', 1, NULL)"));
    run(conn, QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                             "VALUES ('P1', 'Welding Basics', 'I', 12, 0), ('P2', 'Safety Induction', 'E', 0, 0), "
                             "('P3', 'Crane Operation', 'V', 24, 0), ('P4', 'Retired Procedure', 'I', 0, 1)"));
    run(conn, QStringLiteral("INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES "
                             "('J1', 'P1'), ('J1', 'P2'), ('J1', 'P3'), ('J2', 'P2'), ('J2', 'P4')"));
    // The second employee's ID and last name contain a quote, "&" and "<>". They are bound as
    // parameters rather than typed into the literal, so they are stored exactly and the tests can
    // look for them verbatim. The supervisor value 9000000 is one that reports must never print.
    run(conn, QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                             "DepartmentID, SupervisorID, WorkPhone, DateHired, Inactive) VALUES "
                             "('E1', 'Anna', 'M', 'Smith', 'J1', 'D1', '9000000', '555-0101', '2010-04-05', 0), "
                             "(?, 'Pat', '', ?, 'J2', 'D2', '9000000', NULL, NULL, 0), "
                             "('E3', 'Rita', 'R', 'Retired', 'J1', 'D1', '9000000', NULL, NULL, 1)"),
        {QStringLiteral("O'B&<1>"), QStringLiteral("O'Brien & <Co>")});
    // The second private row carries only the awkward ID, with every other column NULL.
    run(conn, QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, SSAN, Address1, City, State, ZIP, HomePhone, "
                             "Birthdate, CurrentSalary, BillingRate, EmrgcyContactName, EmrgcyContactPhone, "
                             "EmrgcyContactRelation) VALUES "
                             "('E1', '123-45-6789', '1 Elm Street', 'Springfield', 'IL', '62701', '555-0199', "
                             "'1980-07-15', 55000, 85.5, 'Tom Smith', '555-0123', 'Spouse'), "
                             "(?, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"),
        {QStringLiteral("O'B&<1>")});
    run(conn, QStringLiteral("INSERT INTO tblTrainerCompany (CompanyName, Phone) VALUES ('Acme Training', '555-0400')"));
    run(conn, QStringLiteral("INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('E1', 0)"));
    run(conn, QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, MiddleName, "
                             "TrainerTitle, Inactive) VALUES ('X1', 1, 'Bob', 'Jones', 'K', 'Senior Instructor', 0), "
                             "('X2', 1, 'Gone', 'Away', '', 'Former', 1)"));
    run(conn, QStringLiteral("INSERT INTO tblTrainersOther (TrainerID, MediaType, CompanyId, ProductName, StorageLocation, "
                             "Inactive) VALUES ('V1', 'Video', 1, 'Crane Safety Video', 'Shelf 4', 0), "
                             "('C1', 'Computer', 1, 'Welding Simulator', 'Server', 0)"));
    run(conn, QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, QualDate, ExpDate) "
                             "VALUES ('E1', 'P1', 'Master welder', '2015-01-01', NULL), "
                             "('X1', 'P2', 'Certified instructor', '2016-02-02', NULL), ('V1', 'P3', '', NULL, NULL)"));
    // This insert has seven placeholders, in the column order listed.
    const QString ins = QStringLiteral(
        "INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified, Comment, "
        "RenewalDate) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // A QVariant built from a type alone holds no value, so binding it stores NULL in RenewalDate.
    const QVariant noDate = QVariant(QMetaType(QMetaType::QString));
    // E1, P1: an old lapsed record, then a current one; the latest decides.
    run(conn, ins, {"P1", "E1", "E1", iso(today.addYears(-2)), 1, "first", iso(today.addYears(-1))});
    // The newer P1 record is certified two months ago and renews in ten months. Its CertifiedDate
    // is later than the lapsed one above, so P1 counts as current for E1.
    run(conn, ins, {"P1", "E1", "E1", iso(today.addMonths(-2)), 1, "refresher", iso(today.addMonths(10))});
    // E1, P2: renewal 0 never lapses.
    run(conn, ins, {"P2", "E1", "X1", iso(today.addYears(-5)), 1, "", noDate});
    // E1, P3: lapsed six months ago.
    run(conn, ins, {"P3", "E1", "V1", iso(today.addMonths(-30)), 1, "", iso(today.addMonths(-6))});
    // E1, P4: a retired procedure.
    run(conn, ins, {"P4", "E1", "E1", iso(today.addMonths(-1)), 1, "", noDate});
    // O'Brien, P2: trained but not certified.
    run(conn, ins, {"P2", "O'B&<1>", "X1", iso(today.addMonths(-3)), 0, "Failed <b>test</b> & retake", noDate});
    // A retired employee.
    run(conn, ins, {"P1", "E3", "E1", iso(today.addMonths(-1)), 1, "", iso(today.addMonths(11))});
}

// The map holds named offsets from today that seedAwkward writes and tests compare against. For
// example, oldCertified is six months back, and its renewal, oldRenewal, is six months ahead.
QMap<QString, QDate> awkwardDates()
{
    const QDate today = QDate::currentDate();
    return {
        {QStringLiteral("today"), today},
        {QStringLiteral("yesterday"), today.addDays(-1)},
        {QStringLiteral("tomorrow"), today.addDays(1)},
        {QStringLiteral("oldCertified"), today.addMonths(-6)},
        {QStringLiteral("oldRenewal"), today.addMonths(6)},
        {QStringLiteral("uncertified"), today.addMonths(-1)},
        {QStringLiteral("lifetime"), today.addYears(-10)},
        {QStringLiteral("lapsedCompleted"), today.addMonths(-13)},
        {QStringLiteral("longAgo"), today.addYears(-5)},
    };
}

// The schema is the same as seedSmall's, but the rows sit on boundaries. The job title's
// requirements list Q1 a second time, spelled "q1", so only the letter case differs. Employee K2
// is active while holding a retired job title and department. K1's latest Q1 training is
// uncertified and newer than a certified one.
void seedAwkward(const db::ConnectionPtr &conn)
{
    const QMap<QString, QDate> d = awkwardDates();
    // The lambda turns a named date from the map into the same ISO text that iso writes.
    auto at = [&d](const char *name) { return iso(d.value(QLatin1String(name))); };
    const QVariant noDate = QVariant(QMetaType(QMetaType::QString));
    run(conn, QStringLiteral("UPDATE tblCompany SET CompanyName = 'Awkward Records Ltd'"));
    run(conn, QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES "
                             "('A1', 'Assembly', 0), ('A2', 'Old Works', 1)"));
    run(conn, QStringLiteral("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES "
                             "('W', 'Fitter', 0), ('R', 'Retired Title', 1)"));
    // Q0 has renewal 0, QX is inactive, and Q1 and Q2 renew after twelve months.
    run(conn, QStringLiteral("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) "
                             "VALUES ('Q1', 'Quarterly Check', 'I', 12, 0), ('Q0', 'Lifetime Course', 'I', 0, 0), "
                             "('Q2', 'Boundary Course', 'E', 12, 0), ('QX', 'Withdrawn Course', 'I', 12, 1)"));
    // Fitter's Quarterly Check is entered twice.
    run(conn, QStringLiteral("INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES "
                             "('W', 'Q1'), ('W', 'Q0'), ('W', 'Q2'), ('W', 'q1'), ('W', 'QX'), ('R', 'Q1')"));
    // K2 is active but holds the retired title R and the retired department A2. The doubled quote
    // in "O''Hara" is SQL's escape, so the stored name has a single apostrophe.
    run(conn, QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, "
                             "DepartmentID, SupervisorID, Inactive) VALUES "
                             "('K1', 'Amy', '', 'Adams', 'W', 'A1', '9000000', 0), "
                             "('K2', 'Bea', '', 'O''Hara', 'R', 'A2', '9000000', 0), "
                             "('K3', 'Cy', '', 'Cole', 'W', 'A1', '9000000', 0)"));
    // Only K1 has a private row, with a seven-digit salary, a four-digit billing rate and a birth
    // date on the last day of a year.
    run(conn, QStringLiteral("INSERT INTO tblEmployeePrivate (EmployeeId, Birthdate, CurrentSalary, BillingRate) "
                             "VALUES ('K1', '1990-12-31', 123456.78, 1250.5)"));
    run(conn, QStringLiteral("INSERT INTO tblTrainerCompany (CompanyName) VALUES ('Boundary Training')"));
    run(conn, QStringLiteral("INSERT INTO tblTrainersInternal (TrainerID, Inactive) VALUES ('K1', 0)"));
    run(conn, QStringLiteral("INSERT INTO tblTrainersExternal (TrainerID, CompanyId, FirstName, LastName, MiddleName, "
                             "Inactive) VALUES ('Z1', 1, 'Zed', 'Young', '', 0)"));
    // Qualifications take five bound values: trainer, procedure, text, qualified date and expiry
    // date.
    const QString qual = QStringLiteral("INSERT INTO tblTrainerQualifcation (TrainerID, ProcedureID, Qualification, "
                                        "QualDate, ExpDate) VALUES (?, ?, ?, ?, ?)");
    run(conn, qual, {"K1", "Q0", "Lifetime", at("longAgo"), at("longAgo")});   // never lapses
    run(conn, qual, {"K1", "Q1", "Lapsed", at("longAgo"), at("yesterday")});
    run(conn, qual, {"Z1", "Q2", "Valid", at("longAgo"), at("tomorrow")});
    const QString ins = QStringLiteral(
        "INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, CertifiedDate, Certified, RenewalDate) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    // The latest training decides, even when an older one was certified.
    run(conn, ins, {"Q1", "K1", "K1", at("oldCertified"), 1, at("oldRenewal")});
    // This record is one month old against the certified one at six months. Being later, it
    // decides, so K1's Q1 reads as not certified.
    run(conn, ins, {"Q1", "K1", "K1", at("uncertified"), 0, noDate});
    // Renewal 0: the stored date is the completion date, and it never lapses.
    run(conn, ins, {"Q0", "K1", "K1", at("lifetime"), 1, at("lifetime")});
    // Renewal dates of yesterday, today and tomorrow.
    run(conn, ins, {"Q2", "K1", "Z1", iso(d.value("yesterday").addYears(-1)), 1, at("yesterday")});
    // K3 was certified exactly one year before a renewal date that falls today.
    run(conn, ins, {"Q2", "K3", "Z1", iso(d.value("today").addYears(-1)), 1, at("today")});
    // K3's Q1 renews tomorrow; the certified date is set one year earlier to match.
    run(conn, ins, {"Q1", "K3", "K1", iso(d.value("tomorrow").addYears(-1)), 1, at("tomorrow")});
    // Certified, but the renewal date was never stored.
    run(conn, ins, {"Q1", "K2", "K1", at("lapsedCompleted"), 1, noDate});
    // A retired procedure stays out.
    run(conn, ins, {"QX", "K3", "K1", at("uncertified"), 1, noDate});
}

} // namespace pdtest
