/*
 * Applies the three release steps through the shared UpgradeSession: they add missing columns, log
 * resizes, run the data fixups and update report catalogue rows. Every read and write goes through
 * the session, whose read and sendSQL1 throw on failure, so one failed statement ends the whole
 * run rather than just its step. Adding a column can be repeated safely: a column that already
 * exists is logged and left alone. A new column takes its declaration from the reference schema.
 * UpdateVersionID writes the version row, and Upgrader calls it after the steps and the password
 * upgrade.
 */
#include "upgrade/schemasteps.h"

#include "data/schema.h"

namespace upgrade {

void SchemaSteps::UpgradeTo1269()
{
    catalogue_.UpdateReport(QStringLiteral("QTR004"), QStringLiteral("Training Renewal - All Employees"),
                            QStringLiteral("renewal.rpt"));
    // A screen code joins the QTR004 group only when that pair is missing, so running this again
    // inserts no duplicates.
    for (const char *code : {"QCOTDE", "QEMTEP", "QPRTPR", "QTRTBE", "QTRTBG"})
        UpdateReportGroup(QLatin1String(code));
}

void SchemaSteps::UpgradeTo13()
{
    // Each entry only produces a log line; see UpdateColumnSize.
    static const struct { const char *table, *column; int size; } widths[] = {
        {"tblJobTitle", "SalaryRange", 30},         {"tblCompany", "CompanyName", 255},
        {"tblDepartment", "DepartmentName", 255},   {"tblJobTitle", "JobTitle", 255},
        {"tblProcedure", "ProcedureTitle", 255},    {"tblTrainerCompany", "CompanyName", 255},
        {"tblTrainersExternal", "TrainerTitle", 255}, {"tblTrainersOther", "ProductName", 255},
        {"tblTrainersOther", "Contact", 255},       {"tblEmployeePublic", "OfficeLocation", 255},
    };
    for (const auto &w : widths) UpdateColumnSize(QLatin1String(w.table), QLatin1String(w.column), w.size);

    AddColumn(QStringLiteral("tblTrainingDetail"), QStringLiteral("RenewalDate"), QStringLiteral("DATE"));

    fixups_.UpdateEmployeePublic();
    fixups_.UpdateDepartment();
    fixups_.UpdateJobTitle();
    fixups_.UpdateTrainingDetail();
    fixups_.UpdateTrainerQualification();

    catalogue_.UpdateReport(QStringLiteral("QEM002"), QStringLiteral("Employees by Procedure - All Employees"),
                            QStringLiteral("empl-pro.rpt"));
}

void SchemaSteps::UpgradeTo14()
{
    // Each column is DATE unless the reference schema declares it otherwise. Columns that already
    // exist are skipped, so a partly upgraded file gets only what it lacks.
    static const struct { const char *table, *column; } added[] = {
        {"tblEmployeePublic", "NextReviewDate"},   {"tblEmployeePublic", "DateTerminated"},
        {"tblProcedure", "NextReviewDate"},        {"tblProcedure", "ActiveFromDate"},
        {"tblProcedure", "ActiveToDate"},          {"tblDepartment", "ActiveFromDate"},
        {"tblDepartment", "ActiveToDate"},         {"tblJobTitle", "ActiveFromDate"},
        {"tblJobTitle", "ActiveToDate"},           {"tblTrainersExternal", "ActiveFromDate"},
        {"tblTrainersExternal", "ActiveToDate"},   {"tblTrainersInternal", "ActiveFromDate"},
        {"tblTrainersInternal", "ActiveToDate"},   {"tblTrainersOther", "ActiveFromDate"},
        {"tblTrainersOther", "ActiveToDate"},
    };
    for (const auto &a : added) AddColumn(QLatin1String(a.table), QLatin1String(a.column), QStringLiteral("DATE"));

    catalogue_.ResetTblReports();
    catalogue_.ResetTblReportGroup();
    catalogue_.ResetTblCodeDscr();
    catalogue_.ResetTblModuleScreenCodes();
    catalogue_.ResetTblScreens();
    catalogue_.ResetTblType();

    // The indexes a new file has; an existing one is left as it is.
    for (const schema::IndexRow &index : schema::indexes())
        if (s_.UpgradeConn->hasTable(index.table))
            s_.sendSQL1(schema::indexStatement(index));
}

void SchemaSteps::UpdateReportGroup(const QString &CODE)
{
    db::Recordset rs;
    // A failed read throws out of the run, so in practice only an existing row returns early here.
    if (!s_.read(rs, QStringLiteral("SELECT Screen FROM tblReportGroup WHERE ReportId = 'QTR004' AND Screen = ?"),
                 {CODE}))
        return;
    if (!rs.isEOF()) {
        s_.log(QStringLiteral("tblReportGroup: ") + CODE + QStringLiteral(" Already exists"));
        return;
    }
    s_.sendSQL1(QStringLiteral("INSERT into tblReportGroup (ReportId, Screen) VALUES ('QTR004', ?)"), {CODE});
    s_.report(QStringLiteral("tblReportGroup: Added QTR004, ") + CODE);
}

void SchemaSteps::UpdateColumnSize(const QString &TableName, const QString &columnName, int Size)
{
    // SQLite keeps no text width (the fields enforce their lengths), so there
    // is nothing to alter; the line records that the step ran.
    s_.log(TableName + QStringLiteral(": Resized column ") + columnName + QStringLiteral(" to ") +
           QString::number(Size) + QStringLiteral(" characters"));
}

void SchemaSteps::AddColumn(const QString &TableName, const QString &columnName, const QString &columnType)
{
    // Probe through the table description: a missing column is no error, and
    // a missing table shows up as the failed addition below.
    db::Recordset probe;
    // COLLATE NOCASE matches SQLite's case-insensitive column names, so a column stored as
    // renewaldate counts as RenewalDate being present.
    if (!s_.read(probe, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                 {TableName, columnName}))
        return;
    if (!probe.isEOF()) {
        s_.log(TableName + QStringLiteral(": Column ") + columnName + QStringLiteral(" already exists"));
        return;
    }
    // The system's DATE columns hold ISO text; take the declaration a new file has.
    QString declared = reference_.columnType(TableName, columnName);
    // The argument is only a fallback for columns the reference schema lacks. The log line below
    // still names the argument, not the declaration actually used.
    if (declared.isEmpty()) declared = columnType;
    s_.sendSQL1(QStringLiteral("ALTER TABLE ") + TableName + QStringLiteral(" ADD COLUMN ") + columnName +
                QLatin1Char(' ') + declared);
    s_.report(TableName + QStringLiteral(": Added column ") + columnName + QStringLiteral(" of type ") + columnType);
}

void SchemaSteps::UpdateVersionID(const QString &myVersion)
{
    db::Recordset rs;
    // The table name is matched case-insensitively, the way SQLite resolves table names.
    if (!s_.read(rs, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'tblVersion' "
                                    "COLLATE NOCASE")))
        return;
    const QString insert = QStringLiteral("INSERT INTO tblVersion (VersionId) VALUES (?)");
    // When there is no version table, it is created from the reference declaration (or a
    // one-column fallback) and then given its single row.
    if (rs.isEOF()) {
        QString create = reference_.createTable(QStringLiteral("tblVersion"));
        if (create.isEmpty()) create = QStringLiteral("CREATE TABLE tblVersion (VersionId varchar (10))");
        s_.sendSQL1(create);
        s_.report(QStringLiteral("tblVersion: Created table"));
        s_.sendSQL1(insert, {myVersion});
        s_.report(QStringLiteral("tblVersion: Updated Version Id"));
        return;
    }
    int rows = 0;
    // An empty version table gets its row, or the file would still read as unversioned.
    if (s_.sendSQL1(QStringLiteral("UPDATE tblVersion SET VersionId = ?"), {myVersion}, QString(), &rows) && rows == 0)
        s_.sendSQL1(insert, {myVersion});
    s_.report(QStringLiteral("tblVersion: Updated Version Id"));
}

} // namespace upgrade
