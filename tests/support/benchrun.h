#pragma once
// What the benchmarks share: the large generated database opened on a
// connection, a stopwatch, and the panels' queries run alone through the
// data layer, to set beside a panel's own time.
//
//   benchdata::BenchDatabase data;                 // prints how long the rows took
//   if (!data.ok()) return 1;
//   const double alone = benchdata::bestOf([&] { benchdata::runAlone(*data.connection(), queries); });
#include "bigdb.h"
#include "common/connection.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVector>
#include <functional>

namespace benchdata {

// A generated database in a temporary folder, open; the folder goes with it.
class BenchDatabase {
public:
    explicit BenchDatabase(const Params &params = Params());
    bool ok() const { return conn_ != nullptr; }
    const db::ConnectionPtr &connection() const { return conn_; }
    QString path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    db::ConnectionPtr conn_;
};

// One query and its bound values.
struct Query {
    QString sql;
    QVariantList params;
};

// Runs each query on the connection and reads every row, as the panels'
// recordsets do; a failed query is printed.
void runAlone(db::Connection &conn, const QList<Query> &queries);

// Milliseconds the work took.
double msOf(const std::function<void()> &work);
// The shortest of a few runs (the first warms the caches).
double bestOf(const std::function<void()> &work, int runs = 3);
double median(QVector<double> values);

} // namespace benchdata
