// Times what a user waits for in the main window, on a generated database of
// 5,000 employees (300 procedures, 100,000 training records, 2,000 trainers)
// and again on one with four times the people, records and trainers: the
// start up to the login form; each module's first open from its menu in a new
// program, after the program has idled a moment past the log-on; the modules
// opened again; an employee record switched with the arrow key; each trainer
// tab shown for the first time in a new program and again after the module
// was opened anew; a trainer opened with the arrow key. Each step ends when its panel
// has painted and is set beside the same statements run alone through a bare
// QSqlQuery (the floor: the statements the program itself ran in the step,
// with the values it bound, read back from SQLite; a step that reads one
// thing twice fails); medians of several rounds, every first use in a
// program of its own. Targets, each met in this run or the run fails:
//   start          within 1.3x a bare Qt window and dialog with the database
//                  opened and read as the start does, many pairs of new
//                  programs, the ratio judged pair by pair
//   first open     within 2x its statements, or under 50 ms
//   other steps    within 2x their statements, or under 20 ms
//   at 4x the data each step meets its target, or grew by no more than its
//                  statements grew
//   bench_shell [rounds]
//   bench_shell --start <folder>     one start up to the login form, in ms
//   bench_shell --window <file>      the bare main window, the file opened, the dialog painted, in ms
//   bench_shell --first <file> <module>   one first open (and the trainer tabs' first showing)
//   bench_shell --again <file> <rounds>   the steps done again in one program
#include "panels/training/trainers/trainerpanel.h"
#include "panels/training/trainers/trainertree.h"
#include "panels/training/training.h"
#include "panels/employees/employeepanel.h"
#include "panels/employees/employeestore.h"
#include "panels/employees/employeetab.h"
#include "kit/keyedlistview.h"
#include "shell/allpanes.h"
#include "shell/desktop.h"
#include "shell/startup.h"
#include "tests/support/shellbench.h"
#include "tests/support/startas.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

using benchdata::median;
using benchdata::Query;
using benchdata::ShellBench;
using benchdata::Timed;

// Spins until the widget has painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *w) { w->installEventFilter(this); }
    bool painted = false;
    void wait()
    {
        QElapsedTimer t;
        t.start();
        while (!painted && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// The program's start in this process, up to its login form painted.
int startToLogin(const QElapsedTimer &since, int argc, char **argv, const QString &folder)
{
    QApplication app(argc, argv);
    shell::registerAllPanes();
    testing_support::ScriptedSeam seam;
    double ms = -1;
    seam.onDialog([&](QDialog &d) {
        FirstPaint paint(&d);
        d.show();
        paint.wait();
        ms = since.nsecsElapsed() / 1e6;
        return int(QDialog::Rejected);
    });
    QDir::setCurrent(folder);
    shell::Desktop desktop;
    shell::Startup(desktop, testing_support::startedIn(folder)).run();
    std::printf("%.2f\n", ms);
    return ms < 0 ? 1 : 0;
}

// The same two windows built bare: a Qt main window as large as ours with a
// menu and a status bar, painted, then a dialog of two labelled boxes and two
// buttons over it, painted; between them the database file opened and read
// with the statements the start runs before its login form, through a bare
// QSqlDatabase; no program behind them.
int bareWindow(const QElapsedTimer &since, int argc, char **argv, const QString &file)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.menuBar()->addMenu(QStringLiteral("&File"));
    w.statusBar()->showMessage(QStringLiteral("Ready"));
    w.resize(782, 587);   // the size the main window starts at
    FirstPaint paint(&w);
    w.show();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(file);
        if (!db.open()) return 1;
        const QList<Query> statements = {
            {QStringLiteral("SELECT count(*) FROM sqlite_master"), {}},
            {QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
             {QStringLiteral("tblVersion")}},
            {QStringLiteral("SELECT VersionId FROM tblVersion"), {}},
            {QStringLiteral("SELECT type, lower(name) FROM sqlite_master WHERE type IN ('index', 'table')"), {}}};
        for (const Query &q : statements)
            if (benchdata::runBare(db, q.sql, q.params) < 0) return 1;
    }
    paint.wait();
    QDialog d(&w);
    auto *grid = new QGridLayout(&d);
    grid->addWidget(new QLabel(QStringLiteral("&User Name:")), 0, 0);
    grid->addWidget(new QLineEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("&Password:")), 1, 0);
    grid->addWidget(new QLineEdit, 1, 1);
    grid->addWidget(new QPushButton(QStringLiteral("OK")), 2, 0);
    grid->addWidget(new QPushButton(QStringLiteral("Cancel")), 2, 1);
    FirstPaint dialogPaint(&d);
    d.show();
    dialogPaint.wait();
    std::printf("%.2f\n", since.nsecsElapsed() / 1e6);
    return 0;
}

// One run of this program in the given mode: the time it printed, or -1.
double childRun(const QStringList &args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(args.join(QLatin1Char(' '))));
        return -1;
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().toDouble();
}

// Two modes timed in pairs of new processes, each pair in the other order
// than the one before (a b, b a, a b, ...), so neither always runs on what the
// other left warm. A first pair, not counted, loads both alike from a cold
// disk cache. A process start swings by tens of percent from run to run on a
// shared machine, and a load that comes and goes weighs on both runs of a pair
// alike but not on the runs of different pairs: the two are compared pair by
// pair, and the ratio judged is the median of the pairs' ratios (the medians
// of each side are printed beside it).
struct PairedRuns {
    double medianA = -1, medianB = -1;
    double ratio = -1;                    // median of b / a, pair by pair
    double quartiles[2] = {0, 0};         // of the same ratios
};

bool pairedRuns(const QStringList &a, const QStringList &b, int pairs, PairedRuns *out)
{
    if (childRun(a) < 0 || childRun(b) < 0) return false;
    QVector<double> as, bs, ratios;
    for (int i = 0; i < pairs; ++i) {
        const bool aFirst = i % 2 == 0;
        const double first = childRun(aFirst ? a : b), second = childRun(aFirst ? b : a);
        if (first < 0 || second < 0) return false;
        as << (aFirst ? first : second);
        bs << (aFirst ? second : first);
        ratios << bs.last() / as.last();
    }
    out->medianA = median(as);
    out->medianB = median(bs);
    out->ratio = median(ratios);
    std::sort(ratios.begin(), ratios.end());
    out->quartiles[0] = ratios[(ratios.size() - 1) / 4];
    out->quartiles[1] = ratios[3 * (ratios.size() - 1) / 4];
    return true;
}

// The start's line, as benchdata::meets prints a step, with the ratio judged
// pair by pair and how far the pairs spread.
bool startMeets(const PairedRuns &r, int pairs, double factor)
{
    const bool ok = r.ratio <= factor;
    std::printf("%-36s %9.2f ms   statements alone %8.2f ms   ratio %6.2fx   target %-16s %s\n", "start to login form",
                r.medianB, r.medianA, r.ratio, qPrintable(QStringLiteral("%1x").arg(factor)), ok ? "ok" : "MISSED");
    std::printf("%-36s %d pairs; ratio pair by pair %.2fx (quartiles %.2fx to %.2fx), of the medians %.2fx\n", "",
                pairs, r.ratio, r.quartiles[0], r.quartiles[1], r.medianB / r.medianA);
    return ok;
}

employees::EmployeePanel *employeePanel(ShellBench &shell)
{
    auto *tab = qobject_cast<employees::EmployeeTab *>(shell.container());
    return tab ? tab->employee() : nullptr;
}

// A step's floor: the statements the program ran in it, with the values it
// bound, each run alone again through a bare QSqlQuery; false (printed) when
// the step read nothing or read one thing twice.
bool floorOf(ShellBench &shell, const QString &step, double *ms)
{
    const QList<Query> statements = shell.statementsWithValues();
    *ms = benchdata::msOf([&] { benchdata::runBare(shell.bare(), statements); });
    return !statements.isEmpty() && benchdata::eachOnce(qPrintable(step), statements);
}

struct Module {
    const char *name, *action;
};

const Module kModules[] = {
    {"Employee", "mEmployee"},
    {"Procedures", "mProcedures"},
    {"Company", "mCompany"},
};

const char *const kTabNames[] = {"internal", "external", "video", "computer"};

training::TrainerPanel *trainerPanel(training::Training *training, int tab)
{
    QWidget *page = training->trainersTab()->widget(tab);
    if (auto *panel = qobject_cast<training::TrainerPanel *>(page)) return panel;
    return page ? page->findChild<training::TrainerPanel *>() : nullptr;
}

void clickTab(QTabWidget *tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// The trainer tabs shown one after another (the Trainers tab shows the
// internal one), each printed as a step with its floor; false when one did
// not show or its floor is not what it ran.
bool showTrainerTabs(ShellBench &shell, training::Training *training, const QString &prefix)
{
    const QSqlDatabase bare = shell.bare();
    bool ok = true;
    for (const int tab : {0, 1, 2, 3}) {
        const double ms = shell.untilPainted([&] {
            if (tab == 0) clickTab(training->mainTab(), 1);
            else clickTab(training->trainersTab(), tab);
        });
        if (!trainerPanel(training, tab)) return false;
        const QString step = prefix + QLatin1String(kTabNames[tab]);
        double floor = 0;
        ok &= floorOf(shell, step, &floor);
        benchdata::printStep(step, ms, floor);
    }
    return ok;
}

// A first open of one module in this new program, after the main window has
// idled a moment past the log-on; for Training, each trainer tab's first showing.
int firstOpen(int argc, char **argv, const QString &file, const QString &module)
{
    QApplication app(argc, argv);
    ShellBench shell(file);
    if (!shell.ok()) return 1;
    if (module == QLatin1String("Training")) {
        shell.untilPainted([&] { shell.choose("mTraining"); });
        auto *training = qobject_cast<training::Training *>(shell.container());
        if (!training) return 1;
        benchdata::idleFor(300);   // the user looks at the module before choosing a tab
        return showTrainerTabs(shell, training, QStringLiteral("trainer tab, first: ")) ? 0 : 1;
    }
    for (const Module &m : kModules) {
        if (module != QLatin1String(m.name)) continue;
        const double ms = shell.untilPainted([&] { shell.choose(m.action); });
        const QString step = QStringLiteral("%1 first open").arg(QLatin1String(m.name));
        double floor = 0;
        if (!floorOf(shell, step, &floor)) return 1;
        benchdata::printStep(step, ms, floor);
        return shell.seam().boxes.isEmpty() ? 0 : 1;
    }
    return 1;
}

// The steps done again in one program: each module opened anew from its
// menu (another module opened between rounds), an employee record switched,
// the trainer tabs shown after the module was opened anew, a trainer opened.
int again(int argc, char **argv, const QString &file, int rounds)
{
    QApplication app(argc, argv);
    ShellBench shell(file);
    if (!shell.ok()) return 1;
    bool ok = true;
    for (int i = 0; i < rounds; ++i) {
        for (const Module &m : kModules) {
            const double ms = shell.openAnew(m.action, i % 2 ? "mTraining" : "mUserAdmin");
            const QString step = QStringLiteral("%1 opened again").arg(QLatin1String(m.name));
            double floor = 0;
            ok &= floorOf(shell, step, &floor);
            benchdata::printStep(step, ms, floor);
        }
        // Trainer tabs, after the module was opened anew.
        shell.openAnew("mTraining");
        auto *training = qobject_cast<training::Training *>(shell.container());
        if (!training) return 1;
        ok &= showTrainerTabs(shell, training, QStringLiteral("trainer tab, again: "));
        // A trainer opened with the arrow key: its qualifications are read then.
        training::TrainerPanel *internal = trainerPanel(training, 0);
        QTreeWidgetItem *trainer = nullptr;
        for (int t = 0; internal && t < internal->tree()->topLevelItemCount() && !trainer; ++t)
            if (internal->tree()->topLevelItem(t)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator)
                trainer = internal->tree()->topLevelItem(t);
        if (!trainer) return 1;
        clickTab(training->trainersTab(), 0);
        internal->tree()->setCurrentItem(trainer);
        internal->tree()->setFocus();
        const double ms = shell.untilPainted([&] { QTest::keyClick(internal->tree(), Qt::Key_Right); });
        double floor = 0;
        ok &= trainer->childCount() > 0 && floorOf(shell, QStringLiteral("trainer opened"), &floor);
        benchdata::printStep(QStringLiteral("trainer opened"), ms, floor);
    }

    // An employee record switched with the arrow key.
    shell.untilPainted([&] { shell.choose("mEmployee"); });
    employees::EmployeePanel *panel = employeePanel(shell);
    if (!panel) return 1;
    keyed::ListView *list = panel->list();
    list->setFocus();
    for (int i = 0; i < 3 * rounds; ++i) {
        const double ms = shell.untilPainted([&] { QTest::keyClick(list, Qt::Key_Down); });
        double floor = 0;
        ok &= floorOf(shell, QStringLiteral("employee record switch"), &floor);
        benchdata::printStep(QStringLiteral("employee record switch"), ms, floor);
    }
    if (!shell.seam().boxes.isEmpty()) {
        std::fprintf(stderr, "boxes shown: %s\n", qPrintable(shell.seam().prompts().join(QStringLiteral(" | "))));
        return 1;
    }
    return ok ? 0 : 1;
}

// The steps in the order they are printed, with their allowance in ms.
struct Judged {
    QString step;
    double under;
};

QList<Judged> judgedSteps()
{
    QList<Judged> steps;
    for (const Module &m : kModules) steps.append({QStringLiteral("%1 first open").arg(QLatin1String(m.name)), 50});
    for (const Module &m : kModules) steps.append({QStringLiteral("%1 opened again").arg(QLatin1String(m.name)), 20});
    steps.append({QStringLiteral("employee record switch"), 20});
    for (const char *tab : kTabNames)
        steps.append({QStringLiteral("trainer tab, first: %1").arg(QLatin1String(tab)), 20});
    for (const char *tab : kTabNames)
        steps.append({QStringLiteral("trainer tab, again: %1").arg(QLatin1String(tab)), 20});
    steps.append({QStringLiteral("trainer opened"), 20});
    return steps;
}

// Every step on one database: the first opens, each in new programs (the
// modules taken in turn round by round), and the steps done again.
bool measure(const QString &file, int rounds, QHash<QString, QVector<Timed>> *steps)
{
    if (!benchdata::childSteps({QStringLiteral("--again"), file, QString::number(rounds)}, steps)) return false;
    for (int i = 0; i < rounds; ++i)
        for (const char *module : {"Employee", "Procedures", "Company", "Training"})
            if (!benchdata::childSteps({QStringLiteral("--first"), file, QString::fromLatin1(module)}, steps))
                return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer since;
    since.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--start") && argc > 2) return startToLogin(since, argc, argv, QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("--window") && argc > 2)
        return bareWindow(since, argc, argv, QString::fromLocal8Bit(argv[2]));
    if (mode == QLatin1String("--first") && argc > 3)
        return firstOpen(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (mode == QLatin1String("--again") && argc > 3)
        return again(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]).toInt());

    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, mode.toInt()) : 7;
    benchdata::BenchDatabase data;
    if (!data.ok()) return 1;
    // Four times the people, their records, the trainers and their qualifications.
    benchdata::Params large;
    for (int *n : {&large.employees, &large.trainings, &large.groupedTrainings, &large.trainerCompanies, &large.trainers,
                   &large.qualifications})
        *n *= 4;
    benchdata::BenchDatabase data4(large);
    if (!data4.ok()) return 1;
    bool ok = true;

    // --- start to the login form, each in a process of its own ------------
    const QString folder = benchdata::writeSettings(data);
    if (folder.isEmpty()) return 1;
    const int pairs = std::max(31, 4 * rounds);
    PairedRuns starts;
    ok &= pairedRuns({QStringLiteral("--window"), data.path()}, {QStringLiteral("--start"), folder}, pairs, &starts)
          && startMeets(starts, pairs, 1.3);

    QHash<QString, QVector<Timed>> small, four;
    if (!measure(data.path(), rounds, &small) || !measure(data4.path(), rounds, &four)) return 1;
    for (const Judged &j : judgedSteps()) {
        if (!small.contains(j.step) || !four.contains(j.step)) {
            std::fprintf(stderr, "no figures for %s\n", qPrintable(j.step));
            return 1;
        }
        const Timed one = benchdata::medianOf(small.value(j.step)), four4 = benchdata::medianOf(four.value(j.step));
        ok &= benchdata::meets(qPrintable(j.step), one.ms, one.alone, 2.0, j.under);
        // At four times the data: the target again, or no more growth than the statements'.
        const double grew = four4.ms / one.ms, statementsGrew = four4.alone / one.alone;
        const bool within = four4.ms <= std::max(2.0 * four4.alone, j.under) || grew <= statementsGrew;
        std::printf("%-36s %9.2f ms   statements alone %8.2f ms   ratio %6.2fx   grew %.2fx, statements %.2fx   %s\n",
                    "  at 4x the data", four4.ms, four4.alone, four4.ms / four4.alone, grew, statementsGrew,
                    within ? "ok" : "MISSED");
        ok &= within;
    }
    std::printf("(medians of %d rounds; a first open or first showing in a new program each round, after the main "
                "window idled a second past the log-on)\n",
                rounds);
    std::printf("%s\n", ok ? "every target met" : "a target was missed");
    return ok ? 0 : 1;
}
