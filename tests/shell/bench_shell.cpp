// Times what a user waits for in the main window, on a generated database
// (5,000 employees, 300 procedures, 100,000 training records): the start up
// to the login form, and each module opened from its menu until its panel has
// painted, an employee record switched, the trainer tabs (each tree read and
// built as at the module's first showing). Each is set beside
// the same statements run alone through a bare QSqlQuery (the start beside a
// bare Qt main window and dialog with the database opened and read as the
// start does before its login form, each in new processes, many pairs in
// turn, the ratio judged pair by pair), medians of several rounds. A missed target prints the step with both
// figures and fails the run.
//   bench_shell [rounds]
//   bench_shell --start <folder>     one start up to the login form, in ms
//   bench_shell --window <file>      the bare main window, the file opened, the dialog painted, in ms
#include "panels/coach/trainers/trainerpanel.h"
#include "panels/coach/training/training.h"
#include "panels/method/procedurespanel.h"
#include "panels/staff/employeepanel.h"
#include "panels/staff/employeestore.h"
#include "panels/staff/employeetab.h"
#include "common/keyedlistview.h"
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
    std::printf("%-32s %9.2f ms   statements alone %8.2f ms   ratio %6.2fx   target %-16s %s\n", "start to login form",
                r.medianB, r.medianA, r.ratio, qPrintable(QStringLiteral("%1x").arg(factor)), ok ? "ok" : "MISSED");
    std::printf("%-32s %d pairs; ratio pair by pair %.2fx (quartiles %.2fx to %.2fx), of the medians %.2fx\n", "",
                pairs, r.ratio, r.quartiles[0], r.quartiles[1], r.medianB / r.medianA);
    return ok;
}

QString accessSql()
{
    return QStringLiteral("select access from tblusers u, tblUserAccess a where a.Username = ? "
                          "and screen = ? and a.Username = u.Username");
}

Query access(const char *screen) { return {accessSql(), {QStringLiteral("dbo"), QString::fromLatin1(screen)}}; }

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

    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, mode.toInt()) : 7;
    benchdata::BenchDatabase data;
    if (!data.ok()) return 1;
    shell::registerAllPanes();
    benchdata::ShellBench shell(data);
    if (!shell.ok()) return 1;
    const QSqlDatabase bare = shell.bare();
    bool ok = true;

    // --- start to the login form, each in a process of its own ------------
    const QString folder = QFileInfo(data.path()).absolutePath();
    const int pairs = std::max(31, 4 * rounds);
    PairedRuns starts;
    ok &= pairedRuns({QStringLiteral("--window"), data.path()}, {QStringLiteral("--start"), folder}, pairs, &starts)
          && startMeets(starts, pairs, 1.3);

    // Each open is timed from the menu command to the panel's first paint;
    // another module is opened between rounds, untimed.
    auto timeOpen = [&](const char *step, const char *action, const QList<Query> &statements, double factor,
                        double under) {
        QVector<double> opens, floors;
        for (int i = 0; i < rounds; ++i) {
            shell.choose(i % 2 ? "mCompany" : "mProcedures");
            QCoreApplication::processEvents();
            opens << shell.untilPainted([&] { shell.choose(action); });
            floors << benchdata::msOf([&] { benchdata::runBare(bare, statements); });
        }
        return benchdata::meets(step, median(opens), median(floors), factor, under);
    };

    // --- Employee ----------------------------------------------------------
    const QString recordSql = QStringLiteral(
        "SELECT * FROM tblEmployeePublic e LEFT JOIN tblDepartment d ON d.DepartmentID = e.DepartmentID LEFT JOIN "
        "tblJobTitle j ON j.JobTitleID = e.JobTitleID LEFT JOIN tblEmployeePublic s ON s.EmployeeID = e.SupervisorID "
        "WHERE e.EmployeeID = ?");
    const QString first = benchdata::employeeId(1);
    ok &= timeOpen("Employee open", "mEmployee",
                   {access("QEMTEP"), access("QEMTEV"), {staff::EmployeeStore::employeeListSql(), {}},
                    {QStringLiteral("SELECT NoPicture FROM tblNoPicture"), {}}, {recordSql, {first}}},
                   2.0, 0);

    // --- an employee record switched with the arrow key --------------------
    shell.choose("mEmployee");
    QCoreApplication::processEvents();
    auto *tab = qobject_cast<staff::EmployeeTab *>(shell.container());
    if (!tab) return 1;
    staff::EmployeePanel *panel = tab->employee();
    keyed::ListView *list = panel->list();
    list->setFocus();
    QVector<double> switches, switchFloors;
    for (int i = 0; i < 3 * rounds; ++i) {
        switches << shell.untilPainted([&] { QTest::keyClick(list, Qt::Key_Down); });
        const QString id = panel->getEmployeeID();
        switchFloors << benchdata::msOf([&] { benchdata::runBare(bare, recordSql, {id}); });
    }
    ok &= benchdata::meets("employee record switch", median(switches), median(switchFloors), 2.0, 5.0);

    // --- Procedures --------------------------------------------------------
    const QString firstProcedure = [&] {
        QSqlQuery q(bare);
        q.exec(QStringLiteral("SELECT ProcedureID FROM tblProcedure ORDER BY ProcedureTitle LIMIT 1"));
        return q.next() ? q.value(0).toString() : QString();
    }();
    ok &= timeOpen("Procedures open", "mProcedures",
                   {access("QPRTPR"), access("QPRTJS"),
                    {QStringLiteral("SELECT ProcedureID, ProcedureTitle FROM tblProcedure ORDER BY ProcedureTitle"), {}},
                    {QStringLiteral("SELECT CodeValue, CodeDesc FROM tblCodeDscr WHERE CodeName = ? ORDER BY SortSeq"),
                     {QStringLiteral("ProcedureType")}},
                    {QStringLiteral("SELECT Inactive, ProcedureTitle, DocumentNumber, Renewal, ActiveFromDate, "
                                    "ActiveToDate, NextReviewDate, CertificationDescription, ProcedureType FROM "
                                    "tblProcedure WHERE ProcedureID = ?"),
                     {firstProcedure}}},
                   2.0, 20.0);

    // --- Company -----------------------------------------------------------
    ok &= timeOpen("Company open", "mCompany",
                   {access("QCOTCO"), access("QCOTDE"), access("QCOTJT"),
                    {QStringLiteral("SELECT * FROM tblCompany"), {}}},
                   2.0, 20.0);

    // --- trainer tabs: clicked on the tab bars -----------------------------
    shell.choose("mTraining");
    QCoreApplication::processEvents();
    auto *training = qobject_cast<coach::Training *>(shell.container());
    if (!training) return 1;
    auto click = [](QTabWidget *tabs, int index) {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    };
    const char *kinds[] = {"internal", "external", "video", "computer"};
    QVector<double> tabTimes[4], tabFloors[4], tabSteps[4];
    for (int i = 0; i < rounds; ++i) {
        click(training->mainTab(), 0);
        QCoreApplication::processEvents();
        click(training->mainTab(), 1);
        QCoreApplication::processEvents();
        // Every tab clicked as at its first showing after the module opens:
        // it reads and builds its tree, not only shows it again.
        for (int k = 0; k < 4; ++k) {
            auto *trainers = qobject_cast<coach::TrainerPanel *>(training->trainersTab()->widget(k));
            if (!trainers) return 1;
            trainers->setInitialized(false);
        }
        for (const int k : {1, 2, 3, 0}) {
            tabTimes[k] << shell.untilPainted([&] { click(training->trainersTab(), k); });
            auto *trainers = qobject_cast<coach::TrainerPanel *>(training->trainersTab()->widget(k));
            const QString sql = coach::TrainerPanel::treeQuery(k == 0 ? coach::PanelKind::Internal
                                                               : k == 1 ? coach::PanelKind::External
                                                                        : coach::PanelKind::Media);
            const QVariantList params = trainers->treeParameters();
            tabFloors[k] << benchdata::msOf([&] { benchdata::runBare(bare, sql, params); });
            tabSteps[k] << benchdata::msOf([&] { benchdata::stepBare(bare, sql, params); });
        }
    }
    // A tab reads its tree straight from SQLite: its statement alone is
    // timed so as well, and that stricter figure is the one judged.
    for (int k = 0; k < 4; ++k) {
        const QString step = QStringLiteral("trainer tab: %1").arg(QLatin1String(kinds[k]));
        ok &= benchdata::meets(qPrintable(step), median(tabTimes[k]), median(tabSteps[k]), 2.0, 20.0);
        std::printf("%-32s %9s      through a QSqlQuery %7.2f ms   ratio %6.2fx\n", "", "",
                    median(tabFloors[k]), median(tabTimes[k]) / median(tabFloors[k]));
    }

    if (!shell.seam().boxes.isEmpty())
        std::fprintf(stderr, "boxes shown: %s\n", qPrintable(shell.seam().prompts().join(QStringLiteral(" | "))));
    std::printf("%s\n", ok ? "every target met" : "a target was missed");
    return ok ? 0 : 1;
}
