// Times the employee container on a large generated database: opening it and
// showing the first employee, typing into the search box, and one save. Each
// step is printed beside the time of the same queries run alone.
//   bench_employees [employees]
#include "common/connection.h"
#include "common/recordset.h"
#include "common/shared.h"
#include "panels/staff/employeepanel.h"
#include "panels/staff/employeestore.h"
#include "panels/staff/employeetab.h"
#include "panels/staff/staffmodule.h"
#include "platform/dialogs.h"
#include "tests/support/benchrun.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>
#include <functional>

namespace {

using benchdata::bestOf;
using benchdata::Query;
using benchdata::runAlone;

// No window may wait for a click here: every box is printed and answered No.
class PrintingSeam : public platform::DesktopSeam {
public:
    int messageBox(const QString &prompt, int, const QString &title) override
    {
        std::printf("box [%s]: %s\n", qPrintable(title), qPrintable(prompt));
        ++shown;
        return platform::vbNo;
    }
    int shown = 0;
};

bool report(const char *step, double ms, double raw, double limit)
{
    const bool ok = ms <= raw * limit + 5.0;   // a few ms for the widgets themselves
    std::printf("%-40s %9.2f ms   queries alone %9.2f ms   ratio %5.2f  %s\n", step, ms, raw,
                raw > 0 ? ms / raw : 0.0, ok ? "ok" : "SLOW");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    PrintingSeam seam;
    platform::installSeam(&seam);
    benchdata::Params params;
    if (argc > 1) params.employees = QString::fromLocal8Bit(argv[1]).toInt();

    benchdata::BenchDatabase data(params);
    if (!data.ok()) return 1;
    const db::ConnectionPtr conn = data.connection();
    staff::staffModule().setConnection(conn);

    // What opening the container reads: two access values, the employee
    // list, the placeholder picture and the first employee's record (the
    // pick lists are read when the fields open).
    const QString first = benchdata::employeeId(1);
    const QString access = QStringLiteral("select access from tblusers u, tblUserAccess a where a.Username = ? "
                                          "and screen = ? and a.Username = u.Username");
    const QList<Query> openQueries = {
        {access, {QStringLiteral("dbo"), QStringLiteral("QEMTEP")}},
        {access, {QStringLiteral("dbo"), QStringLiteral("QEMTEV")}},
        {staff::EmployeeStore::employeeListSql(), {}},
        {QStringLiteral("SELECT NoPicture FROM tblNoPicture"), {}},
        {QStringLiteral("SELECT * FROM tblEmployeePublic e LEFT JOIN tblDepartment d ON d.DepartmentID = "
                        "e.DepartmentID LEFT JOIN tblJobTitle j ON j.JobTitleID = e.JobTitleID LEFT JOIN "
                        "tblEmployeePublic s ON s.EmployeeID = e.SupervisorID WHERE e.EmployeeID = ?"),
         {first}},
    };
    const double rawOpen = bestOf([&] { runAlone(*conn, openQueries); });
    double build = 0;
    const double open = bestOf([&] {
        QElapsedTimer t;
        t.start();
        staff::EmployeeTab tab;
        build = t.nsecsElapsed() / 1e6;
        tab.User(QStringLiteral("dbo"));
        tab.connection(conn);
        tab.show();   // the access pass loads the public panel
        if (tab.employee()->getEmployeeID().isEmpty()) std::fprintf(stderr, "no employee shown\n");
    });
    std::printf("%-40s %9.2f ms\n", "  of which making the widgets", build);
    bool ok = report("open and show the first employee", open, rawOpen, 2.0);

    // Typing a name letter by letter: each key shows the first match.
    staff::EmployeeTab tab;
    tab.User(QStringLiteral("dbo"));
    tab.connection(conn);
    tab.show();
    staff::EmployeePanel *panel = tab.employee();
    const QString name = panel->list()->count() > 2000 ? panel->list()->item(2000)->text().left(6) : QStringLiteral("Z");
    const QList<Query> showOne = {openQueries.last()};
    const double rawKey = bestOf([&] { runAlone(*conn, showOne); });
    double typing = 0;
    for (int i = 1; i <= name.size(); ++i) {
        QElapsedTimer t;
        t.start();
        panel->searchBox()->setText(name.left(i));
        typing = std::max(typing, t.nsecsElapsed() / 1e6);
        app.processEvents();
    }
    std::printf("%-40s %9.2f ms   (slowest of %lld keys; the record query alone %.2f ms)\n",
                "search: one key typed", typing, static_cast<long long>(name.size()), rawKey);
    ok = typing < 100.0 && ok;   // keeps up with typing

    // One save: the UPDATE, then the lists and the record read again.
    QList<Query> saveQueries = openQueries.mid(2);
    saveQueries << Query{staff::EmployeeStore::departmentListSql(), {}}
                << Query{staff::EmployeeStore::supervisorListSql(), {}}
                << Query{staff::EmployeeStore::jobTitleListSql(), {}};
    const double rawSave = bestOf([&] {
        conn->execute(QStringLiteral("UPDATE tblEmployeePublic SET Email = Email WHERE EmployeeID = ?"),
                      {panel->getEmployeeID()});
        runAlone(*conn, saveQueries);
    });
    int edits = 0;
    const double save = bestOf([&] {
        panel->saveButton()->click();   // Edit
        // A generated employee may belong to a retired department or job title.
        for (QComboBox *pick : {panel->departmentList(), panel->jobTitleList()})
            if (pick->currentIndex() < 0) pick->setCurrentIndex(0);
        panel->field(QStringLiteral("Email"))->setText(QStringLiteral("x%1@example.org").arg(++edits));
        panel->saveButton()->click();   // Save
    });
    ok = report("save one employee (the lists read again)", save, rawSave, 2.0) && ok;
    staff::staffModule().setConnection(nullptr);
    return ok && seam.shown == 0 ? 0 : 1;
}
