// Every report over a fixture of awkward records: the exact rows, and each
// value whole on one line of the exported PDF.
#include "tests/support/queryrows.h"
#include "data/dates.h"
#include "printdesk/reportengine.h"
#include "printdesk/reportlayout.h"
#include "tests/printdesk/seeddb.h"
#include "tests/support/casename.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace printdesk;

namespace {

// One report run: the report file, the caller's keys, the fields to read per row, and the exact
// rows expected in order.
struct RowCase {
    std::string name;
    QString file;
    QVector<rpt::Keys> keys;
    QString fields;          // "Field,Field,@0": columns, or @level for a group header
    QStringList expected;    // one "a|b|c" per row; {date} and {+12:date} name awkwardDates()
};

// Built on first use inside a static initializer and shared by every case in the table. It is
// seeded with the awkward records once and kept for the whole run.
const pdtest::AppFolder &awkwardFolder()
{
    static const pdtest::AppFolder *app = [] {
        auto *a = new pdtest::AppFolder(pdtest::makeAppFolder());
        pdtest::seedAwkward(pdtest::openWritable(*a));
        return a;
    }();
    return *app;
}

// Replaces each {name} with that date from awkwardDates, and each {+N:name} with the date after
// dates::addRenewal adds N, written as MM/dd/yyyy. The search restarts after every replacement
// because the string has changed. An unknown name gives an invalid date, which prints as an empty
// string.
QString resolve(QString row)
{
    // Capture 2 holds the months after "+", and capture 3 holds the date name.
    static const QRegularExpression token(QStringLiteral("\\{(\\+(\\d+):)?(\\w+)\\}"));
    const QMap<QString, QDate> dates = pdtest::awkwardDates();
    for (auto m = token.match(row); m.hasMatch(); m = token.match(row)) {
        QDate d = dates.value(m.captured(3));
        if (m.capturedLength(2) > 0) d = dates::addRenewal(d, m.captured(2).toInt());
        row.replace(m.capturedStart(), m.capturedLength(), d.toString(QStringLiteral("MM/dd/yyyy")));
    }
    return row;
}

// Builds one "a|b|c" string per data row from the field list. "@n" reads group header level n of
// that row, and is empty when there is none. Other names match a column field regardless of case,
// with the last match winning. An unknown name yields "<no field X>", so it shows in the diff. For
// example, "@0,ProcedureID" gives "Employee: Adams, Amy (K1)|Q2".
QStringList rowsOf(const ReportData &data, const QString &fields)
{
    QStringList rows;
    for (int r = 0; r < data.cells.size(); ++r) {
        QStringList values;
        for (const QString &f : fields.split(QLatin1Char(','))) {
            if (f.startsWith(QLatin1Char('@'))) {
                values << data.groupHeaders.value(r).value(f.mid(1).toInt());
                continue;
            }
            int c = -1;
            for (int i = 0; i < data.columns.size(); ++i)
                if (data.columns[i].field.compare(f, Qt::CaseInsensitive) == 0) c = i;
            values << (c < 0 ? QStringLiteral("<no field %1>").arg(f) : data.cells[r].value(c));
        }
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// Takes each RowCase from the Awkward table below.
class ReportRowTable : public ::testing::TestWithParam<RowCase> {};

// Runs the report through the engine in the documented order: open, log on, set keys, run. It
// compares every row exactly, then checks in the exported PDF that each expected value and each
// caption word is found whole.
TEST_P(ReportRowTable, PrintsExactlyTheExpectedRowsWhole)
{
    const RowCase &c = GetParam();
    ReportEngine engine;
    EngineError error;
    ASSERT_TRUE(engine.openReport(pdtest::buildReportFolder(), c.file, &error)) << error.message.toStdString();
    ASSERT_TRUE(engine.logOn(awkwardFolder().database, &error));
    ASSERT_TRUE(engine.setKeys(c.keys, &error));
    auto data = engine.run(&error);
    ASSERT_TRUE(data) << error.message.toStdString();
    QStringList expected;
    for (const QString &row : c.expected) expected << resolve(row);
    // Both sides are joined with newlines, so order matters and a failure prints the full row
    // lists.
    EXPECT_EQ(rowsOf(*data, c.fields).join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    // The skip comes after the row comparison, so the rows are still checked where pdftotext is
    // missing.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    ReportLayout layout(data);
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(exportPdf(layout, pdf));
    QProcess proc;
    proc.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(proc.waitForFinished(30000));
    const QString text = QString::fromUtf8(proc.readAllStandardOutput());
    // A value cut or split over two lines is not found whole.
    QStringList values = expected.join(QLatin1Char('|')).split(QLatin1Char('|'));
    // Captions may wrap between words, never inside one.
    for (const ColumnDef &col : data->columns) values << col.caption.split(QLatin1Char(' '));
    // Empty values are skipped, since an empty string is found in any text.
    for (const QString &v : values)
        if (!v.isEmpty()) {
            EXPECT_TRUE(text.contains(v)) << v.toStdString();
        }
}

// Field list for the full gap report: the employee header, then department, job title, procedure,
// renewal date and status.
const QString kGapFields = QStringLiteral("@0,DepartmentName,JobTitle,ProcedureID,RenewalDate,Status");

// The expected row order is part of each case, because the comparison joins rows in order. For
// example, RenewalByDueDate lists the expired rows before the current ones, and WideDatesAndMoney
// expects dollar amounts with thousands separators.
INSTANTIATE_TEST_SUITE_P(Awkward, ReportRowTable, ::testing::Values(
    // Retired names stay with their employee, marked; the latest record decides; renewal 0 never lapses;
    // a missing stored renewal date follows the rule; a requirement entered twice counts once.
    RowCase{"GapAll", "gap.rpt", {}, kGapFields,
            {"Employee: Adams, Amy (K1)|Assembly|Fitter|Q2|{yesterday}|Expired",
             "Employee: Adams, Amy (K1)|Assembly|Fitter|Q1|{+12:uncertified}|Not certified",
             "Employee: Cole, Cy (K3)|Assembly|Fitter|Q0||Never trained",
             "Employee: O'Hara, Bea (K2)|Old Works (Inactive)|Retired Title (Inactive)|Q1|{+12:lapsedCompleted}|Expired"}},
    RowCase{"GapOneEmployee", "emplgap.rpt", {{"EmployeeId", "K2"}}, "@0,ProcedureID,RenewalDate,Status",
            {"Employee: O'Hara, Bea (K2)|Q1|{+12:lapsedCompleted}|Expired"}},
    RowCase{"GapAllEmployees", "emplgap.rpt", {{"EmployeeId", ""}}, "@0,ProcedureID",
            {"Employee: Adams, Amy (K1)|Q2", "Employee: Adams, Amy (K1)|Q1", "Employee: Cole, Cy (K3)|Q0",
             "Employee: O'Hara, Bea (K2)|Q1"}},
    RowCase{"GapRetiredDepartment", "deptgap.rpt", {{"DepartmentId", "A2"}}, "@0,@1,ProcedureID,Status",
            {"Department: Old Works (Inactive) (A2)|Employee: O'Hara, Bea (K2)|Q1|Expired"}},
    RowCase{"GapRetiredJobTitle", "jobgap.rpt", {{"JobTitleId", "R"}}, "@0,ProcedureID,Status",
            {"Job Title: Retired Title (Inactive) (R)|Q1|Expired"}},
    RowCase{"GapJobTitle", "jobgap.rpt", {{"JobTitleId", "W"}}, "@1,ProcedureID,Status",
            {"Employee: Adams, Amy (K1)|Q2|Expired", "Employee: Adams, Amy (K1)|Q1|Not certified",
             "Employee: Cole, Cy (K3)|Q0|Never trained"}},
    RowCase{"GapProcedure", "procgap.rpt", {{"ProcedureId", "Q1"}}, "EmployeeID,DepartmentName,Status",
            {"K1|Assembly|Not certified", "K2|Old Works (Inactive)|Expired"}},
    RowCase{"RenewalByDueDate", "renewal.rpt", {}, "EmployeeID,ProcedureTitle,RenewalDate,Status",
            {"K2|Quarterly Check|{+12:lapsedCompleted}|Expired", "K1|Boundary Course|{yesterday}|Expired",
             "K3|Boundary Course|{today}|Current", "K3|Quarterly Check|{tomorrow}|Current"}},
    RowCase{"QualifiedByProcedure", "proctrain2.rpt", {{"ProcedureId", ""}}, "@0,EmployeeID,RenewalDate",
            {"Procedure: Boundary Course (Q2)|K3|{today}", "Procedure: Lifetime Course (Q0)|K1|",
             "Procedure: Quarterly Check (Q1)|K3|{tomorrow}"}},
    RowCase{"LatestByProcedure", "empl-pro.rpt", {}, "@0,EmployeeID,RenewalDate,Status",
            {"Procedure: Boundary Course (Q2)|K1|{yesterday}|Expired", "Procedure: Boundary Course (Q2)|K3|{today}|Current",
             "Procedure: Lifetime Course (Q0)|K1||Current",
             "Procedure: Quarterly Check (Q1)|K1|{+12:uncertified}|Not certified",
             "Procedure: Quarterly Check (Q1)|K3|{tomorrow}|Current",
             "Procedure: Quarterly Check (Q1)|K2|{+12:lapsedCompleted}|Expired"}},
    RowCase{"TrainingOfOneEmployee", "empl-trn.rpt", {{"EmployeeId", "K1"}}, "ProcedureID,Certified,RenewalDate",
            {"Q2|Yes|{yesterday}", "Q0|Yes|", "Q1|No|{+12:uncertified}", "Q1|Yes|{oldRenewal}"}},
    RowCase{"TrainingByProcedure", "proctrain.rpt", {}, "@0,EmployeeID,RenewalDate",
            {"Procedure: Boundary Course (Q2)|K1|{yesterday}", "Procedure: Boundary Course (Q2)|K3|{today}",
             "Procedure: Lifetime Course (Q0)|K1|", "Procedure: Quarterly Check (Q1)|K1|{+12:uncertified}",
             "Procedure: Quarterly Check (Q1)|K1|{oldRenewal}", "Procedure: Quarterly Check (Q1)|K3|{tomorrow}",
             "Procedure: Quarterly Check (Q1)|K2|{+12:lapsedCompleted}"}},
    RowCase{"EmployeesByJobTitle", "emplbytitle.rpt", {}, "@0,EmployeeID,DepartmentName",
            {"Job Title: Fitter (W)|K1|Assembly", "Job Title: Fitter (W)|K3|Assembly",
             "Job Title: Retired Title (Inactive) (R)|K2|Old Works (Inactive)"}},
    RowCase{"EmployeesOfRetiredJobTitle", "emplbytitle2.rpt", {{"JobTitleId", "R"}}, "@0,EmployeeID",
            {"Job Title: Retired Title (Inactive) (R)|K2"}},
    RowCase{"EmployeeList", "empllist.rpt", {}, "EmployeeID,DepartmentName,JobTitle",
            {"K1|Assembly|Fitter", "K3|Assembly|Fitter", "K2|Old Works (Inactive)|Retired Title (Inactive)"}},
    RowCase{"InternalTrainers", "int-trai.rpt", {}, "EmployeeID,DepartmentName,JobTitle", {"K1|Assembly|Fitter"}},
    RowCase{"InternalTrainersByProcedure", "Inttrnpr.rpt", {}, "@0,EmployeeID,ExpDate,Status",
            {"Procedure: Lifetime Course (Q0)|K1||", "Procedure: Quarterly Check (Q1)|K1|{yesterday}|Expired"}},
    RowCase{"ExternalTrainersByProcedure", "exttrnpr.rpt", {}, "@0,TrainerName,ExpDate,Status",
            {"Procedure: Boundary Course (Q2)|Young, Zed|{tomorrow}|"}},
    RowCase{"RequirementsOnce", "jobmatrx.rpt", {{"JobTitleId", "W"}}, "ProcedureID", {"Q2", "Q0", "Q1"}},
    RowCase{"WideDatesAndMoney", "emplhr.rpt", {{"EmployeeId", "K1"}}, "EmployeeID,Birthdate,CurrentSalary,BillingRate",
            {"K1|12/31/1990|$123,456.78|$1,250.50"}}),
    testsupport::CaseName());

} // namespace

namespace {

// The reports' renewal rule in SQL gives the screens' date for every case.
TEST(RenewalRuleInSql, MatchesTheSharedRenewalRule)
{
    // An in-memory database is enough, because the query reads only bound values and no tables.
    db::ConnectionPtr mem = db::Connection::openMemory();
    ASSERT_TRUE(mem);
    QStringList names;
    // The rule macro is expanded first. positionalSql then fills `names` with the parameter order,
    // so the loop below binds each value by name into its position, including a name that occurs
    // more than once.
    const QString sql = printdesk::positionalSql(
        printdesk::expandRenewalRule(QStringLiteral("SELECT RENEWAL_DUE(:Stored, :Start, :Months)")), &names);
    // A null string value, standing for a record with no stored renewal date.
    const QVariant none = QVariant(QMetaType(QMetaType::QString));
    // The cases cover month-end starts, leap days, spans of 1200 and 1500 months, zero months, a
    // stored date with and without months, and an empty stored string.
    const struct { const char *start; int months; const char *stored; } cases[] = {
        {"2004-01-31", 1, nullptr},  {"2004-01-31", 13, nullptr}, {"2023-03-31", 1, nullptr},
        {"2024-02-29", 12, nullptr}, {"2024-02-29", 48, nullptr}, {"2024-03-15", 12, nullptr},
        {"1999-12-31", 2, nullptr},  {"2024-08-31", 6, nullptr},  {"2024-01-10", 1200, nullptr},
        {"2024-01-10", 1500, nullptr}, {"2024-05-31", 0, nullptr}, {"2024-05-31", 12, "2030-01-01"},
        {"2024-05-31", 0, "2030-01-01"}, {"2024-05-31", 12, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.start) + " + " + std::to_string(c.months));
        testing_support::ConnQuery q(*mem);
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString() << sql.toStdString();
        const QVariantMap values = {{"Stored", c.stored ? QVariant(QString::fromLatin1(c.stored)) : none},
                                    {"Start", QString::fromLatin1(c.start)}, {"Months", c.months}};
        // Each positional slot is bound from the map in the order positionalSql reported.
        for (const QString &name : names) q.addBindValue(values.value(name));
        ASSERT_TRUE(q.exec() && q.next());
        // No date for a procedure that never lapses; a stored date stands; else the shared rule.
        QString expected;
        // Zero months give an empty expectation. A non-empty stored date is expected as is.
        // Otherwise, including the empty stored string, the start plus months goes through the
        // shared rule as ISO text; for example, {"2024-05-31", 12, ""} uses the rule.
        if (c.months > 0)
            expected = c.stored && *c.stored ? QString::fromLatin1(c.stored)
                                             : dates::toIso(dates::addRenewal(dates::fromStored(QString::fromLatin1(c.start)), c.months));
        // Both sides are compared as text, so a null result reads as empty and matches the
        // zero-month expectation.
        EXPECT_EQ(q.value(0).toString().toStdString(), expected.toStdString());
    }
}

} // namespace
