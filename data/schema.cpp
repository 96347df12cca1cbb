/*
 * Holds the schema of the database and its fixed contents. standingOf places a stored version
 * against kVersion, and createStatements builds the tables followed by the index list. Fixed lists
 * of reports, screens, module codes, codes and types supply the reference rows. ensureIndexes adds
 * any listed index missing from a file already at kVersion, all or none in one transaction.
 * createDatabase makes the empty file, opens it through openNew and runs every CREATE and INSERT
 * in a single transaction; on any failure it removes the file.
 */
#include "schema.h"

#include "dates.h"
#include "password.h"
#include "recordset.h"
#include "sqltext.h"

#include <QBuffer>
#include <algorithm>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QDate>
#include <QFile>
#include <QSet>

namespace schema {

namespace {
// Two runs of ASCII digits compared as numbers of any length.
int compareDigits(QStringView a, QStringView b)
{
    while (a.size() > 1 && a.front() == QLatin1Char('0')) a = a.mid(1);
    while (b.size() > 1 && b.front() == QLatin1Char('0')) b = b.mid(1);
    // Leading zeros are stripped first, keeping one digit so "000" becomes "0", and then the
    // longer run is the larger number. For example, "0012" against "9" compares "12" with "9":
    // lengths 2 and 1 give 1.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Runs of equal length compare character by character, which for ASCII digits is numeric
    // order; callers use only the sign of the result.
    return a.compare(b);
}

bool allAsciiDigits(QStringView part)
{
    // An empty part, as "1..2" or "1." split on dots gives, fails here, so standingOf calls such a
    // version Unplaced.
    if (part.isEmpty()) return false;
    // Only '0' to '9' pass: QChar::isDigit would also accept the digits of other scripts.
    for (const QChar c : part)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
} // namespace

VersionStanding standingOf(const QString &version)
{
    // Caught before splitting, because "" splits into one empty part that would otherwise make it
    // Unplaced rather than Older.
    if (version.isEmpty()) return VersionStanding::Older;
    const QStringList parts = version.split(QLatin1Char('.'));
    // A single part that is not all ASCII digits (a letter, a space, an empty part) makes the
    // whole version Unplaced, whatever its other parts say.
    for (const QString &p : parts)
        if (!allAsciiDigits(p)) return VersionStanding::Unplaced;
    const QStringList ours = kVersion.split(QLatin1Char('.'));
    // The loop runs over the longer of the two lists and pads the shorter with "0". Were kVersion
    // "2.1", then "2.1.0" and "2.01" end Current, "2.1.3" is Later at the third part, and "2.0.9"
    // is Older at the second.
    const qsizetype n = std::max(parts.size(), ours.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString theirs = i < parts.size() ? parts.at(i) : QStringLiteral("0");
        const QString mine = i < ours.size() ? ours.at(i) : QStringLiteral("0");
        const int c = compareDigits(theirs, mine);
        // The first part that differs decides, and no later part is read.
        if (c < 0) return VersionStanding::Older;
        if (c > 0) return VersionStanding::Later;
    }
    return VersionStanding::Current;
}

// Text columns compare without regard to case (names, ids, codes, users);
// dates are ISO yyyy-MM-dd text; flags are 0/1 integers; pictures are blobs.
QStringList createStatements()
{
    // The CREATE TABLE texts carry no IF NOT EXISTS, so running them on a file that already holds
    // one of these tables fails.
    QStringList statements = {
        QStringLiteral("CREATE TABLE tblCompany (CompanyName TEXT COLLATE NOCASE, Address1 TEXT, Address2 TEXT, "
                       "Address3 TEXT, City TEXT, State TEXT, Zip TEXT, Phone TEXT, Fax TEXT, URL TEXT, logo BLOB)"),
        QStringLiteral("CREATE TABLE tblDepartment (DepartmentID TEXT COLLATE NOCASE PRIMARY KEY, "
                       "DepartmentName TEXT COLLATE NOCASE, Inactive INTEGER NOT NULL DEFAULT 0, "
                       "ActiveFromDate TEXT, ActiveToDate TEXT)"),
        QStringLiteral("CREATE TABLE tblJobTitle (JobTitleID TEXT COLLATE NOCASE PRIMARY KEY, JobTitle TEXT COLLATE NOCASE, "
                       "Inactive INTEGER NOT NULL DEFAULT 0, SalaryRange TEXT, Description TEXT, "
                       "ActiveFromDate TEXT, ActiveToDate TEXT)"),
        QStringLiteral("CREATE TABLE tblEmployeePublic (EmployeeID TEXT COLLATE NOCASE PRIMARY KEY, "
                       "FirstName TEXT COLLATE NOCASE, MiddleName TEXT COLLATE NOCASE, LastName TEXT COLLATE NOCASE, "
                       "JobTitleID TEXT COLLATE NOCASE, DepartmentID TEXT COLLATE NOCASE, SupervisorID TEXT COLLATE NOCASE, "
                       "WorkPhone TEXT, Extension TEXT, Email TEXT, OfficeLocation TEXT, DateHired TEXT, "
                       "DateTerminated TEXT, NextReviewDate TEXT, Notes TEXT, Photograph BLOB, "
                       "Inactive INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE tblEmployeePrivate (EmployeeId TEXT COLLATE NOCASE PRIMARY KEY, SSAN TEXT, "
                       "Address1 TEXT, Address2 TEXT, Address3 TEXT, City TEXT, State TEXT, ZIP TEXT, Region TEXT, "
                       "Country TEXT, HomePhone TEXT, Birthdate TEXT, CurrentSalary NUMERIC, BillingRate NUMERIC, "
                       "SpouseName TEXT, EmrgcyContactName TEXT, EmrgcyContactPhone TEXT, "
                       "EmrgcyContactRelation TEXT, Notes TEXT)"),
        QStringLiteral("CREATE TABLE tblEmployeeJobTitle (EmployeeID TEXT COLLATE NOCASE, JobTitleID TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tblNoPicture (NoPicture BLOB)"),
        QStringLiteral("CREATE TABLE tblProcedure (ProcedureID TEXT COLLATE NOCASE PRIMARY KEY, "
                       "ProcedureTitle TEXT COLLATE NOCASE, ProcedureType TEXT COLLATE NOCASE, "
                       "CertificationDescription TEXT, Renewal INTEGER NOT NULL DEFAULT 0, DocumentNumber TEXT, "
                       "Inactive INTEGER NOT NULL DEFAULT 0, ActiveFromDate TEXT, ActiveToDate TEXT, NextReviewDate TEXT)"),
        QStringLiteral("CREATE TABLE tblJobRequirements (JobTitleID TEXT COLLATE NOCASE, ProcedureID TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tblCodeDscr (CodeName TEXT COLLATE NOCASE, CodeValue TEXT COLLATE NOCASE, "
                       "CodeDesc TEXT COLLATE NOCASE, SortSeq INTEGER, SubCode TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tblTrainerCompany (CompanyId INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "CompanyName TEXT COLLATE NOCASE, Address1 TEXT, Address2 TEXT, Address3 TEXT, City TEXT, "
                       "State TEXT, Zip TEXT, Phone TEXT, Fax TEXT, URL TEXT)"),
        QStringLiteral("CREATE TABLE tblTrainersInternal (TrainerID TEXT COLLATE NOCASE PRIMARY KEY, "
                       "Inactive INTEGER NOT NULL DEFAULT 0, ActiveFromDate TEXT, ActiveToDate TEXT)"),
        QStringLiteral("CREATE TABLE tblTrainersExternal (TrainerID TEXT COLLATE NOCASE PRIMARY KEY, CompanyId INTEGER, "
                       "FirstName TEXT COLLATE NOCASE, LastName TEXT COLLATE NOCASE, MiddleName TEXT COLLATE NOCASE, "
                       "TrainerTitle TEXT, Email TEXT, Inactive INTEGER NOT NULL DEFAULT 0, ActiveFromDate TEXT, "
                       "ActiveToDate TEXT)"),
        QStringLiteral("CREATE TABLE tblTrainersOther (TrainerID TEXT COLLATE NOCASE PRIMARY KEY, "
                       "MediaType TEXT COLLATE NOCASE, CompanyId INTEGER, ProductName TEXT COLLATE NOCASE, "
                       "ProductURL TEXT, StorageLocation TEXT, ViewingTime TEXT, RunTime TEXT, Contact TEXT, "
                       "EMail TEXT, Inactive INTEGER NOT NULL DEFAULT 0, ActiveFromDate TEXT, ActiveToDate TEXT)"),
        QStringLiteral("CREATE TABLE tblTrainerQualifcation (TrainerID TEXT COLLATE NOCASE, ProcedureID TEXT COLLATE NOCASE, "
                       "Qualification TEXT, QualDate TEXT, ExpDate TEXT)"),
        QStringLiteral("CREATE TABLE tblTrainingDetail (TrainingDetailID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "ProcedureID TEXT COLLATE NOCASE, EmployeeID TEXT COLLATE NOCASE, TrainerID TEXT COLLATE NOCASE, "
                       "CertifiedDate TEXT, Certified INTEGER NOT NULL DEFAULT 0, Comment TEXT, "
                       "Selected INTEGER NOT NULL DEFAULT 0, Printed INTEGER NOT NULL DEFAULT 0, IssuingAuthority TEXT, "
                       "GroupId INTEGER, RenewalDate TEXT)"),
        QStringLiteral("CREATE TABLE tblUsers (Username TEXT COLLATE NOCASE PRIMARY KEY, Password TEXT)"),
        QStringLiteral("CREATE TABLE tblUserAccess (Username TEXT COLLATE NOCASE, Screen TEXT COLLATE NOCASE, "
                       "Access INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE TABLE tblScreens (Screen TEXT COLLATE NOCASE PRIMARY KEY, Caption TEXT)"),
        QStringLiteral("CREATE TABLE tblModuleScreenCodes (ModuleName TEXT COLLATE NOCASE, ScreenCode TEXT COLLATE NOCASE, "
                       "ScreenDescription TEXT COLLATE NOCASE, SortSeq INTEGER)"),
        QStringLiteral("CREATE TABLE tblReports (ReportId TEXT COLLATE NOCASE PRIMARY KEY, ReportName TEXT, FileName TEXT)"),
        QStringLiteral("CREATE TABLE tblReportGroup (ReportId TEXT COLLATE NOCASE, Screen TEXT COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE tblType (Type TEXT COLLATE NOCASE, Description TEXT)"),
        QStringLiteral("CREATE TABLE tblVersion (VersionId VARCHAR(10))"),
    };
    // Indexes follow the tables they name; createDatabase runs this list in order, and an index
    // run before its table would fail.
    return statements + indexStatements();
}

// One static list serves both a new database, through indexStatements, and ensureIndexes on an
// existing file, so an index added here reaches both.
const QVector<IndexRow> &indexes()
{
    // Link columns that lists, trees and reports join or filter on.
    static const QVector<IndexRow> rows = {
        // Every lookup by employee; the training tree marks the employees
        // with records from this index alone, a narrow one to read for each.
        {"idxTrainingEmployeeProcedure", "tblTrainingDetail", "EmployeeID, ProcedureID"},
        {"idxTrainingProcedure", "tblTrainingDetail", "ProcedureID"},
        // The latest training of an employee in a procedure is one step down this index.
        {"idxTrainingLatest", "tblTrainingDetail", "EmployeeID, ProcedureID, CertifiedDate DESC, TrainingDetailID DESC"},
        // A group save numbers its rows one past MAX(GroupId): one step to the index's end.
        {"idxTrainingGroup", "tblTrainingDetail", "GroupId"},
        // A trainer tree reads each trainer's procedures from the index alone;
        // it also serves every lookup by trainer.
        {"idxQualTrainerProcedure", "tblTrainerQualifcation", "TrainerID, ProcedureID"},
        {"idxQualProcedure", "tblTrainerQualifcation", "ProcedureID"},
        {"idxJobReqJobTitle", "tblJobRequirements", "JobTitleID"},
        {"idxJobReqProcedure", "tblJobRequirements", "ProcedureID"},
        {"idxUserAccessUser", "tblUserAccess", "Username"},
        {"idxUserAccessScreen", "tblUserAccess", "Screen"},
        {"idxEmployeeDepartment", "tblEmployeePublic", "DepartmentID"},
        {"idxEmployeeJobTitle", "tblEmployeePublic", "JobTitleID"},
        {"idxEmployeeSupervisor", "tblEmployeePublic", "SupervisorID"},
        {"idxReportGroupScreen", "tblReportGroup", "Screen"},
        {"idxExternalCompany", "tblTrainersExternal", "CompanyId"},
        {"idxOtherCompany", "tblTrainersOther", "CompanyId"},
    };
    return rows;
}

QString indexStatement(const IndexRow &index)
{
    // The columns field is placed as written, so it may hold several columns and DESC, as
    // idxTrainingLatest's does. IF NOT EXISTS lets the same text run on a file that already has
    // the index.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(index.name, index.table, index.columns);
}

QStringList indexStatements()
{
    QStringList out;
    for (const IndexRow &i : indexes()) out << indexStatement(i);
    return out;
}

// Returns the names of the indexes it made. An empty list means nothing was added, either because
// none was missing or because adding them failed.
QStringList ensureIndexes(const db::ConnectionPtr &conn)
{
    QStringList made;
    // A read-only file or one without tblVersion is left untouched, and nothing is returned.
    if (!conn || conn->isReadOnly() || !conn->hasTable(QStringLiteral("tblVersion"))) return made;
    db::Recordset version;
    // Only a file whose first stored version, trimmed, equals kVersion exactly gets indexes. An
    // older or later file, or an empty tblVersion (isEOF), returns with nothing made.
    if (!version.open(QStringLiteral("SELECT VersionId FROM tblVersion"), *conn) || version.isEOF()
        || version.field(0).toString().trimmed() != kVersion)
        return made;
    // Names compare as SQLite compares them: without regard to case.
    QSet<QString> present;
    QSet<QString> tables;
    db::Recordset names;
    // Names are lowered in SQL, so both sets hold lowercase text, and the check below lowers the
    // listed names to match.
    if (!names.open(QStringLiteral("SELECT type, lower(name) FROM sqlite_master WHERE type IN ('index', 'table')"),
                    *conn))
        return made;
    for (const QVariantList &row : names.rows())
        (row.at(0).toString() == QLatin1String("index") ? present : tables) << row.at(1).toString();
    QVector<IndexRow> missing;
    for (const IndexRow &index : indexes())
        if (!present.contains(index.name.toLower()) && tables.contains(index.table.toLower())) missing << index;
    if (missing.isEmpty()) return made;
    // All or none: a file another program holds keeps what it had.
    db::Transaction tx(conn);
    for (const IndexRow &index : missing) {
        // A failed BEGIN or CREATE stops the loop at once. made then holds fewer names than
        // missing, the commit below is not reached, and the Transaction's destructor rolls back.
        if (!tx.ok() || !conn->execute(indexStatement(index))) break;
        made << index.name;
    }
    // Success needs every missing index made and the commit kept; commit also returns false when
    // SQLite has already ended the transaction by itself.
    if (made.size() == missing.size() && tx.commit()) return made;
    conn->clearErrors();   // no save of the user's failed
    // An empty list is returned, not the names made before the failure, because those are rolled
    // back when tx goes out of scope.
    return {};
}

// The same 24 tables createStatements makes, in the same order, written out separately, so the two
// lists have to change together.
QStringList tableNames()
{
    return {QStringLiteral("tblCompany"), QStringLiteral("tblDepartment"), QStringLiteral("tblJobTitle"),
            QStringLiteral("tblEmployeePublic"), QStringLiteral("tblEmployeePrivate"),
            QStringLiteral("tblEmployeeJobTitle"), QStringLiteral("tblNoPicture"), QStringLiteral("tblProcedure"),
            QStringLiteral("tblJobRequirements"), QStringLiteral("tblCodeDscr"), QStringLiteral("tblTrainerCompany"),
            QStringLiteral("tblTrainersInternal"), QStringLiteral("tblTrainersExternal"),
            QStringLiteral("tblTrainersOther"), QStringLiteral("tblTrainerQualifcation"),
            QStringLiteral("tblTrainingDetail"), QStringLiteral("tblUsers"), QStringLiteral("tblUserAccess"),
            QStringLiteral("tblScreens"), QStringLiteral("tblModuleScreenCodes"), QStringLiteral("tblReports"),
            QStringLiteral("tblReportGroup"), QStringLiteral("tblType"), QStringLiteral("tblVersion")};
}

// Each row becomes one tblReports row, plus one tblReportGroup row for each screen code in its
// list, all written by createDatabase. Every code listed appears in screens(). Names are stored
// exactly as written, trailing spaces included.
const QVector<ReportRow> &reports()
{
    static const QVector<ReportRow> rows = {
        {"QCO001", "List of Departments", "deptlst.rpt", {"QCOTDE", "QCOTJT"}},
        {"QCO002", "List of Job Titles  ", "Jobtitle.rpt", {"QCOTJT"}},
        {"QEM001", "Employee List", "empllist.rpt", {"QEMTEP", "QEMTEV"}},
        {"QEM002", "Employees by Procedure - All Employees", "empl-pro.rpt", {"QEMTEP", "QEMTEV"}},
        {"QEM003", "Detail Employee Information", "emplhr.rpt", {"QEMTEV"}},
        {"QEM004", "Employees by Job Title - All Job Titles", "emplbytitle.rpt", {"QCOTJT"}},
        {"QEM005", "List of Employees by Job Title", "emplbytitle2.rpt", {"QCOTJT"}},
        {"QPR001", "List of Procedures", "proclist.rpt", {"QPRTJS", "QPRTPR"}},
        {"QPR002", "List of Job Titles and Associated Procedures", "jobmatrx.rpt", {"QPRTJS"}},
        {"QTR001", "List of External Trainers", "ext-trai.rpt", {"QTRTEX"}},
        {"QTR002", "List of Internal Trainers", "int-trai.rpt", {"QTRTIN"}},
        {"QTR003", "List of Internal Trainers by Procedure", "Inttrnpr.rpt", {"QTRTIN"}},
        {"QTR004", "Training Renewal - All Employees", "renewal.rpt", {"QCOTDE", "QEMTEP", "QPRTPR", "QTRTBE", "QTRTBG"}},
        {"QTR005", "List of External Trainers by Procedures", "exttrnpr.rpt", {"QTRTEX"}},
        {"QTR006", "List of Video and Computer Training", "vid-comp.rpt", {"QTRTCP", "QTRTVI"}},
        {"QTR007", "Training by Employee", "empl-trn.rpt", {"QTRTBE", "QTRTBG"}},
        {"QTR008", "Gap Analysis by Employee", "emplgap.rpt", {"QEMTEP", "QTRTBE", "QTRTBG"}},
        {"QTR009", "Gap Analysis by Department", "deptgap.rpt", {"QCOTDE"}},
        {"QTR010", "Gap Analysis by Job", "jobgap.rpt", {"QCOTJT"}},
        {"QTR011", "Gap Analysis - All Employees", "gap.rpt", {"QCOTDE", "QCOTJT", "QEMTEP", "QTRTBE", "QTRTBG"}},
        {"QTR012", "Gap Analysis by Procedure", "procgap.rpt", {"QPRTPR"}},
        {"QTR013", "Training by Procedure - All Employees", "proctrain.rpt", {"QPRTPR"}},
        {"QTR014", "Qualified Employees by Procedure", "proctrain2.rpt", {"QPRTPR"}},
    };
    return rows;
}

// The 14 screens become tblScreens rows, and createDatabase gives the dbo user one tblUserAccess
// row for each of them.
const QVector<ScreenRow> &screens()
{
    static const QVector<ScreenRow> rows = {
        {"DBAADM", "User Maintenance"}, {"QCOTDE", "Department"},     {"QCOTJT", "Job Titles"},
        {"QCOTCO", "Company"},          {"QEMTEV", "Employee Private"}, {"QEMTEP", "Employee Public"},
        {"QPRTJS", "Job Title Skills"}, {"QPRTPR", "Procedures"},     {"QTRTIN", "Internal"},
        {"QTRTEX", "External"},         {"QTRTBG", "By Group"},       {"QTRTCP", "Computer"},
        {"QTRTVI", "Video"},            {"QTRTBE", "By Employee"},
    };
    return rows;
}

// Copied row for row into tblModuleScreenCodes with the SortSeq given. The list's own order is not
// SortSeq order: QTR at 200 comes after QPR at 400.
const QVector<ModuleScreenRow> &moduleScreenCodes()
{
    static const QVector<ModuleScreenRow> rows = {
        {"Core", "ADM", "User Maintenance", 1},   {"Core", "DBA", "Database", 0},
        {"Train", "QCO", "Company", 100},         {"Train", "QEM", "Employee", 300},
        {"Train", "QPR", "Procedures", 400},      {"Train", "QTR", "Training", 200},
        {"Train", "TBE", "By Employee", 211},     {"Train", "TBG", "By Group", 212},
        {"Train", "TCO", "Company", 101},         {"Train", "TCP", "Computer", 224},
        {"Train", "TDE", "Department", 102},      {"Train", "TEP", "Employee Public", 310},
        {"Train", "TEV", "Employee Private", 320}, {"Train", "TEX", "External", 222},
        {"Train", "TIN", "Internal", 221},        {"Train", "TJS", "Job Title Skills", 402},
        {"Train", "TJT", "Job Titles", 103},      {"Train", "TPR", "Procedures", 401},
        {"Train", "TTA", "Trainers", 220},        {"Train", "TTR", "Employee Training", 210},
        {"Train", "TVI", "Video", 223},
    };
    return rows;
}

// The four ProcedureType codes, stored with an empty SubCode; SortSeq orders them I, E, O, V.
const QVector<CodeRow> &codes()
{
    static const QVector<CodeRow> rows = {
        {"ProcedureType", "E", "External", 2, ""},
        {"ProcedureType", "I", "Internal", 1, ""},
        {"ProcedureType", "O", "Computer", 3, ""},
        {"ProcedureType", "V", "Video", 4, ""},
    };
    return rows;
}

const QVector<TypeRow> &types()
{
    // These letters are a separate set from the ProcedureType codes: here O reads Outside, there
    // it reads Computer.
    static const QVector<TypeRow> rows = {{"I", "Internal"}, {"O", "Outside"}, {"V", "Video"}, {"C", "Computer"}};
    return rows;
}

namespace {

// A plain grey silhouette shown for employees without a photograph.
QByteArray noPictureImage()
{
    // A 120 by 150 image. The head is an ellipse centred at (60, 55), and the body is a rounded
    // rectangle from y 95 to 165, so its lower part runs past the bottom edge and is clipped.
    QImage img(120, 150, QImage::Format_RGB32);
    img.fill(QColor(0xe8, 0xe8, 0xe8));
    {
        // The painter lives in its own block, so painting has ended before the image is saved
        // below.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xa0, 0xa0, 0xa0));
        p.drawEllipse(QPointF(60, 55), 26, 30);
        p.drawRoundedRect(QRectF(20, 95, 80, 70), 30, 30);
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // Encoded as PNG into memory; createDatabase stores these bytes as the single row of
    // tblNoPicture.
    img.save(&buf, "PNG");
    return bytes;
}

} // namespace

// Makes a new database file at path holding every table, the reference rows and a dbo user with a
// hashed password. Returns true only when the whole transaction committed; otherwise the file is
// removed and *error, when given, says why.
bool createDatabase(const QString &path, const QString &dboPassword, QString *error)
{
    auto fail = [&](const QString &msg) {
        if (error) *error = msg;
        return false;
    };
    // An existing path is refused before anything else, so a file already there is never opened,
    // filled or removed here.
    if (QFileInfo::exists(path)) return fail(QStringLiteral("The file '%1' already exists.").arg(path));
    if (dboPassword.isEmpty()) return fail(QStringLiteral("The administrator password must not be empty."));
    // The password is hashed before the file exists, so a failed hash leaves no file behind.
    const QString hashed = password::hash(dboPassword);
    if (hashed.isEmpty()) return fail(QStringLiteral("The password could not be hashed."));

    // Create the empty file, then fill it through the normal no-create open.
    // Readable by its owner only: it holds the users and their password hashes.
    {
        QFile f(path);
        // NewOnly makes the open fail if the file has appeared since the exists check, so an
        // existing file is never truncated.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return fail(QStringLiteral("Cannot create '%1': %2").arg(path, f.errorString()));
        f.close();
    }
    // One id shared by the placeholder department, job title and employee rows inserted below.
    const QString none = QStringLiteral("9000000");
    bool ok = true;
    QString why;
    {
        // The connection and the transaction live in this block, so both are destroyed before a
        // failed file is removed below.
        db::ErrorList errors;
        db::ConnectionPtr conn = db::Connection::openNew(path, &errors);
        if (!conn) {
            // openNew may fail without a provider record; a generic message naming the path is
            // used then.
            why = errors.isEmpty() ? QStringLiteral("Cannot open '%1'.").arg(path) : errors.first().Description;
            ok = false;
        } else {
            // run does nothing once ok is false, so the first failure's text, followed by its SQL
            // in brackets, is the one kept, and every later step is skipped.
            auto run = [&](const QString &sql, const QVariantList &params = {}) {
                if (!ok) return;
                if (!conn->execute(sql, params)) {
                    ok = false;
                    why = db::firstErrorText(*conn) + QStringLiteral(" [") + sql + QLatin1Char(']');
                }
            };
            db::Transaction tx(conn);
            // A failed BEGIN sets ok to false, which turns every run below into a no-op and skips
            // the commit.
            if (!tx.ok()) {
                ok = false;
                why = db::firstErrorText(*conn);
            }
            // The whole schema, tables then indexes, runs inside the transaction ahead of the rows
            // that fill it.
            for (const QString &s : createStatements()) run(s);
            for (const ReportRow &r : reports())
                run(QStringLiteral("INSERT INTO tblReports (ReportId, ReportName, FileName) VALUES (?, ?, ?)"),
                    {r.id, r.name, r.file});
            // A second pass over reports writes one tblReportGroup row per screen code: QTR004's
            // five codes give five rows.
            for (const ReportRow &r : reports())
                for (const QString &s : r.screens)
                    run(QStringLiteral("INSERT INTO tblReportGroup (ReportId, Screen) VALUES (?, ?)"), {r.id, s});
            for (const CodeRow &c : codes())
                run(QStringLiteral("INSERT INTO tblCodeDscr (CodeName, CodeValue, CodeDesc, SortSeq, SubCode) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {c.codeName, c.codeValue, c.codeDesc, c.sortSeq, c.subCode});
            for (const ModuleScreenRow &m : moduleScreenCodes())
                run(QStringLiteral("INSERT INTO tblModuleScreenCodes (ModuleName, ScreenCode, ScreenDescription, "
                                   "SortSeq) VALUES (?, ?, ?, ?)"),
                    {m.module, m.code, m.description, m.sortSeq});
            for (const ScreenRow &s : screens())
                run(QStringLiteral("INSERT INTO tblScreens (Screen, Caption) VALUES (?, ?)"), {s.screen, s.caption});
            for (const TypeRow &t : types())
                run(QStringLiteral("INSERT INTO tblType (Type, Description) VALUES (?, ?)"), {t.type, t.description});
            // The department and job title placeholders are written before the employee row, each
            // with the shared id and the name 'NONE'.
            run(QStringLiteral("INSERT INTO tblDepartment (DepartmentID, DepartmentName, Inactive) VALUES (?, 'NONE', 0)"),
                {none});
            run(QStringLiteral("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES (?, 'NONE', 0)"), {none});
            // The placeholder employee keeps empty links, as the upgrade makes it.
            run(QStringLiteral("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName) "
                               "VALUES (?, 'NONE', 'N', 'NONE')"),
                {none});
            run(QStringLiteral("INSERT INTO tblCompany (CompanyName) VALUES ('My Organisation')"));
            run(QStringLiteral("INSERT INTO tblNoPicture (NoPicture) VALUES (?)"), {noPictureImage()});
            // The stored version is kVersion itself, which is what ensureIndexes requires before
            // it adds indexes to this file.
            run(QStringLiteral("INSERT INTO tblVersion (VersionId) VALUES (?)"), {kVersion});
            // The dbo password goes in only as the hash made above, never as the typed text.
            run(QStringLiteral("INSERT INTO tblUsers (Username, Password) VALUES ('dbo', ?)"), {hashed});
            for (const ScreenRow &s : screens())
                run(QStringLiteral("INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('dbo', ?, 2)"),
                    {s.screen});
            // Commits only when every step worked; otherwise the Transaction leaves its scope
            // uncommitted and rolls back.
            if (ok && !tx.commit()) {
                ok = false;
                why = db::firstErrorText(*conn);
            }
        }
    }
    if (!ok) {
        // Any failure, even after the file was created and partly written, removes it, so a later
        // call can use the same path again.
        QFile::remove(path);
        return fail(why);
    }
    return true;
}

} // namespace schema
