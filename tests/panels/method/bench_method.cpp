// Times the procedure container on a large generated database (5,000
// employees, 300 procedures, 1,000 job titles, 100,000 training records):
// opening it, the job-skills tab, and each job title's requirements, each
// beside the raw time of the same queries run alone. The steps time the
// panels' own work (queries, lists filled) on a container that is not
// painted; building the widgets and painting them are timed apart, as they
// depend on the display rather than on the data.
//   bench_method [job titles to walk]
#include "panels/method/jobrequirements.h"
#include "panels/method/jobskillspanel.h"
#include "panels/method/methodmodule.h"
#include "panels/method/methodpanes.h"
#include "panels/method/procedurespanel.h"
#include "panels/method/proceduretab.h"
#include "common/connection.h"
#include "common/recordset.h"
#include "common/shared.h"
#include "platform/registry.h"
#include "tests/support/bigdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// The queries alone, through the data layer, every row read.
void raw(db::Connection &c, const QString &sql, const QVariantList &params = {})
{
    db::Recordset rs;
    if (!rs.open(sql, c, params)) std::fprintf(stderr, "query failed: %s\n", qPrintable(sql));
}

double median(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

bool report(const char *step, double panel, double queries)
{
    const double ratio = queries > 0 ? panel / queries : 0;
    const bool ok = ratio <= 2.0;
    std::printf("%-34s %9.2f ms   queries alone %9.2f ms   x%.2f %s\n", step, panel, queries, ratio,
                ok ? "" : "(over twice)");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchdata::Params params;
    const int walk = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : params.jobTitles;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.mde"));
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!benchdata::createDatabase(path, params, &error)) {
        std::fprintf(stderr, "could not write the database: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("generated %d employees, %d procedures, %d job titles, %d trainings in %.2f s\n", params.employees,
                params.procedures, params.jobTitles, params.trainings, timer.elapsed() / 1000.0);

    db::ConnectionPtr conn = db::Connection::open(path, nullptr);
    if (!conn) return 1;
    const QString access = QStringLiteral("select access from tblusers u, tblUserAccess a where a.Username = ? "
                                          "and screen = ? and a.Username = u.Username");
    const QString firstId = benchdata::jobTitleId(1);
    bool ok = true;

    // Warm the file cache so neither side pays for the first read.
    raw(*conn, QStringLiteral("SELECT count(*) FROM tblJobRequirements"));

    registerMethodPanes();
    // One opening is a few milliseconds: each is repeated and the median kept.
    const int rounds = 15;
    QVector<double> builds, opens, tabs, opensRaw, tabsRaw;
    method::ProcedureTab *tab = nullptr;
    for (int round = 0; round < rounds; ++round) {
        delete tab;
        builds << msOf([&] {
            tab = qobject_cast<method::ProcedureTab *>(
                platform::ClassRegistry::instance().create(QStringLiteral("MethodLib.ProcedureTab")));
            QApplication::processEvents();   // the new widgets' own pending events
        });
        opens << msOf([&] {
            platform::late::put(tab, "Connection", QVariant::fromValue(conn));
            platform::late::put(tab, "user", QStringLiteral("dbo"));
            platform::late::call(tab, "UserControl_Show");
        });
        opensRaw << msOf([&] {
            raw(*conn, access, {QStringLiteral("dbo"), QStringLiteral("QPRTPR")});
            raw(*conn, access, {QStringLiteral("dbo"), QStringLiteral("QPRTJS")});
            raw(*conn, QStringLiteral("SELECT ProcedureId, ProcedureTitle FROM tblProcedure ORDER BY ProcedureTitle"));
            raw(*conn, QStringLiteral("SELECT CodeValue, CodeDesc FROM tblCodeDscr WHERE CodeName = 'ProcedureType' "
                                      "ORDER BY SortSeq"));
            raw(*conn, QStringLiteral("SELECT ProcedureType, CertificationDescription, Renewal, DocumentNumber, "
                                      "Inactive, ActiveFromDate, ActiveToDate, NextReviewDate FROM tblProcedure "
                                      "WHERE ProcedureID = ?"),
                {benchdata::procedureId(1)});
        });
        tabs << msOf([&] { tab->tabs()->setCurrentIndex(1); });
        tabsRaw << msOf([&] {
            raw(*conn, method::kJobTitlesSql);
            raw(*conn, method::kRequiredSql, {firstId});
            raw(*conn, method::kNotRequiredSql, {firstId});
        });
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
    panel->jobTitles()->setCurrentRow(0);
    const double each = msOf([&] {
        for (int row = 1; row < n; ++row) panel->jobTitles()->setCurrentRow(row);
    });
    const double eachRaw = msOf([&] {
        for (int row = 1; row < n; ++row) {
            raw(*conn, method::kRequiredSql, {ids.at(row)});
            raw(*conn, method::kNotRequiredSql, {ids.at(row)});
        }
    });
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
