// Times the procedure screen's steps through the real main window on a
// large generated database (5,000 employees, 300 procedures, 1,000 job
// titles, 100,000 training records): the Job Title Skills tab shown after the
// module was opened, and job titles walked with the arrow key, each until the
// panel has painted, beside the same statements run alone through a bare
// QSqlQuery and checked to be statements the program itself ran in the step.
// Target: each step within 2x its statements, or under 20 ms; a missed
// target fails the run. (The module's open is timed by bench_shell.)
//   bench_procedures [job titles to walk] [rounds]
#include "panels/procedures/jobrequirements.h"
#include "panels/procedures/jobskillspanel.h"
#include "panels/procedures/proceduretab.h"
#include "tests/support/shellbench.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>

using benchdata::median;
using benchdata::Query;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int walk = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 7;

    benchdata::BenchDatabase data;
    if (!data.ok()) return 1;
    benchdata::ShellBench shell(data);
    if (!shell.ok()) return 1;
    const QSqlDatabase bare = shell.bare();
    bool ok = true;

    // --- the Job Title Skills tab, after the module was opened anew --------
    QVector<double> tabs, tabFloors;
    procedures::ProcedureTab *tab = nullptr;
    for (int round = 0; round < rounds; ++round) {
        shell.openAnew("mProcedures");
        tab = qobject_cast<procedures::ProcedureTab *>(shell.container());
        if (!tab) return 1;
        QTabBar *bar = tab->tabs()->tabBar();
        tabs << shell.untilPainted([&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center()); });
        const QString first = tab->jobSkills()->jobTitleIdField()->text();
        const QList<Query> statements = {
            {procedures::kJobTitlesSql, {}}, {procedures::kRequiredSql, {first}}, {procedures::kNotRequiredSql, {first}}};
        ok &= benchdata::floorIsRun("job title skills tab", statements, shell.statementsRun());
        tabFloors << benchdata::msOf([&] { benchdata::runBare(bare, statements); });
    }
    ok &= benchdata::meets("job title skills tab", median(tabs), median(tabFloors), 2.0, 20);

    // --- job titles walked with the arrow key ------------------------------
    QListWidget *titles = tab->jobSkills()->jobTitles();
    titles->setFocus();
    const int n = std::min(walk, titles->count() - 1);
    QVector<double> steps, stepFloors;
    for (int i = 0; i < n; ++i) {
        steps << shell.untilPainted([&] { QTest::keyClick(titles, Qt::Key_Down); });
        const QString id = tab->jobSkills()->jobTitleIdField()->text();
        const QList<Query> statements = {{procedures::kRequiredSql, {id}}, {procedures::kNotRequiredSql, {id}}};
        ok &= benchdata::floorIsRun("a job title's requirements", statements, shell.statementsRun());
        stepFloors << benchdata::msOf([&] { benchdata::runBare(bare, statements); });
    }
    std::printf("walked %d job titles\n", n);
    ok &= benchdata::meets("a job title's requirements", median(steps), median(stepFloors), 2.0, 20);

    if (!shell.seam().boxes.isEmpty()) {
        std::fprintf(stderr, "boxes shown: %s\n", qPrintable(shell.seam().prompts().join(QStringLiteral(" | "))));
        ok = false;
    }
    std::printf("%s\n", ok ? "every target met" : "a target was missed");
    return ok ? 0 : 1;
}
