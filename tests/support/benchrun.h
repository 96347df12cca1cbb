#pragma once
// What the benchmarks share: the large generated database opened on a
// connection, a stopwatch, and the panels' statements run alone through a
// bare QSqlQuery, to set beside a panel's own time.
//
//   benchdata::BenchDatabase data;                 // prints how long the rows took
//   if (!data.ok()) return 1;
//   const QSqlDatabase bare = data.bare();
//   const double alone = benchdata::bestOf([&] { benchdata::runBare(bare, queries); });
#include "bigdb.h"
#include "data/connection.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVector>
#include <functional>

struct sqlite3;

namespace benchdata {

// A generated database in a temporary folder, open; the folder goes with it.
class BenchDatabase {
public:
    explicit BenchDatabase(const Params &params = Params());
    // A database another BenchDatabase generated, opened where it is (for a
    // benchmark's child process timing a first use).
    explicit BenchDatabase(const QString &existing);
    ~BenchDatabase();
    bool ok() const { return conn_ != nullptr; }
    const db::ConnectionPtr &connection() const { return conn_; }
    QString path() const { return path_; }
    // A second program's view of the same file, on Qt's own driver: where a
    // panel's statements run alone, to set beside the program's time.
    QSqlDatabase bare() const;

private:
    QTemporaryDir dir_;
    QString path_;
    db::ConnectionPtr conn_;
    QString bareName_;
};

// A copy of a benchmark's database taken when it is made, for the floors of
// saves: the program's writes, run again here in the order the program ran
// them, find each row as the program found it (a save that checks the row
// still holds what was read writes it here too), and leave the program's
// own file alone.
class FloorCopy {
public:
    explicit FloorCopy(const QString &path);
    ~FloorCopy();
    bool ok() const { return db_.isOpen(); }
    QSqlDatabase database() const { return db_; }

private:
    QString path_, name_;
    QSqlDatabase db_;
};

// One query and its bound values.
struct Query {
    QString sql;
    QVariantList params;
};

// Runs the statement through a bare QSqlQuery and reads every row and column;
// the rows read, or -1 (printed) when it failed.
int runBare(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
void runBare(const QSqlDatabase &db, const QList<Query> &queries);
// The same for writes, committed as one transaction.
void writeBare(const QSqlDatabase &db, const QList<Query> &statements);

// The values bound to a statement, read back from the text SQLite makes of
// it with each parameter written in (an integer, a real, 'text', x'bytes' or
// NULL) beside the text as prepared.
QVariantList boundValues(const QString &prepared, const QString &expanded);
// SQLite's own handle under a Qt connection; nullptr for another driver.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
// Adds each statement SQLite begins to run on the handle to `into`, by its
// text as prepared, with the values bound to it; nullptr stops it.
void traceStatements(sqlite3 *handle, QList<Query> *into);

// Milliseconds the work took.
double msOf(const std::function<void()> &work);
// The shortest of a few runs (the first warms the caches).
double bestOf(const std::function<void()> &work, int runs = 3);
double median(QVector<double> values);

} // namespace benchdata
