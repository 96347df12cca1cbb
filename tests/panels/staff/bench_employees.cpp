// Times the employee container on a large generated database: opening it and
// showing the first employee, typing into the search box, the first edit, and
// saves with and without a changed name. Each step is printed beside the time
// of the same statements run alone through a bare QSqlQuery, writes committed.
//   bench_employees [employees]
#include "common/connection.h"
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
#include <memory>

namespace {

using benchdata::bestOf;
using benchdata::Query;
using benchdata::runBare;
using benchdata::writeBare;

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
    const double rawOpen = bestOf([&] { runBare(conn->database(), openQueries); });
    double build = 0, open = 1e12;
    for (int run = 0; run < 3; ++run) {
        // Closing the container is not part of opening it: the timer stops
        // before the widgets are torn down.
        QElapsedTimer t;
        t.start();
        auto tab = std::make_unique<staff::EmployeeTab>();
        const double made = t.nsecsElapsed() / 1e6;
        tab->User(QStringLiteral("dbo"));
        tab->connection(conn);
        tab->show();   // the access pass loads the public panel
        const double ms = t.nsecsElapsed() / 1e6;
        if (tab->employee()->getEmployeeID().isEmpty()) std::fprintf(stderr, "no employee shown\n");
        if (ms < open) open = ms, build = made;
    }
    std::printf("%-40s %9.2f ms\n", "  of which making the widgets", build);
    bool ok = report("open and show the first employee", open, rawOpen, 2.0);

    // Typing a name letter by letter: each key shows the first match.
    staff::EmployeeTab tab;
    tab.User(QStringLiteral("dbo"));
    tab.connection(conn);
    tab.show();
    staff::EmployeePanel *panel = tab.employee();
    const QString name = panel->list()->count() > 2000 ? panel->list()->text(2000).left(6) : QStringLiteral("Z");
    const QList<Query> showOne = {openQueries.last()};
    const double rawKey = bestOf([&] { runBare(conn->database(), showOne); });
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

    // The first Edit after opening reads the three pick lists.
    const QList<Query> pickQueries = {{staff::EmployeeStore::departmentListSql(), {}},
                                      {staff::EmployeeStore::supervisorListSql(), {}},
                                      {staff::EmployeeStore::jobTitleListSql(), {}}};
    const double rawPicks = bestOf([&] { runBare(conn->database(), pickQueries); });
    double picks = 1e12;
    for (int run = 0; run < 3; ++run) {
        staff::EmployeeTab fresh;
        fresh.User(QStringLiteral("dbo"));
        fresh.connection(conn);
        fresh.show();
        picks = std::min(picks, benchdata::msOf([&] { fresh.employee()->saveButton()->click(); }));   // Edit
    }
    ok = report("first edit (the pick lists read)", picks, rawPicks, 2.0) && ok;

    // A save reads again only what it changed, and always the saved record.
    const QString id = panel->getEmployeeID();
    // The panel's UPDATE sets these columns (three of them indexed).
    QString set;
    for (const char *column : {"FirstName", "MiddleName", "LastName", "DepartmentID", "SupervisorID", "WorkPhone",
                               "Extension", "Email", "JobTitleID", "OfficeLocation", "DateHired", "DateTerminated",
                               "NextReviewDate", "Inactive"})
        set += QStringLiteral("%1%2 = %2").arg(set.isEmpty() ? QString() : QStringLiteral(", "), QLatin1String(column));
    const Query update{QStringLiteral("UPDATE tblEmployeePublic SET ") + set + QStringLiteral(" WHERE EmployeeID = ?"),
                       {id}};
    const Query record{openQueries.last().sql, {id}};
    auto edit = [&](const char *field, const QString &text) {
        panel->saveButton()->click();   // Edit
        // A generated employee may belong to a retired department or job title.
        for (QComboBox *pick : {panel->departmentList(), panel->jobTitleList()})
            if (pick->currentIndex() < 0) pick->setCurrentIndex(0);
        panel->field(QString::fromLatin1(field))->setText(text);
        panel->saveButton()->click();   // Save
    };
    int edits = 0;
    const double rawSave = bestOf([&] { writeBare(conn->database(), {update, record}); });
    const double save = bestOf([&] { edit("Email", QStringLiteral("x%1@example.org").arg(++edits)); });
    ok = report("save one employee (no list changed)", save, rawSave, 2.0) && ok;

    // A new name: the employee list at once, the supervisor list at the next Edit.
    const double rawRename = bestOf([&] {
        writeBare(conn->database(), {update, {staff::EmployeeStore::employeeListSql(), {}},
                                     {staff::EmployeeStore::supervisorListSql(), {}}, record});
    });
    const QString firstName = panel->field(QStringLiteral("FirstName"))->text();
    edit("FirstName", firstName + QStringLiteral("0"));   // every timed run then reads both lists
    const double rename = bestOf([&] { edit("FirstName", firstName + QString::number(++edits)); });
    ok = report("save a renamed employee (two lists read)", rename, rawRename, 2.0) && ok;
    staff::staffModule().setConnection(nullptr);
    return ok && seam.shown == 0 ? 0 : 1;
}
