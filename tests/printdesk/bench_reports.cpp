// Times what a user waits for when printing a report, on the generated
// database (5,000 employees, 300 procedures, 100,000 training records): the
// module's panel opened through the program's own main window, its Reports
// button clicked, the report picked on the selection form, until the first
// page of the preview has painted. The time the "user" spends on the
// selection form is taken off. Each is set beside the same statements run
// alone through a bare QSqlQuery: the report list of the screen, the report's
// own SELECT with the keys the panel passed (every row read) and the company
// name. The first preview of the program run is timed and judged on its own
// line: it is what a user waits for the first time. Medians of several rounds;
// a missed target prints the step with both figures and fails the run.
//   bench_reports [rounds]
#include "common/reporting.h"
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
    bool keyedGap;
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
        {"proclist", "mProcedures", {}, "List of Procedures", "proclist.rpt", false},
        {"deptlst", "mCompany", dept, "List of Departments", "deptlst.rpt", false},
        {"Jobtitle", "mCompany", jobs, "List of Job Titles  ", "Jobtitle.rpt", false},
        {"emplbytitle", "mCompany", jobs, "Employees by Job Title - All Job Titles", "emplbytitle.rpt", false},
        {"emplbytitle2", "mCompany", jobs, "List of Employees by Job Title", "emplbytitle2.rpt", false, true},
        {"empllist", "mEmployee", {}, "Employee List", "empllist.rpt", false},
        {"emplhr", "mEmployee", priv, "Detail Employee Information", "emplhr.rpt", false, true},
        {"jobmatrx", "mProcedures", skills, "List of Job Titles and Associated Procedures", "jobmatrx.rpt", false,
         true},
        {"int-trai", "mTraining", internal, "List of Internal Trainers", "int-trai.rpt", false},
        {"Inttrnpr", "mTraining", internal, "List of Internal Trainers by Procedure", "Inttrnpr.rpt", false},
        {"ext-trai", "mTraining", external, "List of External Trainers", "ext-trai.rpt", false},
        {"exttrnpr", "mTraining", external, "List of External Trainers by Procedures", "exttrnpr.rpt", false},
        {"vid-comp", "mTraining", video, "List of Video and Computer Training", "vid-comp.rpt", false},
        {"emplgap (one employee)", "mEmployee", {}, "Gap Analysis by Employee", "emplgap.rpt", true},
        {"deptgap (one department)", "mCompany", dept, "Gap Analysis by Department", "deptgap.rpt", true},
        {"jobgap (one job title)", "mCompany", jobs, "Gap Analysis by Job", "jobgap.rpt", true},
        {"procgap (one procedure)", "mProcedures", {}, "Gap Analysis by Procedure", "procgap.rpt", true},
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    benchdata::BenchDatabase data;
    if (!data.ok()) return 1;

    // The report definitions sit in the program's folder, as the settings say.
    const QString folder = QFileInfo(data.path()).absolutePath() + QLatin1Char('/');
    const QDir reports(QStringLiteral(PRINTDESK_REPORTS_DIR));
    for (const QString &name : reports.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(reports.filePath(name), folder + name);

    shell::registerAllPanes();
    // The real report class, its objects noted as the hand-off makes them.
    platform::ClassRegistry::instance().add(QString::fromLatin1(rpt::kReportsProgId), [](QWidget *) -> QObject * {
        auto *r = new ReportsOfAll;
        lastReports() = r;
        return r;
    });
    benchdata::ShellBench shell(data);
    if (!shell.ok()) return 1;
    // A user reads the main window for a moment before choosing a module.
    QElapsedTimer idle;
    idle.start();
    while (idle.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

    PagePainted page;
    app.installEventFilter(&page);
    const QSqlDatabase bare = shell.bare();
    bool ok = true;

    // Picks the report on the selection form with real clicks; returns the
    // milliseconds spent there, which are the user's and not waited for.
    double onForm = 0;
    QString formMissed;
    auto answerForm = [&](const QString &title) {
        shell.seam().onDialog([&, title](QDialog &d) {
            QElapsedTimer t;
            t.start();
            auto *list = d.findChild<QListWidget *>(QStringLiteral("List1"));
            auto *run = d.findChild<QPushButton *>(QStringLiteral("RunReport"));
            const QList<QListWidgetItem *> items =
                list ? list->findItems(title, Qt::MatchExactly) : QList<QListWidgetItem *>();
            if (!run || items.isEmpty()) {
                formMissed = title;
                onForm += t.nsecsElapsed() / 1e6;
                return int(QDialog::Rejected);
            }
            d.show();
            QCoreApplication::processEvents();
            list->scrollToItem(items.first());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
            QTest::mouseClick(run, Qt::LeftButton);
            onForm += t.nsecsElapsed() / 1e6;
            return d.result();
        });
    };

    // One report run: from the click on Reports to the preview's page painted.
    auto runOnce = [&](const Case &c, QVector<rpt::Keys> *keys, QString *screen) -> double {
        closePreviews();
        QPushButton *button = visibleReportsButton(shell.container());
        if (!button) {
            std::fprintf(stderr, "%s: no Reports button\n", c.step);
            return -1;
        }
        onForm = 0;
        formMissed.clear();
        answerForm(QString::fromLatin1(c.report));
        page.painted = false;
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(button, Qt::LeftButton);
        while (!page.painted && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        const double ms = t.nsecsElapsed() / 1e6 - onForm;
        shell.seam().dialogHandlers.clear();
        if (!formMissed.isEmpty() || !page.painted || !shell.seam().boxes.isEmpty()) {
            std::fprintf(stderr, "%s: no preview painted %s %s\n", c.step, qPrintable(formMissed),
                         qPrintable(shell.seam().prompts().join(QStringLiteral(" | "))));
            shell.seam().boxes.clear();
            return -1;
        }
        if (lastReports()) {
            *keys = lastReports()->caller().KeyList;
            *screen = lastReports()->caller().Callerid;
        }
        return ms;
    };

    auto openPanel = [&](const Case &c) {
        closePreviews();
        shell.untilPainted([&] { shell.choose(c.action); });
        for (const QString &tab : c.tabs)
            if (!clickTab(shell.container(), tab)) std::fprintf(stderr, "%s: no tab %s\n", c.step, qPrintable(tab));
        QCoreApplication::processEvents();
    };

    std::printf("\n");
    bool first = true;
    for (const Case &c : cases()) {
        openPanel(c);
        emptyKeys() = c.all;
        QVector<double> times, floors;
        QVector<rpt::Keys> keys;
        QString screen;
        if (first) {
            // The first preview of the program run, on its own line.
            const double ms = runOnce(c, &keys, &screen);
            if (ms < 0) return 1;
            const QList<Query> statements = statementsOf(folder, QString::fromLatin1(c.file), screen, keys);
            const double alone = benchdata::msOf([&] { benchdata::runBare(bare, statements); });
            ok &= benchdata::meets(qPrintable(QStringLiteral("first preview of the run: %1").arg(c.step)), ms,
                                   alone, 1.5, 50.0);
            first = false;
        }
        for (int i = 0; i < rounds; ++i) {
            const double ms = runOnce(c, &keys, &screen);
            if (ms < 0) return 1;
            times << ms;
            QString selection;
            const QList<Query> statements =
                statementsOf(folder, QString::fromLatin1(c.file), screen, keys, &selection);
            if (i == 0) std::printf("%s: %s\n", c.step, qPrintable(selection));
            floors << benchdata::msOf([&] { benchdata::runBare(bare, statements); });
        }
        ok &= c.keyedGap ? benchdata::meets(c.step, median(times), median(floors), 3.0, 50.0)
                         : benchdata::meets(c.step, median(times), median(floors), 1.5, 50.0);
    }
    closePreviews();
    std::printf("(from the click on Reports to the preview's first page painted, the selection form's own time "
                "taken off; statements alone: the report list, the report's SELECT with the panel's keys, every "
                "row read, and the company name)\n");
    std::printf("%s\n", ok ? "every target met" : "a target was missed");
    return ok ? 0 : 1;
}
