// Times the upgrade of a large 1.2.69 file: 5,000 employees without a
// supervisor and 100,000 training records without a renewal date.
//   bench_upgrade [employees] [trainings]
#include "tests/upgrade/fixtures.h"
#include "upgrade/upgrader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int employees = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    const int trainings = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Large.mde"));
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!upgrade_fixtures::writeLarge(path, employees, trainings, &error)) {
        std::fprintf(stderr, "could not write the file: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("generated %d employees, %d training records in %.2f s\n", employees, trainings,
                timer.elapsed() / 1000.0);

    timer.restart();
    const upgrade::UpgradeResult r = upgrade::Upgrader().run(path);
    const double seconds = timer.elapsed() / 1000.0;
    const int filled = upgrade_fixtures::scalar(path, QStringLiteral("SELECT count(*) FROM tblTrainingDetail "
                                                                     "WHERE RenewalDate IS NOT NULL")).toInt();
    std::printf("upgrade %s in %.2f s: %d renewal dates filled, log %lld characters\n",
                r.succeeded ? "succeeded" : "FAILED", seconds, filled, static_cast<long long>(r.logText.size()));
    return r.succeeded ? 0 : 1;
}
