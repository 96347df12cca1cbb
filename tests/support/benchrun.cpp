#include "benchrun.h"

#include "common/recordset.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace benchdata {

BenchDatabase::BenchDatabase(const Params &params) : path_(dir_.filePath(QStringLiteral("Bench.mde")))
{
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!dir_.isValid() || !createDatabase(path_, params, &error)) {
        std::fprintf(stderr, "could not write the database: %s\n", qPrintable(error));
        return;
    }
    std::printf("generated %d employees, %d procedures, %d job titles, %d trainings in %.2f s\n", params.employees,
                params.procedures, params.jobTitles, params.trainings, timer.elapsed() / 1000.0);
    conn_ = db::Connection::open(path_, nullptr);
    if (!conn_) std::fprintf(stderr, "could not open %s\n", qPrintable(path_));
}

void runAlone(db::Connection &conn, const QList<Query> &queries)
{
    for (const Query &q : queries) {
        db::Recordset rs;
        if (!rs.open(q.sql, conn, q.params)) std::fprintf(stderr, "query failed: %s\n", qPrintable(q.sql));
    }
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
    double best = 1e12;
    for (int i = 0; i < runs; ++i) best = std::min(best, msOf(work));
    return best;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

} // namespace benchdata
