#include "benchrun.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

BenchDatabase::BenchDatabase(const QString &existing) : path_(existing)
{
    conn_ = db::Connection::open(path_, nullptr);
    if (!conn_) std::fprintf(stderr, "could not open %s\n", qPrintable(path_));
}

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
    for (const Query &q : queries) runBare(db, q.sql, q.params);
}

void writeBare(const QSqlDatabase &db, const QList<Query> &statements)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    runBare(db, statements);
    q.exec(QStringLiteral("COMMIT"));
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
