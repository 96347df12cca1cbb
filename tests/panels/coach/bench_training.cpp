// Times the training panels on a generated database (5,000 employees, 300
// procedures, 100,000 training records): the employee tree beside the raw
// time of its query, and a group of 500 saved beside the raw time of the same
// statements. Targets: the tree within three times its query, the group well
// under a second.
//   bench_training [employees] [trainings] [group size]
#include "common/connection.h"
#include "common/recordset.h"
#include "common/shared.h"
#include "panels/coach/coachmodule.h"
#include "panels/coach/training/emptrain.h"
#include "panels/coach/training/grouptrain.h"
#include "platform/maskededit.h"
#include "tests/support/benchrun.h"
#include "tests/support/scriptedseam.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTreeWidget>

#include <cstdio>

namespace {

double ms(QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

void line(const char *step, double panel, double raw, const char *target, bool ok)
{
    std::printf("%-34s %9.1f ms   raw %9.1f ms   (%s) %s\n", step, panel, raw, target, ok ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchdata::Params params;
    if (argc > 1) params.employees = QString::fromLocal8Bit(argv[1]).toInt();
    if (argc > 2) params.trainings = QString::fromLocal8Bit(argv[2]).toInt();
    const int groupSize = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 500;

    benchdata::BenchDatabase data(params);
    if (!data.ok()) return 1;
    const db::ConnectionPtr conn = data.connection();
    QElapsedTimer timer;
    coach::coachModule().setConnection(conn);
    testing_support::ScriptedSeam seam;
    bool allOk = true;

    // The tree: the raw query alone, then the panel's whole load (best of three each).
    double raw = 1e12, panelTime = 1e12;
    coach::EmpTrain emp;
    emp.setPermissions(QStringLiteral("2"));
    for (int i = 0; i < 3; ++i) {
        raw = std::min(raw,
                       benchdata::msOf([&] { benchdata::runAlone(*conn, {{coach::EmpTrain::treeQuery(false), {}}}); }));
        timer.restart();
        emp.setControl();
        panelTime = std::min(panelTime, ms(timer));
    }
    int nodes = 0;
    for (QTreeWidgetItemIterator it(emp.tree()); *it; ++it) ++nodes;
    std::printf("tree: %d employees, %d nodes\n", emp.tree()->topLevelItemCount(), nodes);
    bool ok = panelTime <= 3 * raw;
    allOk = allOk && ok;
    line("tree load (setControl)", panelTime, raw, "<= 3x raw", ok);

    // A group of employees saved at once, on a procedure with a trainer.
    coach::GroupTrain group;
    group.setPermissions(QStringLiteral("2"));
    group.setControl();
    int chosen = -1;
    for (int r = 0; r < group.procedureList()->count() && chosen < 0; ++r) {
        seam.clear();
        group.procedureList()->setCurrentRow(r);
        if (group.trainer()->count() > 0 && group.employeeList()->count() >= groupSize) chosen = r;
    }
    if (chosen < 0) {
        std::fprintf(stderr, "no procedure with a trainer and %d employees\n", groupSize);
        return 1;
    }
    group.trainer()->setCurrentIndex(0);
    group.dateQualified()->setText(QStringLiteral("03/15/2024"));
    group.dateLeft();
    for (int r = 0; r < groupSize; ++r) group.employeeList()->item(r)->setSelected(true);
    group.employeeList()->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    group.employeeClicked();
    timer.restart();
    group.moveIn();
    const double moveTime = ms(timer);
    timer.restart();
    group.clickSave();
    const double saveTime = ms(timer);
    const int saved = coach::coachModule()
                          .OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM tblTrainingDetail WHERE GroupId = "
                                                        "(SELECT MAX(GroupId) FROM tblTrainingDetail)"))
                          ->field(0)
                          .toInt();
    std::printf("group: %d employees moved in %.1f ms, %d records written\n", groupSize, moveTime, saved);

    // The same statements run alone, rolled back.
    timer.restart();
    {
        db::Transaction tx(conn);
        db::Recordset max;
        max.open(QStringLiteral("SELECT MAX(GroupId) FROM tblTrainingDetail"), *conn);
        for (int r = 0; r < groupSize; ++r)
            conn->execute(QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, "
                                         "CertifiedDate, Certified, Comment, Selected, Printed, IssuingAuthority, "
                                         "GroupId, RenewalDate) VALUES (?, ?, ?, ?, ?, ?, 0, 0, NULL, ?, ?)"),
                          {group.procedureId(), benchdata::employeeId(r + 1), QStringLiteral("T"),
                           QStringLiteral("2024-03-15"), 1, QString(), 999999, QStringLiteral("2025-03-15")});
        tx.rollback();
    }
    const double rawSave = ms(timer);
    ok = saved == groupSize && saveTime < 1000;
    allOk = allOk && ok;
    line("group save", saveTime, rawSave, "< 1000 ms", ok);
    coach::coachModule().setConnection(nullptr);
    return allOk ? 0 : 1;
}
