// Timing and memory of every report over the large generated database
// (5,000 employees, 300 procedures, 100,000 training records). Per report and
// key: the time of its SELECT alone through a bare QSqlQuery, the time to the
// first page and to the whole PDF, and the peak memory, each run in a process
// of its own. Targets, each met in this run or it fails: a first page within
// 1.5x its query or under 50 ms, a keyed report's rows read through an index,
// the largest report's whole PDF within 1.5x its query plus Qt drawing the
// same texts, the largest report's memory under twice a one-page report's.
//   bench_printdesk [copy-of-database]
//   bench_printdesk --run <database> <report> [Key=Value ...]      one run
//   bench_printdesk --plain <database> <report> [Key=Value ...]    query and Qt's own PDF drawing
//   bench_printdesk --query <database> <report> [Key=Value ...]    the SELECT alone through a bare QSqlQuery
#include "data/dates.h"
#include "data/schema.h"
#include "printdesk/reportengine.h"
#include "printdesk/reportlayout.h"
#include "tests/printdesk/seeddb.h"
#include "tests/support/benchrun.h"
#include "tests/support/bigdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

using namespace printdesk;

namespace {

// A floor's own connection opened as the program opens one: with the stored
// date reading the report's statement calls.
bool openAsTheProgram(QSqlDatabase &conn)
{
    if (!conn.open()) return false;
    const QVariant h = conn.driver()->handle();
    return qstrcmp(h.typeName(), "sqlite3*") == 0 && dates::registerSqlReading(*static_cast<sqlite3 *const *>(h.constData()));
}

struct Figures {
    double firstMs = -1, pdfMs = -1, peakMb = -1;
    int rows = 0, pages = 0;
};

double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

QVector<rpt::Keys> keysFrom(char **argv, int from, int argc)
{
    QVector<rpt::Keys> keys;
    for (int i = from; i < argc; ++i) {
        const QString kv = QString::fromLocal8Bit(argv[i]);
        keys.append({kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1)});
    }
    return keys;
}

bool openEngine(ReportEngine &engine, const QString &db, const QString &file, const QVector<rpt::Keys> &keys)
{
    EngineError error;
    if (engine.openReport(pdtest::buildReportFolder(), file, &error) && engine.logOn(db, &error)
        && engine.setKeys(keys, &error))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error.message));
    return false;
}

// The report's SELECT in the form the engine runs it, with its keys in the
// order the statement names them, as a report binds them (an absent key
// matches nothing as an empty text; a null would match nothing at all);
// false when the definition cannot be read.
bool reportSelect(const QString &file, const QVector<rpt::Keys> &keys, QString *sql, QVariantList *values)
{
    EngineError error;
    ReportEngine engine;
    if (!engine.openReport(pdtest::buildReportFolder(), file, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error.message));
        return false;
    }
    QStringList names;
    *sql = positionalSql(engine.definition().sql, &names);
    values->clear();
    for (const QString &name : names) {
        QString value = QStringLiteral("");
        for (const rpt::Keys &k : keys)
            if (k.KeyName.compare(name, Qt::CaseInsensitive) == 0 && !k.keyValue.isNull()) value = k.keyValue;
        values->append(value);
    }
    return true;
}

// One report run as the preview and the export make it.
// The font database and text shaping start once per process, not per report.
void warmUp()
{
    QImage image(100, 100, QImage::Format_RGB32);
    QPainter p(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QPointF(5, 50), QStringLiteral("Warm-up 0123456789"));
}

int runOne(const QString &db, const QString &file, const QVector<rpt::Keys> &keys)
{
    warmUp();
    QElapsedTimer t;
    t.start();
    ReportEngine engine;
    if (!openEngine(engine, db, file, keys)) return 1;
    EngineError error;
    auto data = engine.run(&error, ReportEngine::Fetch::AsNeeded);
    if (!data) return 1;
    ReportLayout layout(data);
    QImage image(1100, 1100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(100.0 / ReportLayout::kUnitsPerInch, 100.0 / ReportLayout::kUnitsPerInch);
        layout.paintPage(p, 0);
    }
    Figures f;
    f.firstMs = t.elapsed();
    QTemporaryDir dir;
    if (!exportPdf(layout, dir.filePath(QStringLiteral("bench.pdf")))) return 1;
    f.pdfMs = t.elapsed();
    f.pages = layout.pageCount();
    f.rows = data->cells.size();
    f.peakMb = peakMb();
    std::printf("%.0f %.0f %.1f %d %d\n", f.firstMs, f.pdfMs, f.peakMb, f.rows, f.pages);
    return 0;
}

// The same query read row by row and its values drawn by Qt's PDF writer, one row a line.
int runPlain(const QString &db, const QString &file, const QVector<rpt::Keys> &keys)
{
    QElapsedTimer t;
    t.start();
    ReportEngine engine;
    if (!openEngine(engine, db, file, keys)) return 1;
    QString sql;
    QVariantList values;
    if (!reportSelect(file, keys, &sql, &values)) return 1;
    int rows = 0;
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        conn.setDatabaseName(db);
        conn.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!openAsTheProgram(conn)) return 1;
        QSqlQuery q(conn);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
        if (!q.exec()) return 1;
        QTemporaryDir dir;
        keepPageBuffersInHeap();   // the writer under the same allocator limits as an export
        QPdfWriter writer(dir.filePath(QStringLiteral("plain.pdf")));
        writer.setResolution(720);
        QPainter p(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(85);
        p.setFont(font);
        const int columns = q.record().count();
        double y = 400;
        while (q.next()) {
            // Each value its own text, as a report draws its cells.
            for (int c = 0; c < columns; ++c) p.drawText(QPointF(360 + c * 700, y), q.value(c).toString());
            y += 120;
            if (y > 7500) {
                writer.newPage();
                y = 400;
            }
            ++rows;
        }
        p.end();
        q.finish();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
    std::printf("%lld %d\n", static_cast<long long>(t.elapsed()), rows);
    return 0;
}

// One run of the query alone in this process: its time in ms and its rows.
int runQuery(const QString &db, const QString &file, const QVector<rpt::Keys> &keys)
{
    // The definition is read before the clock starts: the floor is the statement alone.
    QString sql;
    QVariantList values;
    if (!reportSelect(file, keys, &sql, &values)) return 1;
    QElapsedTimer t;
    t.start();
    int rows = -1;
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("query"));
        conn.setDatabaseName(db);
        conn.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!openAsTheProgram(conn)) return 1;
        rows = benchdata::runBare(conn, sql, values);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("query"));
    if (rows < 0) return 1;
    std::printf("%.2f %d\n", t.nsecsElapsed() / 1e6, rows);
    return 0;
}

// How SQLite reads the report's SELECT with these keys, a line a step.
QStringList planOf(const QString &db, const QString &file, const QVector<rpt::Keys> &keys)
{
    QStringList plan;
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plan"));
        conn.setDatabaseName(db);
        conn.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (openAsTheProgram(conn)) {
            QSqlQuery q(conn);
            q.setForwardOnly(true);
            QString sql;
            QVariantList values;
            if (reportSelect(file, keys, &sql, &values) && q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql)) {
                for (int i = 0; i < values.size(); ++i) q.bindValue(i, values.at(i));
                if (q.exec())
                    while (q.next()) plan << q.value(3).toString();
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plan"));
    return plan;
}

bool child(const QString &mode, const QString &db, const QString &file, const QVector<rpt::Keys> &keys, QString *out)
{
    QStringList args = {mode, db, file};
    for (const rpt::Keys &k : keys) args << k.KeyName + QLatin1Char('=') + k.keyValue;
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return false;
    *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return true;
}

// Times are the better of two runs, as the query's are; memory the larger.
Figures figures(const QString &db, const QString &file, const QVector<rpt::Keys> &keys)
{
    Figures best;
    for (int run = 0; run < 2; ++run) {
        QString out;
        if (!child(QStringLiteral("--run"), db, file, keys, &out)) return Figures();
        const QStringList v = out.split(QLatin1Char(' '));
        const bool first = run == 0;
        best.firstMs = first ? v.value(0).toDouble() : qMin(best.firstMs, v.value(0).toDouble());
        best.pdfMs = first ? v.value(1).toDouble() : qMin(best.pdfMs, v.value(1).toDouble());
        best.peakMb = qMax(best.peakMb, v.value(2).toDouble());
        best.rows = v.value(3).toInt();
        best.pages = v.value(4).toInt();
    }
    return best;
}

// The query's time alone: the better of two new programs, as a report's figures.
double queryMs(const QString &db, const QString &file, const QVector<rpt::Keys> &keys)
{
    double best = -1;
    for (int run = 0; run < 2; ++run) {
        QString out;
        if (!child(QStringLiteral("--query"), db, file, keys, &out)) return -1;
        const double ms = out.section(QLatin1Char(' '), 0, 0).toDouble();
        best = best < 0 ? ms : qMin(best, ms);
    }
    return best;
}

// Whether a keyed query reads its rows through an index: every table it
// reads is searched by an index or key, none read whole.
bool throughIndex(const QStringList &plan)
{
    bool searched = false;
    for (const QString &step : plan) {
        if (step.startsWith(QLatin1String("SEARCH"))) searched = true;
        if (step.startsWith(QLatin1String("SCAN "))) return false;
    }
    return searched;
}

// One key of the report's first formula, picked from the generated rows.
QVector<rpt::Keys> oneKey(const ReportDefinition &def)
{
    for (const FormulaField &f : def.formulas) {
        QString bare;
        if (!bareFormulaName(f.name, &bare)) continue;
        const QString b = bare.toLower();
        if (b == QLatin1String("employeeid")) return {{bare, benchdata::employeeId(42)}};
        if (b == QLatin1String("departmentid")) return {{bare, benchdata::departmentId(7)}};
        if (b == QLatin1String("jobtitleid")) return {{bare, benchdata::jobTitleId(42)}};
        if (b == QLatin1String("procedureid")) return {{bare, benchdata::procedureId(42)}};
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if ((mode == QLatin1String("--run") || mode == QLatin1String("--plain") || mode == QLatin1String("--query"))
        && argc > 3) {
        const QString db = QString::fromLocal8Bit(argv[2]), file = QString::fromLocal8Bit(argv[3]);
        const QVector<rpt::Keys> keys = keysFrom(argv, 4, argc);
        if (mode == QLatin1String("--run")) return runOne(db, file, keys);
        if (mode == QLatin1String("--query")) return runQuery(db, file, keys);
        return runPlain(db, file, keys);
    }

    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("Large.mde"));
    QElapsedTimer t;
    t.start();
    QString error;
    if (!benchdata::createDatabase(db, benchdata::Params(), &error)) {
        std::printf("could not generate the database: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("generated 5,000 employees, 300 procedures, 100,000 training records in %lld ms\n",
                static_cast<long long>(t.elapsed()));
    if (argc > 1) QFile::copy(db, QString::fromLocal8Bit(argv[1]));

    const QVector<rpt::Keys> allKeys = {{"EmployeeId", ""}, {"JobTitleId", ""}, {"DepartmentId", ""},
                                        {"ProcedureId", ""}, {"TrainerId", ""}};
    std::printf("\n%-18s %-10s %9s %9s %9s %9s %8s %6s\n", "report", "key", "query ms", "page1 ms", "pdf ms",
                "peak MB", "rows", "pages");
    int missed = 0;
    QString largest;
    Figures largestFig, smallestFig;
    double largestQuery = 0;
    for (const schema::ReportRow &row : schema::reports()) {
        ReportEngine engine;
        if (!openEngine(engine, db, row.file, allKeys)) return 1;
        const double all = queryMs(db, row.file, allKeys);
        const Figures f = figures(db, row.file, allKeys);
        if (f.firstMs < 0) {
            std::printf("%s failed\n", qPrintable(row.file));
            return 1;
        }
        const bool firstOk = f.firstMs <= 1.5 * all || f.firstMs < 50;
        std::printf("%-18s %-10s %9.1f %9.0f %9.0f %9.1f %8d %6d%s\n", qPrintable(row.file), "all", all, f.firstMs,
                    f.pdfMs, f.peakMb, f.rows, f.pages, firstOk ? "" : "   first page over 1.5x its query");
        missed += firstOk ? 0 : 1;
        if (f.rows > largestFig.rows) {
            largest = row.file;
            largestFig = f;
            largestQuery = all;
        }
        if (smallestFig.pages == 0 || f.pages < smallestFig.pages
            || (f.pages == smallestFig.pages && f.peakMb < smallestFig.peakMb))
            smallestFig = f;
        const QVector<rpt::Keys> key = oneKey(engine.definition());
        if (key.isEmpty()) continue;
        // One key's report: its first page as any report's, and its SELECT
        // reading the key's rows through an index instead of every row.
        const double one = queryMs(db, row.file, key);
        const Figures k = figures(db, row.file, key);
        const QStringList plan = planOf(db, row.file, key);
        const bool indexed = throughIndex(plan);
        const bool keyOk = k.pdfMs >= 0 && (k.firstMs <= 1.5 * one || k.firstMs < 50) && indexed;
        std::printf("%-18s %-10s %9.1f %9.0f %9.0f %9.1f %8d %6d%s\n", "", qPrintable(key.first().keyValue), one,
                    k.firstMs, k.pdfMs, k.peakMb, k.rows, k.pages,
                    !indexed ? "   the key's rows not read through an index"
                    : keyOk  ? ""
                             : "   first page over 1.5x its query");
        if (!indexed)
            for (const QString &step : plan) std::printf("%-18s   %s\n", "", qPrintable(step));
        missed += keyOk ? 0 : 1;
    }

    double plain = -1;
    for (int run = 0; run < 2; ++run) {
        QString out;
        if (!child(QStringLiteral("--plain"), db, largest, allKeys, &out)) return 1;
        const double ms = out.section(QLatin1Char(' '), 0, 0).toDouble();
        plain = plain < 0 ? ms : qMin(plain, ms);
    }
    const bool pdfOk = largestFig.pdfMs <= 1.5 * plain;
    const bool memOk = largestFig.peakMb < 2 * smallestFig.peakMb;
    std::printf("\nlargest report %s: whole PDF %.0f ms; its query plus Qt drawing the same texts %.0f ms "
                "(query alone %.0f ms): %s\n",
                qPrintable(largest), largestFig.pdfMs, plain, largestQuery, pdfOk ? "within 1.5x" : "OVER 1.5x");
    std::printf("peak memory: largest %.1f MB, one-page report %.1f MB: %s\n", largestFig.peakMb, smallestFig.peakMb,
                memOk ? "under 2x" : "NOT under 2x");
    missed += (pdfOk ? 0 : 1) + (memOk ? 0 : 1);
    std::printf("(query ms: the SELECT alone through a bare QSqlQuery in a new program, every row read; page1 and pdf "
                "ms: from the start of the run; each the better of two runs; targets: a first page within 1.5x its "
                "query or under 50 ms, a keyed report's rows read through an index)\n");
    std::printf("%s\n", missed == 0 ? "every target met" : qPrintable(QStringLiteral("%1 target(s) missed").arg(missed)));
    return missed == 0 ? 0 : 1;
}
