/*
 * Builds or opens an SQLite benchmark database and runs and times statements against it.
 * BenchDatabase either generates a database in its own temporary folder or opens an existing file;
 * it keeps a db::Connection and, when first asked, a plain QSQLITE connection for bare runs.
 * FloorCopy gives a throwaway copy of a file. traceStatements hooks SQLite's statement trace so
 * every statement a connection begins is recorded as prepared text plus the values boundValues
 * recovers from its expanded SQL. Such a list can be replayed with runBare or, inside one
 * transaction, with writeBare, while msOf, bestOf and median turn runs into milliseconds.
 */
#include "benchrun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QSqlRecord>

#include <algorithm>
#include <cstdio>
#include <sqlite3.h>

namespace benchdata {

BenchDatabase::BenchDatabase(const Params &params) : path_(dir_.filePath(QStringLiteral("Bench.mde")))
{
    QElapsedTimer timer;
    timer.start();
    QString error;
    // On a failed write the constructor returns before opening, so no connection is made; the
    // timer covers generation only.
    if (!dir_.isValid() || !createDatabase(path_, params, &error)) {
        std::fprintf(stderr, "could not write the database: %s\n", qPrintable(error));
        return;
    }
    std::printf("generated %d employees, %d procedures, %d job titles, %d trainings in %.2f s\n", params.employees,
                params.procedures, params.jobTitles, params.trainings, timer.elapsed() / 1000.0);
    conn_ = db::Connection::open(path_, nullptr);
    if (!conn_) std::fprintf(stderr, "could not open %s\n", qPrintable(path_));
}

BenchDatabase::BenchDatabase(const QString &existing) : path_(existing)
{
    conn_ = db::Connection::open(path_, nullptr);
    if (!conn_) std::fprintf(stderr, "could not open %s\n", qPrintable(path_));
}

// The bare connection is removed only if bare() created one.
BenchDatabase::~BenchDatabase()
{
    if (bareName_.isEmpty()) return;
    // The handle from database() is a temporary destroyed at the end of the statement, so no copy
    // is still held when removeDatabase runs.
    QSqlDatabase::database(bareName_, false).close();
    QSqlDatabase::removeDatabase(bareName_);
}

// Although const, the first call creates the connection, named from the object's address so that
// each BenchDatabase gets its own; later calls return that same named connection.
QSqlDatabase BenchDatabase::bare() const
{
    auto *self = const_cast<BenchDatabase *>(this);
    if (bareName_.isEmpty()) {
        self->bareName_ = QStringLiteral("bare-%1").arg(quintptr(this));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), bareName_);
        db.setDatabaseName(path_);
        db.open();
    }
    return QSqlDatabase::database(bareName_, false);
}

FloorCopy::FloorCopy(const QString &path)
    : path_(path + QStringLiteral(".floor")), name_(QStringLiteral("floor-%1").arg(quintptr(this)))
{
    // The old copy is removed first because QFile::copy does not overwrite; if the copy fails, db_
    // stays an invalid connection.
    QFile::remove(path_);
    if (!QFile::copy(path, path_)) return;
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path_);
    db_.open();
}

FloorCopy::~FloorCopy()
{
    db_.close();
    // db_ is reset before removeDatabase so that no copy of the connection is still held when it
    // is removed.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    QFile::remove(path_);
}

// Returns the row count, or -1 after printing the error when prepare or exec fails; every column
// of every row is read, so the timing includes fetching, and forward-only avoids caching rows.
int runBare(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        std::fprintf(stderr, "prepare failed: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql));
        return -1;
    }
    for (const QVariant &v : params) q.addBindValue(v);
    if (!q.exec()) {
        std::fprintf(stderr, "exec failed: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql));
        return -1;
    }
    int rows = 0;
    const int columns = q.record().count();
    QVariant sink;
    while (q.next()) {
        ++rows;
        for (int c = 0; c < columns; ++c) sink = q.value(c);
    }
    return rows;
}

void runBare(const QSqlDatabase &db, const QList<Query> &queries)
{
    // A statement run again and again (a group's inserts) is prepared once, as a program would.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Holds the text currently prepared; clearing it after a failed prepare makes the next
    // statement with that text try again.
    QString prepared;
    for (const Query &query : queries) {
        if (query.sql != prepared) {
            // finish() releases the previous statement's results before the query is prepared
            // anew.
            q.finish();
            if (!q.prepare(query.sql)) {
                std::fprintf(stderr, "prepare failed: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(query.sql));
                prepared.clear();
                continue;
            }
            prepared = query.sql;
        }
        // Values are bound by position, matching the order boundValues produces.
        for (int i = 0; i < query.params.size(); ++i) q.bindValue(i, query.params.at(i));
        if (!q.exec()) {
            std::fprintf(stderr, "exec failed: %s\n%s\n", qPrintable(q.lastError().text()), qPrintable(query.sql));
            continue;
        }
        const int columns = q.record().count();
        QVariant sink;
        while (q.next())
            for (int c = 0; c < columns; ++c) sink = q.value(c);
    }
}

void writeBare(const QSqlDatabase &db, const QList<Query> &statements)
{
    QSqlQuery q(db);
    // BEGIN IMMEDIATE takes the write lock at once, so all the statements commit as one
    // transaction.
    q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    runBare(db, statements);
    q.exec(QStringLiteral("COMMIT"));
}

// Walks both texts in step, matching character for character outside parameters; inside a quoted
// literal of the prepared text, ?, :, @ and $ are not taken as parameters. E.g. "a = ? AND b = :n"
// against "a = 'O''Brien' AND b = 12" yields "O'Brien" and 12.
QVariantList boundValues(const QString &prepared, const QString &expanded)
{
    QVariantList values;
    qsizetype i = 0, j = 0;
    bool quoted = false;
    while (i < prepared.size() && j < expanded.size()) {
        const QChar c = prepared.at(i);
        const bool parameter = !quoted && (c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('@')
                                           || c == QLatin1Char('$'));
        if (!parameter) {
            if (c == QLatin1Char('\'')) quoted = !quoted;
            ++i, ++j;
            continue;
        }
        ++i;
        while (i < prepared.size() && (prepared.at(i).isLetterOrNumber() || prepared.at(i) == QLatin1Char('_'))) ++i;
        if (expanded.at(j) == QLatin1Char('\'')) {
            QString text;
            for (++j; j < expanded.size(); ++j) {
                if (expanded.at(j) == QLatin1Char('\'')) {
                    // A doubled quote stands for one quote in the value; a single quote ends it,
                    // and the ++j after the loop steps past it.
                    if (j + 1 < expanded.size() && expanded.at(j + 1) == QLatin1Char('\'')) ++j;
                    else break;
                }
                text += expanded.at(j);
            }
            ++j;
            values << text;
        } else if (expanded.mid(j, 2) == QLatin1String("x'")) {
            const qsizetype end = expanded.indexOf(QLatin1Char('\''), j + 2);
            values << QByteArray::fromHex(expanded.mid(j + 2, end - j - 2).toLatin1());
            j = end + 1;
        } else if (expanded.mid(j, 4) == QLatin1String("NULL")) {
            values << QVariant();
            j += 4;
        } else {
            qsizetype end = j;
            while (end < expanded.size() && QStringLiteral("+-0123456789.eE").contains(expanded.at(end))) ++end;
            const QString number = expanded.mid(j, end - j);
            bool whole = false;
            const qlonglong n = number.toLongLong(&whole);
            values << (whole ? QVariant(n) : QVariant(number.toDouble()));
            j = end;
        }
    }
    return values;
}

namespace {

// Notes each statement SQLite begins to run, by its text as prepared, with
// the values bound to it.
int noteStatement(unsigned type, void *context, void *statement, void *)
{
    // Only statement-start events are recorded; the value returned is ignored for this event, so 0
    // is given.
    if (type != SQLITE_TRACE_STMT) return 0;
    auto *stmt = static_cast<sqlite3_stmt *>(statement);
    const QString sql = QString::fromUtf8(sqlite3_sql(stmt));
    // sqlite3_expanded_sql allocates its result, so the memory is freed with sqlite3_free.
    char *expanded = sqlite3_expanded_sql(stmt);
    static_cast<QList<Query> *>(context)->append({sql, boundValues(sql, QString::fromUtf8(expanded))});
    sqlite3_free(expanded);
    return 0;
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    // The Qt SQLite driver hands out its sqlite3* wrapped in a QVariant; the type-name check gives
    // nullptr for any other driver.
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    return h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(h.constData())
                                                                 : nullptr;
}

void traceStatements(sqlite3 *handle, QList<Query> *into)
{
    if (!handle) return;
    // The list must outlive the tracing; passing nullptr turns the trace off.
    if (into) sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &noteStatement, into);
    else sqlite3_trace_v2(handle, 0, nullptr, nullptr);
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

double bestOf(const std::function<void()> &work, int runs)
{
    // Starts at 1e12 so the first run always sets the best; with runs at 0 or less, 1e12 is
    // returned.
    double best = 1e12;
    for (int i = 0; i < runs; ++i) best = std::min(best, msOf(work));
    return best;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    // An even count gives the upper middle value, e.g. {1,2,3,4} gives 3; an empty list gives 0.
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace benchdata
