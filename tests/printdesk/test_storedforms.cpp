// Stored values as another tool leaves them (the sqlite3 client: dates as
// MM/DD/YYYY, day-first and in words, a renewal period as text, text that is
// not UTF-8, a real employee named NONE NONE): the reports read each row as
// the screens read it, with the data room's readings, and print what they
// cannot read as stored.
#include "data/dates.h"
#include "data/storedreadings.h"
#include "data/sqlitestatement.h"
#include "printdesk/reportengine.h"
#include "tests/printdesk/seeddb.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace printdesk;

namespace {

QDate today() { return QDate::currentDate(); }
QString shown(const QDate &d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// A past date whose day cannot be a month, written day first.
QDate dayFirstPast()
{
    const QDate d = today().addYears(-2);
    return QDate(d.year(), d.month(), 28);
}

struct Stored {
    QString employee, certified, renewal;   // SQL literals
    int certifiedFlag;
};

const pdtest::AppFolder &folder()
{
    static const pdtest::AppFolder *app = [] {
        auto *a = new pdtest::AppFolder(pdtest::makeAppFolder());
        db::ConnectionPtr conn = pdtest::openWritable(*a);
        auto run = [&conn](const QString &sql) { EXPECT_TRUE(conn->execute(sql)) << sql.toStdString(); };
        run("INSERT INTO tblJobTitle (JobTitleID, JobTitle, Inactive) VALUES ('W', 'Fitter', 0)");
        run("INSERT INTO tblProcedure (ProcedureID, ProcedureTitle, ProcedureType, Renewal, Inactive) VALUES "
            "('P1', 'Crane', 'I', 12, 0), ('P2', 'Forklift', 'I', '12 months', 0), ('P3', 'Ladder', 'I', '12.5', 0)");
        run("INSERT INTO tblJobRequirements (JobTitleID, ProcedureID) VALUES ('W', 'P1')");
        run("INSERT INTO tblEmployeePublic (EmployeeID, FirstName, MiddleName, LastName, JobTitleID, Inactive) VALUES "
            "('E1', 'Ann', '', 'Month First', 'W', 0), ('E2', 'Bo', '', 'Day First', 'W', 0), "
            "('E3', 'Cy', '', 'Soon', 'W', 0), ('E4', 'Di', '', 'Words', 'W', 0), "
            "('E5', 'NONE', NULL, 'NONE', 'W', 0), ('E6', 'Ed', '', CAST(X'4DFC6C6C6572' AS TEXT), 'W', 0)");
        const QString ins = QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, CertifiedDate, Certified, "
                                           "RenewalDate) VALUES ('%1', '%2', %3, %4, %5)");
        // Certified on a month-first date after an uncertified try: the
        // latest by its date, not by its text.
        run(ins.arg("P1", "E1", "'2023-06-01'", "0", "NULL"));
        run(ins.arg("P1", "E1", "'" + shown(today().addDays(-15)) + "'", "1", "NULL"));
        // A stored renewal written day first, two years past.
        run(ins.arg("P1", "E2", "'" + dayFirstPast().addYears(-1).toString("yyyy-MM-dd") + "'", "1",
                    "'" + dayFirstPast().toString("dd/MM/yyyy") + "'"));
        // A completion no reading places.
        run(ins.arg("P1", "E3", "'soon'", "1", "NULL"));
        // A completion in words, two months ago: current.
        run(ins.arg("P1", "E4", "'" + QLocale(QLocale::English).toString(today().addMonths(-2), "d MMMM yyyy") + "'", "1", "NULL"));
        // Periods stored as text: 13 months ago is past either.
        run(ins.arg("P2", "E6", "'" + today().addMonths(-13).toString("yyyy-MM-dd") + "'", "1", "NULL"));
        run(ins.arg("P3", "E6", "'" + today().addMonths(-1).toString("yyyy-MM-dd") + "'", "1", "NULL"));
        return a;
    }();
    return *app;
}

std::shared_ptr<ReportData> runReport(const QString &file)
{
    ReportEngine engine;
    EngineError error;
    EXPECT_TRUE(engine.openReport(pdtest::buildReportFolder(), file, &error)) << error.message.toStdString();
    EXPECT_TRUE(engine.logOn(folder().database, &error)) << error.message.toStdString();
    auto data = engine.run(&error);
    EXPECT_TRUE(data) << error.message.toStdString();
    return data;
}

// The report's rows as "field=value|..." keyed by the employee's ID and procedure.
QMap<QString, QString> rowsBy(const ReportData &data, const QStringList &fields)
{
    QMap<QString, QString> rows;
    auto column = [&data](const QString &f) {
        for (int i = 0; i < data.columns.size(); ++i)
            if (data.columns[i].field.compare(f, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    for (int r = 0; r < data.cells.size(); ++r) {
        QStringList values;
        for (const QString &f : fields) values << data.cells[r].value(column(f));
        QString key = data.groupHeaders.value(r).value(0) + data.cells[r].value(column("EmployeeID"));
        const int proc = column("ProcedureID");
        key += QLatin1Char('/') + (proc >= 0 ? data.cells[r].value(proc) : data.cells[r].value(column("ProcedureTitle")));
        rows.insert(key, values.join(QLatin1Char('|')));
    }
    return rows;
}

TEST(StoredForms, GapAnalysisReadsEveryStoredDateAsTheScreens)
{
    auto data = runReport("gap.rpt");
    ASSERT_TRUE(data);
    const QMap<QString, QString> rows = rowsBy(*data, {"CertifiedDate", "RenewalDate", "Status"});
    QStringList keys = rows.keys();
    for (QString &k : keys) k = k.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    keys.sort();
    // E1 and E4 are current; E2's renewal has passed; E3's completion cannot
    // be dated: a gap, printed as stored; NONE NONE with no middle name is a
    // real employee, never trained.
    EXPECT_EQ(keys.join(QLatin1Char(',')).toStdString(), "E2,E3,E5,E6");
    const auto row = [&rows](const char *id) {
        for (auto it = rows.begin(); it != rows.end(); ++it)
            if (it.key().contains(QStringLiteral("(%1)").arg(id))) return it.value();
        return QString();
    };
    EXPECT_EQ(row("E2"), shown(dayFirstPast().addYears(-1)) + "|" + shown(dayFirstPast()) + "|Expired");
    EXPECT_EQ(row("E3"), QStringLiteral("soon||Expired"));
    EXPECT_EQ(row("E5"), QStringLiteral("||Never trained"));
    EXPECT_EQ(row("E6"), QStringLiteral("||Never trained"));
    // Printed as the screens show it: Windows-encoded text decoded.
    bool named = false;
    for (int r = 0; r < data->cells.size(); ++r)
        named = named || data->groupHeaders.value(r).value(0).contains(QString::fromUtf8("M\xC3\xBCller, Ed (E6)"));
    QStringList heads;
    for (int r = 0; r < data->cells.size(); ++r) heads << data->groupHeaders.value(r).value(0);
    EXPECT_TRUE(named) << heads.join(QLatin1Char('|')).toStdString();
}

TEST(StoredForms, RenewalReportReadsDatesAndPeriodsAsTheScreens)
{
    auto data = runReport("renewal.rpt");
    ASSERT_TRUE(data);
    QStringList rows;
    auto column = [&data](const char *f) {
        for (int i = 0; i < data->columns.size(); ++i)
            if (data->columns[i].field == QLatin1String(f)) return i;
        return -1;
    };
    for (int r = 0; r < data->cells.size(); ++r)
        rows << QStringList{data->cells[r].value(column("EmployeeID")), data->cells[r].value(column("ProcedureTitle")),
                            data->cells[r].value(column("CertifiedDate")), data->cells[r].value(column("RenewalDate")),
                            data->cells[r].value(column("Status"))}
                    .join(QLatin1Char('|'));
    // The screens' reading of each: the completion read as a date, the period
    // in whole months, the renewal stored or else worked out.
    auto renewal = [](const QDate &from, const QVariant &period) {
        return shown(dates::addRenewal(from, db::renewalMonths(period)));
    };
    const QDate e1 = today().addDays(-15), e4 = today().addMonths(-2);
    const QDate p2 = today().addMonths(-13), p3 = today().addMonths(-1);
    const QStringList expected = {
        // Undated first: never current.
        "E3|Crane|soon||Expired",
        "E2|Crane|" + shown(dayFirstPast().addYears(-1)) + "|" + shown(dayFirstPast()) + "|Expired",
        "E6|Forklift|" + shown(p2) + "|" + renewal(p2, QStringLiteral("12 months")) + "|Expired",
        "E4|Crane|" + shown(e4) + "|" + renewal(e4, 12) + "|Current",
        "E6|Ladder|" + shown(p3) + "|" + renewal(p3, QStringLiteral("12.5")) + "|Current",
        "E1|Crane|" + shown(e1) + "|" + renewal(e1, 12) + "|Current",
    };
    EXPECT_EQ(rows.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(renewal(p3, QStringLiteral("12.5")), shown(dates::addRenewal(p3, 12)));
}

// Amounts as stored: to the last digit, and an amount too large for cents
// by its own digits.
TEST(StoredForms, AmountsPrintAsStored)
{
    EXPECT_EQ(formatCell(QVariant(qint64(9007199254740993LL)), CellFormat::Money), QStringLiteral("$9,007,199,254,740,993.00"));
    EXPECT_EQ(formatCell(QVariant(qint64(-12)), CellFormat::Money), QStringLiteral("-$12.00"));
    EXPECT_EQ(formatCell(QVariant(1250.5), CellFormat::Money), QStringLiteral("$1,250.50"));
    EXPECT_EQ(formatCell(QVariant(1e308), CellFormat::Money), QStringLiteral("$1e+308"));
    EXPECT_EQ(formatCell(QVariant(qint64(9007199254740993LL)), CellFormat::Number), QStringLiteral("9007199254740993"));
    EXPECT_EQ(formatCell(QStringLiteral("9007199254740993"), CellFormat::Number), QStringLiteral("9007199254740993"));
    EXPECT_EQ(formatCell(QVariant(0.1), CellFormat::Number), QStringLiteral("0.1"));
    EXPECT_EQ(formatCell(QStringLiteral("ask"), CellFormat::Money), QStringLiteral("ask"));
}

TEST(StoredForms, DateCellsPrintWhatNoReadingPlacesAsStored)
{
    EXPECT_EQ(formatCell(QStringLiteral("2026-12-01"), CellFormat::Date), QStringLiteral("12/01/2026"));
    EXPECT_EQ(formatCell(QStringLiteral("31/12/2024"), CellFormat::Date), QStringLiteral("12/31/2024"));
    EXPECT_EQ(formatCell(QStringLiteral("soon"), CellFormat::Date), QStringLiteral("soon"));
    EXPECT_EQ(formatCell(QVariant::fromValue(db::TextBytes{"bald \xFC" "ber"}), CellFormat::Date),
              QString::fromUtf8("bald \xC3\xBC" "ber"));
}

} // namespace
