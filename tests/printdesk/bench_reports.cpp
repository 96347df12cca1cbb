// Times what a user waits for when printing a report, on the generated
// database (5,000 employees, 300 procedures, 100,000 training records): the
// module's panel opened through the program's own main window, its Reports
// button clicked, the report picked on the selection form, until the first
// page of the preview has painted. The time the "user" spends on the
// selection form is taken off. Each is set beside the same statements run
// alone through a bare QSqlQuery: the report list of the screen, the report's
// own SELECT with the keys the panel passed (every row read) and the company
// name. The first preview of a program run is timed and judged on its own
// line, in new processes: it is what a user waits for the first time. Medians
// of several rounds; a missed target prints the step with both figures and
// fails the run.
//   bench_reports [rounds]
//   bench_reports --first <database>   one first preview of a new program, in ms
#include "kit/reporting.h"
#include "platform/registry.h"
#include "printdesk/reportdefinition.h"
#include "printdesk/reportengine.h"
#include "printdesk/reports.h"
#include "shell/allpanes.h"
#include "shell/desktop.h"
#include "tests/support/shellbench.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {

using benchdata::median;
using benchdata::Query;

// One report as a user reaches it: the module's menu command, the tabs
// clicked on the way, the report's title on the selection form.
struct Case {
    const char *step;
    const char *action;
    QStringList tabs;
    const char *report;
    const char *file;
    bool all = false;   // every key handed over empty: "Selection: All"
};

QList<Case> cases()
{
    const QStringList dept{QStringLiteral("Department")}, jobs{QStringLiteral("Job Titles")},
        priv{QStringLiteral("Employee Private")}, skills{QStringLiteral("Job Title Skills")},
        internal{QStringLiteral("Trainers"), QStringLiteral("Internal")},
        external{QStringLiteral("Trainers"), QStringLiteral("External")},
        video{QStringLiteral("Trainers"), QStringLiteral("Video")};
    return {
        {"proclist", "mProcedures", {}, "List of Procedures", "proclist.rpt"},
        {"deptlst", "mCompany", dept, "List of Departments", "deptlst.rpt"},
        {"Jobtitle", "mCompany", jobs, "List of Job Titles  ", "Jobtitle.rpt"},
        {"emplbytitle", "mCompany", jobs, "Employees by Job Title - All Job Titles", "emplbytitle.rpt"},
        {"emplbytitle2", "mCompany", jobs, "List of Employees by Job Title", "emplbytitle2.rpt", true},
        {"empllist", "mEmployee", {}, "Employee List", "empllist.rpt"},
        {"emplhr", "mEmployee", priv, "Detail Employee Information", "emplhr.rpt", true},
        {"jobmatrx", "mProcedures", skills, "List of Job Titles and Associated Procedures", "jobmatrx.rpt", true},
        {"int-trai", "mTraining", internal, "List of Internal Trainers", "int-trai.rpt"},
        {"Inttrnpr", "mTraining", internal, "List of Internal Trainers by Procedure", "Inttrnpr.rpt"},
        {"ext-trai", "mTraining", external, "List of External Trainers", "ext-trai.rpt"},
        {"exttrnpr", "mTraining", external, "List of External Trainers by Procedures", "exttrnpr.rpt"},
        {"vid-comp", "mTraining", video, "List of Video and Computer Training", "vid-comp.rpt"},
        {"emplgap (one employee)", "mEmployee", {}, "Gap Analysis by Employee", "emplgap.rpt"},
        {"deptgap (one department)", "mCompany", dept, "Gap Analysis by Department", "deptgap.rpt"},
        {"jobgap (one job title)", "mCompany", jobs, "Gap Analysis by Job", "jobgap.rpt"},
        {"procgap (one procedure)", "mProcedures", {}, "Gap Analysis by Procedure", "procgap.rpt"},
    };
}

// Notes when the page of a preview has painted.
class PagePainted : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!painted && event->type() == QEvent::Paint && watched->objectName() == QLatin1String("PreviewPage"))
            painted = true;
        return false;
    }
};

// The Reports objects the hand-off makes, so the keys it was given can be read.
QPointer<printdesk::Reports> &lastReports()
{
    static QPointer<printdesk::Reports> reports;
    return reports;
}

// The three small reports with a formula are only offered on panels that pass
// their key; a panel with nothing selected hands it over empty, which this
// stands in for, so that they run for every row as the others do.
bool &emptyKeys()
{
    static bool empty = false;
    return empty;
}

class ReportsOfAll : public printdesk::Reports {
public:
    void setCaller(const rpt::ReportRequest &request) override
    {
        rpt::ReportRequest copy = request;
        if (emptyKeys() && !copy.isEmpty())
            for (rpt::Keys &k : copy.first().KeyList) k.keyValue.clear();
        printdesk::Reports::setCaller(copy);
    }
};

QList<QWidget *> previews()
{
    QList<QWidget *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("printdesk::ReportPreview")) open << w;
    return open;
}

void closePreviews()
{
    for (QWidget *w : previews()) w->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Clicks the tab of that caption on any visible tab bar of the panel.
bool clickTab(QObject *panel, const QString &caption)
{
    for (QTabBar *bar : panel->findChildren<QTabBar *>()) {
        if (!bar->isVisible()) continue;
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).remove(QLatin1Char('&')) == caption) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                return true;
            }
    }
    return false;
}

QPushButton *visibleReportsButton(QObject *panel)
{
    for (QPushButton *b : panel->findChildren<QPushButton *>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == QLatin1String("Reports"))
            return b;
    return nullptr;
}

// The statements of one report run alone: the screen's report list, the
// report's SELECT with the keys the panel passed, the company name.
QList<Query> statementsOf(const QString &folder, const QString &file, const QString &screen,
                          const QVector<rpt::Keys> &keys, QString *selection = nullptr)
{
    printdesk::ReportEngine engine;
    printdesk::EngineError error;
    if (!engine.openReport(folder, file, &error) || !engine.setKeys(keys, &error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(error.message));
        return {};
    }
    if (selection) *selection = engine.selectionText();
    QStringList names;
    const QString sql = printdesk::positionalSql(engine.definition().sql, &names);
    QVariantList params;
    for (const QString &name : names)
        for (const printdesk::FormulaField &f : engine.formulaFields()) {
            QString bare;
            if (printdesk::bareFormulaName(f.name, &bare) && bare.compare(name, Qt::CaseInsensitive) == 0) {
                params << QVariant(f.value.isNull() ? QStringLiteral("") : f.value);
                break;
            }
        }
    return {{QStringLiteral("SELECT  tblReports.ReportName, tblReports.FileName FROM tblReportGroup INNER JOIN "
                            "tblReports ON tblReportGroup.ReportId = tblReports.ReportId Where tblReportGroup.Screen = ?"),
             {screen}},
            {sql, params},
            {QStringLiteral("SELECT CompanyName FROM tblCompany"), {}}};
}


// Every module as the program registers them, and the real report class, its
// objects noted as the hand-off makes them.
void registerReports()
{
    shell::registerAllPanes();
    platform::ClassRegistry::instance().add(QString::fromLatin1(rpt::kReportsProgId), [](QWidget *) -> QObject * {
        auto *r = new ReportsOfAll;
        lastReports() = r;
        return r;
    });
}

// The program's main window, logged on, with the panels' Reports buttons to press.
class Session {
public:
    explicit Session(const benchdata::BenchDatabase &data) : shell_(data, benchdata::Params(), registerReports)
    {
        if (shell_.ok()) qApp->installEventFilter(&page_);
    }
    bool ok() const { return shell_.ok(); }
    QSqlDatabase bare() const { return shell_.bare(); }

    // The module opened from its menu, the tabs clicked; the user looks at
    // the panel before pressing Reports, so its paints are done.
    void openPanel(const Case &c)
    {
        closePreviews();
        shell_.untilPainted([&] { shell_.choose(c.action); });
        for (const QString &tab : c.tabs)
            if (!clickTab(shell_.container(), tab)) std::fprintf(stderr, "%s: no tab %s\n", c.step, qPrintable(tab));
        benchdata::idleFor(300);
        emptyKeys() = c.all;
    }

    // One report run: from the click on Reports to the preview's page painted,
    // the time on the selection form taken off; -1 when it failed.
    double runOnce(const Case &c, QVector<rpt::Keys> *keys, QString *screen)
    {
        closePreviews();
        QPushButton *button = visibleReportsButton(shell_.container());
        if (!button) {
            std::fprintf(stderr, "%s: no Reports button\n", c.step);
            return -1;
        }
        onForm_ = 0;
        formMissed_.clear();
        answerForm(QString::fromLatin1(c.report));
        page_.painted = false;
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(button, Qt::LeftButton);
        while (!page_.painted && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = t.nsecsElapsed() / 1e6 - onForm_;
        shell_.seam().dialogHandlers.clear();
        if (!formMissed_.isEmpty() || !page_.painted || !shell_.seam().boxes.isEmpty()) {
            std::fprintf(stderr, "%s: no preview painted %s %s\n", c.step, qPrintable(formMissed_),
                         qPrintable(shell_.seam().prompts().join(QStringLiteral(" | "))));
            shell_.seam().boxes.clear();
            return -1;
        }
        if (lastReports()) {
            *keys = lastReports()->caller().KeyList;
            *screen = lastReports()->caller().Callerid;
        }
        return ms;
    }

private:
    // Picks the report on the selection form with real clicks; the time spent
    // there is the user's, not waited for.
    void answerForm(const QString &title)
    {
        shell_.seam().onDialog([this, title](QDialog &d) {
            QElapsedTimer t;
            t.start();
            auto *list = d.findChild<QListWidget *>(QStringLiteral("List1"));
            auto *run = d.findChild<QPushButton *>(QStringLiteral("RunReport"));
            const QList<QListWidgetItem *> items =
                list ? list->findItems(title, Qt::MatchExactly) : QList<QListWidgetItem *>();
            if (!run || items.isEmpty()) {
                formMissed_ = title;
                onForm_ += t.nsecsElapsed() / 1e6;
                return int(QDialog::Rejected);
            }
            d.show();
            QCoreApplication::processEvents();
            list->scrollToItem(items.first());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
            QTest::mouseClick(run, Qt::LeftButton);
            onForm_ += t.nsecsElapsed() / 1e6;
            return d.result();
        });
    }

    benchdata::ShellBench shell_;
    PagePainted page_;
    double onForm_ = 0;
    QString formMissed_;
};

// The first preview of a program run, in this process: started on the
// database at path, logged on, the first report's panel opened.
int firstPreview(const QString &path)
{
    benchdata::BenchDatabase data(path);
    if (!data.ok()) return 1;
    Session session(data);
    if (!session.ok()) return 1;
    const Case c = cases().first();
    session.openPanel(c);
    QVector<rpt::Keys> keys;
    QString screen;
    const double ms = session.runOnce(c, &keys, &screen);
    closePreviews();
    if (ms < 0) return 1;
    std::printf("%.3f\n", ms);
    return 0;
}

// The median of several first previews, each in a process of its own.
double firstPreviewMedian(const QString &path, int runs)
{
    QVector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first"), path});
        if (!p.waitForFinished(120000) || p.exitCode() != 0) {
            std::fprintf(stderr, "a first preview failed: %s\n", p.readAllStandardError().constData());
            return -1;
        }
        times << QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n')).last().toDouble();
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--first") && argc > 2) return firstPreview(QString::fromLocal8Bit(argv[2]));
    const int rounds = argc > 1 ? std::max(3, mode.toInt()) : 5;
    benchdata::BenchDatabase data;
    if (!data.ok()) return 1;

    // The report definitions sit in the program's folder, as the settings say.
    const QString folder = QFileInfo(data.path()).absolutePath() + QLatin1Char('/');
    const QDir reports(QStringLiteral(PRINTDESK_REPORTS_DIR));
    for (const QString &name : reports.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(reports.filePath(name), folder + name);

    // What the user waits for the first time: each run a new program.
    const double firstUse = firstPreviewMedian(data.path(), rounds);
    if (firstUse < 0) return 1;

    Session session(data);
    if (!session.ok()) return 1;
    const QSqlDatabase bare = session.bare();
    bool ok = true;

    std::printf("\n");
    bool first = true;
    for (const Case &c : cases()) {
        session.openPanel(c);
        QVector<double> times, floors;
        QVector<rpt::Keys> keys;
        QString screen;
        for (int i = 0; i < rounds; ++i) {
            const double ms = session.runOnce(c, &keys, &screen);
            if (ms < 0) return 1;
            times << ms;
            QString selection;
            const QList<Query> statements =
                statementsOf(folder, QString::fromLatin1(c.file), screen, keys, &selection);
            if (i == 0) std::printf("%s: %s\n", c.step, qPrintable(selection));
            floors << benchdata::msOf([&] { benchdata::runBare(bare, statements); });
        }
        if (first) {
            // The first preview of a program run, judged on its own line.
            ok &= benchdata::meets(qPrintable(QStringLiteral("first preview of a run: %1").arg(c.step)), firstUse,
                                   median(floors), 1.5, 50.0);
            first = false;
        }
        ok &= benchdata::meets(c.step, median(times), median(floors), 1.5, 50.0);
    }
    closePreviews();
    std::printf("(from the click on Reports to the preview's first page painted, the selection form's own time "
                "taken off, medians of %d rounds; the first preview of a run: the median of %d new programs, "
                "each opening the panel and pressing Reports once; statements alone: the report list, the "
                "report's SELECT with the panel's keys, every row read, and the company name)\n",
                rounds, rounds);
    std::printf("%s\n", ok ? "every target met" : "a target was missed");
    return ok ? 0 : 1;
}
