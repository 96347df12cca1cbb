// Times the upgrade of a large 1.2.69 file (5,000 employees without a
// supervisor, 100,000 training records without a renewal date) beside its
// floor: every statement the upgrade ran on its connection, with the values
// it bound (read back from SQLite), replayed through a bare QSqlQuery on
// another copy of the same file (its backup written to another place), plus
// hashing the users' passwords as the upgrade does. Target: within 1.5x the
// floor; a miss fails the run. The replay and the timed upgrade each run on
// a copy of their own; the statements are taken from a third run.
//   bench_upgrade [employees] [trainings]
#include "data/connection.h"
#include "data/password.h"
#include "tests/support/benchrun.h"
#include "tests/upgrade/fixtures.h"
#include "upgrade/upgrader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using benchdata::Query;

namespace {

// The users' passwords as the old file keeps them.
QStringList passwordsOf(const QString &path)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("passwords"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT Password FROM tblUsers"));
            while (q.next()) out << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("passwords"));
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int trainings = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;

    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("Original.mde"));
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!upgrade_fixtures::writeLarge(original, employees, trainings, &error)) {
        std::fprintf(stderr, "could not write the file: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("generated %d employees, %d training records in %.2f s\n", employees, trainings,
                timer.elapsed() / 1000.0);
    const QString timed = dir.filePath(QStringLiteral("Timed.mde")), traced = dir.filePath(QStringLiteral("Traced.mde")),
                  replayed = dir.filePath(QStringLiteral("Replayed.mde"));
    for (const QString &copy : {timed, traced, replayed})
        if (!QFile::copy(original, copy)) return 1;

    // The statements of an upgrade, taken from a run of its own.
    QList<Query> statements;
    {
        upgrade::Upgrader tracing;
        tracing.prepareConnection = [&](db::Connection &conn) {
            benchdata::traceStatements(conn.handle(), &statements);
        };
        if (!tracing.run(traced).succeeded) {
            std::fprintf(stderr, "the traced upgrade failed\n");
            return 1;
        }
    }
    // Its backup goes beside the replayed copy.
    for (Query &q : statements)
        if (q.sql.trimmed().startsWith(QLatin1String("VACUUM INTO"), Qt::CaseInsensitive) && !q.params.isEmpty())
            q.params[0] = replayed + QStringLiteral(".bak");

    // The upgrade as a user runs it.
    timer.restart();
    const upgrade::UpgradeResult r = upgrade::Upgrader().run(timed);
    const double upgradeMs = timer.nsecsElapsed() / 1e6;
    const int filled = upgrade_fixtures::scalar(timed, QStringLiteral("SELECT count(*) FROM tblTrainingDetail "
                                                                      "WHERE RenewalDate IS NOT NULL")).toInt();
    std::printf("upgrade %s: %d renewal dates filled, log %lld characters\n", r.succeeded ? "succeeded" : "FAILED",
                filled, static_cast<long long>(r.logText.size()));
    if (!r.succeeded) return 1;

    // The floor: the same statements alone, and the passwords hashed.
    double replayMs = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("replay"));
        db.setDatabaseName(replayed);
        if (!db.open()) return 1;
        replayMs = benchdata::msOf([&] { benchdata::runBare(db, statements); });
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("replay"));
    const QStringList passwords = passwordsOf(original);
    const double hashMs = benchdata::msOf([&] {
        for (const QString &p : passwords)
            if (!password::looksHashed(p)) password::hash(p);
    });
    const int replayFilled = upgrade_fixtures::scalar(replayed, QStringLiteral("SELECT count(*) FROM tblTrainingDetail "
                                                                              "WHERE RenewalDate IS NOT NULL")).toInt();
    if (replayFilled != filled) {
        std::fprintf(stderr, "the replay filled %d renewal dates, the upgrade %d\n", replayFilled, filled);
        return 1;
    }
    const double floor = replayMs + hashMs;
    const bool ok = upgradeMs <= 1.5 * floor;
    std::printf("%-32s %9.1f ms   statements alone %8.1f ms (%lld statements replayed %.1f ms, %lld passwords "
                "hashed %.1f ms)   ratio %5.2fx   target 1.5x   %s\n",
                "upgrade of a 1.2.69 file", upgradeMs, floor, static_cast<long long>(statements.size()), replayMs,
                static_cast<long long>(passwords.size()), hashMs, upgradeMs / floor, ok ? "ok" : "MISSED");
    return ok ? 0 : 1;
}
