/*
 * Brings the six catalogue tables in line with the seed data that schema provides. UpdateReport
 * corrects a single tblReports row in place. Each ResetTbl method hands reseed() a table name, an
 * insert statement, the seed rows and two lambdas: one binds a row's values to the statement's
 * placeholders in column order, the other formats the same values for the report. All reads,
 * writes, log lines and report lines go through the shared UpgradeSession s_.
 */
#include "upgrade/catalogue.h"

#include "data/schema.h"

namespace upgrade {

// Reads the current name and file for the id and writes only when they differ; a failed read
// returns with nothing written.
void Catalogue::UpdateReport(const QString &ReportId, const QString &ReportName, const QString &FileName)
{
    db::Recordset rs;
    if (!s_.read(rs, QStringLiteral("SELECT ReportName, FileName FROM tblReports WHERE ReportID = ?"), {ReportId}))
        return;
    if (rs.isEOF()) {
        // Only a warning: the reseeding that follows inserts the report anyway.
        s_.log(QStringLiteral("tblReports: Report ") + ReportId + QStringLiteral(" does not exists"));
        return;
    }
    // Both columns must match for the row to count as done; if either one differs, both are
    // written, e.g. a changed FileName with the same ReportName still updates.
    if (rs.field(0).toString() == ReportName && rs.field(1).toString() == FileName) {
        s_.log(QStringLiteral("tblReports: Report ") + ReportId + QStringLiteral(" already updated"));
        return;
    }
    s_.sendSQL1(QStringLiteral("UPDATE tblReports SET ReportName = ?, FileName = ? WHERE ReportID = ?"),
                {ReportName, FileName, ReportId});
    s_.report(QStringLiteral("tblReports: Changed reportName to ") + ReportName + QStringLiteral(" and fileName to ") +
              FileName + QStringLiteral(" for Report ") + ReportId);
}

namespace {

// Dump, empty, then one insert per seed row; a failed insert is logged and
// stops the run.
template <typename Rows, typename Values, typename Line>
void reseed(UpgradeSession &s, const QString &table, const QString &insertSql, const Rows &rows, Values values,
            Line line)
{
    // The dump comes before the delete, so the old rows are recorded while they still exist.
    s.PrintAllRecords(table);
    s.DeleteAllRecords(table);
    // One prepared statement serves every row; each row's values are bound to it in turn.
    PreparedStatement insert(s, insertSql);
    for (const auto &row : rows) {
        insert.run(values(row));
        // One report line per seed row, built from the same fields that were bound.
        s.report(table + QStringLiteral(": ") + line(row) + QStringLiteral(" - created"));
    }
}

// Separates the fields with a comma and a space, e.g. {"R1", "Sales", "sales.rpt"} becomes "R1,
// Sales, sales.rpt".
QString joined(const QStringList &parts) { return parts.join(QStringLiteral(", ")); }

} // namespace

void Catalogue::ResetTblReports()
{
    reseed(s_, QStringLiteral("tblReports"),
           QStringLiteral("INSERT INTO tblReports (ReportId, ReportName, FileName) VALUES (?, ?, ?)"), schema::reports(),
           [](const schema::ReportRow &r) { return QVariantList{r.id, r.name, r.file}; },
           [](const schema::ReportRow &r) { return joined({r.id, r.name, r.file}); });
}

void Catalogue::ResetTblReportGroup()
{
    // Flattens reports into one row per screen: a report with two screens gives two rows, and a
    // report with none gives no row at all.
    struct Pair { QString report, screen; };
    QVector<Pair> pairs;
    for (const schema::ReportRow &r : schema::reports())
        for (const QString &screen : r.screens) pairs.append({r.id, screen});
    reseed(s_, QStringLiteral("tblReportGroup"),
           QStringLiteral("INSERT INTO tblReportGroup (ReportId, Screen) VALUES (?, ?)"), pairs,
           [](const Pair &p) { return QVariantList{p.report, p.screen}; },
           [](const Pair &p) { return joined({p.report, p.screen}); });
}

void Catalogue::ResetTblCodeDscr()
{
    reseed(s_, QStringLiteral("tblCodeDscr"),
           QStringLiteral("INSERT INTO tblCodeDscr (CodeName, CodeValue, CodeDesc, SortSeq, SubCode) "
                          "VALUES (?, ?, ?, ?, ?)"),
           schema::codes(),
           [](const schema::CodeRow &c) {
               // The bound values follow the column order of the INSERT; sortSeq is bound as a
               // number and turned into text only for the report line.
               return QVariantList{c.codeName, c.codeValue, c.codeDesc, c.sortSeq, c.subCode};
           },
           [](const schema::CodeRow &c) {
               return joined({c.codeName, c.codeValue, c.codeDesc, QString::number(c.sortSeq), c.subCode});
           });
}

void Catalogue::ResetTblModuleScreenCodes()
{
    reseed(s_, QStringLiteral("tblModuleScreenCodes"),
           QStringLiteral("INSERT INTO tblModuleScreenCodes (ModuleName, ScreenCode, ScreenDescription, SortSeq) "
                          "VALUES (?, ?, ?, ?)"),
           schema::moduleScreenCodes(),
           [](const schema::ModuleScreenRow &m) { return QVariantList{m.module, m.code, m.description, m.sortSeq}; },
           [](const schema::ModuleScreenRow &m) {
               // sortSeq is numeric, so QString::number() turns it into text before joined() sees
               // it.
               return joined({m.module, m.code, m.description, QString::number(m.sortSeq)});
           });
}

void Catalogue::ResetTblScreens()
{
    // Two columns, bound in the order Screen, Caption.
    reseed(s_, QStringLiteral("tblScreens"), QStringLiteral("INSERT INTO tblScreens (Screen, Caption) VALUES (?, ?)"),
           schema::screens(), [](const schema::ScreenRow &r) { return QVariantList{r.screen, r.caption}; },
           [](const schema::ScreenRow &r) { return joined({r.screen, r.caption}); });
}

void Catalogue::ResetTblType()
{
    // Two columns, bound in the order Type, Description.
    reseed(s_, QStringLiteral("tblType"), QStringLiteral("INSERT INTO tblType (Type, Description) VALUES (?, ?)"),
           schema::types(), [](const schema::TypeRow &t) { return QVariantList{t.type, t.description}; },
           [](const schema::TypeRow &t) { return joined({t.type, t.description}); });
}

} // namespace upgrade
