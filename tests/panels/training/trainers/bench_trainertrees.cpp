// Times the filling of each trainer tree on the large generated database
// (2,000 trainers, 10,000 qualifications) beside its query run alone through
// a bare QSqlQuery.
//   bench_trainertrees [rounds]
// Fails when a tree takes more than twice the raw time of its queries and
// 20 ms or more (the target of a step a user waits for; the trainer tabs
// are also timed through the main window by bench_shell).
#include "data/connection.h"
#include "kit/shared.h"
#include "panels/training/coachmodule.h"
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainertree.h"
#include "tests/support/benchrun.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using benchdata::median;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    benchdata::BenchDatabase data;
    if (!data.ok()) return 1;
    const db::ConnectionPtr conn = data.connection();
    QElapsedTimer timer;
    coach::coachModule().setConnection(conn);

    struct Kind {
        const char *name;
        coach::PanelKind kind;
        const char *media;
    };
    bool ok = true;
    for (const Kind &k : {Kind{"internal", coach::PanelKind::Internal, ""},
                          Kind{"external", coach::PanelKind::External, ""},
                          Kind{"video", coach::PanelKind::Media, "Video"},
                          Kind{"computer", coach::PanelKind::Media, "Computer"}}) {
        coach::TrainerPanel panel(coach::coachModule(), k.kind);
        panel.setMedia(QString::fromLatin1(k.media));
        panel.setPermissions(QStringLiteral("2"));
        QVector<double> raw, fill;
        int rows = 0;
        for (int i = 0; i < rounds; ++i) {
            // The query alone, every row and column read through a bare QSqlQuery.
            timer.restart();
            rows = benchdata::runBare(conn->database(), coach::TrainerPanel::treeQuery(k.kind), panel.treeParameters());
            raw.push_back(timer.nsecsElapsed() / 1e6);
            // The whole rebuild: query, nodes, the first node shown.
            panel.setInitialized(false);
            timer.restart();
            panel.setControl();
            fill.push_back(timer.nsecsElapsed() / 1e6);
        }
        const double r = median(raw), f = median(fill);
        const int nodes = panel.tree()->allNodes().size();
        std::printf("%-9s %6d rows %6d nodes: query alone %8.2f ms, tree filled %8.2f ms (%.2fx)\n", k.name, rows,
                    nodes, r, f, r > 0 ? f / r : 0.0);
        if (f > 2 * r && f >= 20) ok = false;
    }
    coach::coachModule().setConnection(nullptr);
    std::printf(ok ? "every tree within twice its query time or under 20 ms\n" : "a tree took more than twice its query time and 20 ms or more\n");
    return ok ? 0 : 1;
}
