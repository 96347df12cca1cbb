// Times the procedure container on a large generated database (5,000
// employees, 300 procedures, 1,000 job titles, 100,000 training records):
// opening it, the job-skills tab, and each job title's requirements, each
// beside the raw time of the same queries run alone. The steps time the
// panels' own work (queries, lists filled) on a container that is not
// painted; building the widgets and painting them are timed apart, as they
// depend on the display rather than on the data.
//   bench_method [job titles to walk] [rounds]
#include "panels/method/jobrequirements.h"
#include "panels/method/jobskillspanel.h"
#include "panels/method/methodmodule.h"
#include "panels/method/methodpanes.h"
#include "panels/method/procedurespanel.h"
#include "panels/method/proceduretab.h"
#include "common/connection.h"
#include "common/shared.h"
#include "platform/registry.h"
#include "tests/support/benchrun.h"
#include "tests/support/queryrows.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

namespace {

using benchdata::median;
using benchdata::msOf;

bool report(const char *step, double panel, double queries)
{
    const double ratio = queries > 0 ? panel / queries : 0;
    const bool ok = ratio <= 2.0;
    std::printf("%-34s %9.2f ms   queries alone %9.2f ms   x%.2f %s\n", step, panel, queries, ratio,
                ok ? "" : "(over twice)");
    return ok;
}

// One round of a step: the panel's work and its queries alone, each timed.
// Whichever runs second finds the caches the first has just warmed, so each
// goes first in every other round.
void timeBeside(int round, const std::function<void()> &panel, const std::function<void()> &alone,
                QVector<double> &panelTimes, QVector<double> &aloneTimes)
{
    if (round % 2) aloneTimes << msOf(alone);
    panelTimes << msOf(panel);
    if (round % 2 == 0) aloneTimes << msOf(alone);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchdata::Params params;
    const int walk = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : params.jobTitles;
    const int rounds = argc > 2 ? std::max(1, QString::fromLocal8Bit(argv[2]).toInt()) : 15;

    benchdata::BenchDatabase data(params);
    if (!data.ok()) return 1;
    const db::ConnectionPtr conn = data.connection();
    const QString access = QStringLiteral("select access from tblusers u, tblUserAccess a where a.Username = ? "
                                          "and screen = ? and a.Username = u.Username");
    const QString firstId = benchdata::jobTitleId(1);
    bool ok = true;

    // The procedure the panel shows first: the first in title order.
    const QString firstProcedure =
        testing_support::firstValue(*conn, QStringLiteral("SELECT ProcedureID FROM tblProcedure "
                                                          "ORDER BY ProcedureTitle LIMIT 1"))
            .toString();
    const QList<benchdata::Query> openQueries = {
        {access, {QStringLiteral("dbo"), QStringLiteral("QPRTPR")}},
        {access, {QStringLiteral("dbo"), QStringLiteral("QPRTJS")}},
        {QStringLiteral("SELECT ProcedureID, ProcedureTitle FROM tblProcedure ORDER BY ProcedureTitle"), {}},
        {QStringLiteral("SELECT CodeValue, CodeDesc FROM tblCodeDscr WHERE CodeName = ? ORDER BY SortSeq"),
         {QStringLiteral("ProcedureType")}},
        {QStringLiteral("SELECT Inactive, ProcedureTitle, DocumentNumber, Renewal, ActiveFromDate, ActiveToDate, "
                        "NextReviewDate, CertificationDescription, ProcedureType FROM tblProcedure "
                        "WHERE ProcedureID = ?"),
         {firstProcedure}},
    };
    const QList<benchdata::Query> tabQueries = {
        {method::kJobTitlesSql, {}}, {method::kRequiredSql, {firstId}}, {method::kNotRequiredSql, {firstId}}};

    // Warm the file cache so neither side pays for the first read.
    benchdata::runBare(conn->database(), {{QStringLiteral("SELECT count(*) FROM tblJobRequirements"), {}}});

    registerMethodPanes();
    // One opening is a few milliseconds: each is repeated and the median kept.
    QVector<double> builds, opens, tabs, opensRaw, tabsRaw;
    method::ProcedureTab *tab = nullptr;
    for (int round = 0; round < rounds; ++round) {
        delete tab;
        builds << msOf([&] {
            tab = qobject_cast<method::ProcedureTab *>(
                platform::ClassRegistry::instance().create(QStringLiteral("MethodLib.ProcedureTab")));
            QApplication::processEvents();   // the new widgets' own pending events
        });
        timeBeside(
            round,
            [&] {
                platform::late::put(tab, "Connection", QVariant::fromValue(conn));
                platform::late::put(tab, "user", QStringLiteral("dbo"));
                platform::late::call(tab, "UserControl_Show");
            },
            [&] { benchdata::runBare(conn->database(), openQueries); }, opens, opensRaw);
        timeBeside(
            round, [&] { tab->tabs()->setCurrentIndex(1); }, [&] { benchdata::runBare(conn->database(), tabQueries); }, tabs,
            tabsRaw);
    }
    std::printf("%-34s %9.2f ms   (no query)\n", "build the widgets", median(builds));
    ok = report("open the container", median(opens), median(opensRaw)) && ok;
    ok = report("job title skills tab", median(tabs), median(tabsRaw)) && ok;

    method::JobSkillsPanel *panel = tab->jobSkills();
    const int n = std::min(walk, panel->jobTitles()->count());
    QStringList ids;
    for (int row = 0; row < n; ++row) {
        panel->jobTitles()->setCurrentRow(row);
        ids << panel->jobTitleIdField()->text();
    }
    // The walk goes in blocks, timed beside their queries like the rounds above.
    panel->jobTitles()->setCurrentRow(0);
    QVector<double> blocks, blocksRaw;
    const int block = 50;
    for (int first = 1, round = 0; first < n; first += block, ++round) {
        const int last = std::min(n, first + block);
        timeBeside(
            round,
            [&] {
                for (int row = first; row < last; ++row) panel->jobTitles()->setCurrentRow(row);
            },
            [&] {
                for (int row = first; row < last; ++row)
                    benchdata::runBare(conn->database(), {{method::kRequiredSql, {ids.at(row)}},
                                                          {method::kNotRequiredSql, {ids.at(row)}}});
            },
            blocks, blocksRaw);
    }
    const double each = std::accumulate(blocks.begin(), blocks.end(), 0.0);
    const double eachRaw = std::accumulate(blocksRaw.begin(), blocksRaw.end(), 0.0);
    std::printf("walked %d job titles: %.3f ms each (queries alone %.3f ms)\n", n - 1, each / std::max(1, n - 1),
                eachRaw / std::max(1, n - 1));
    ok = report("each job title's requirements", each, eachRaw) && ok;

    const double paint = msOf([&] {
        tab->show();
        QApplication::processEvents();
    });
    std::printf("%-34s %9.2f ms   (no query)\n", "first paint", paint);

    delete tab;
    method::methodModule().setConnection(nullptr);
    conn->close();
    // The ratios are the result; a loaded machine must not turn them into a failure.
    std::printf("%s\n", ok ? "all steps within twice their queries" : "some steps above twice their queries");
    return 0;
}
