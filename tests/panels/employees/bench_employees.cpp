// Times the employee screen's steps through the real main window on a large
// generated database: a name typed into the search box key by key, the first
// Edit (which reads the pick lists), and saves with and without a changed
// name, each until the panel has painted. Each step is set beside the same
// statements run alone through a bare QSqlQuery, writes committed, checked to
// be statements the program itself ran in the step; medians of several
// rounds. Target: each step within 2x its statements, or under 20 ms. (The
// open and a record switch are timed by bench_shell.)
//   bench_employees [employees]
#include "panels/employees/employeepanel.h"
#include "panels/employees/employeestore.h"
#include "panels/employees/employeetab.h"
#include "platform/dialogs.h"
#include "tests/support/shellbench.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <cstdio>

namespace {

using benchdata::Query;
using benchdata::runBare;

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchdata::Params params;
    if (argc > 1) params.employees = QString::fromLocal8Bit(argv[1]).toInt();
    const int rounds = qEnvironmentVariableIsSet("BENCH_ROUNDS") ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 5;

    benchdata::BenchDatabase data(params);
    if (!data.ok()) return 1;
    benchdata::ShellBench shell(data);
    if (!shell.ok()) return 1;
    const QSqlDatabase bare = shell.bare();
    bool ok = true;

    auto open = [&]() -> employees::EmployeePanel * {
        shell.openAnew("mEmployee");
        auto *tab = qobject_cast<employees::EmployeeTab *>(shell.container());
        return tab ? tab->employee() : nullptr;
    };
    const Query record{employees::EmployeeStore::recordSql(), {}};

    // --- a name typed letter by letter: each key shows the first match; a
    // key that moves to another employee reads that one ------------------
    QVector<double> moves, moveFloors, stays, stayFloors;
    for (int round = 0; round < rounds; ++round) {
        employees::EmployeePanel *panel = open();
        if (!panel) return 1;
        const QString name = panel->list()->text(std::min(2000, panel->list()->count() - 1)).left(6);
        panel->searchBox()->setFocus();
        for (const QChar c : name) {
            const QString before = panel->getEmployeeID();
            const double ms = shell.untilPainted([&] { QTest::keyClick(panel->searchBox(), c.toLatin1()); });
            const bool moved = panel->getEmployeeID() != before;
            const QList<Query> statements =
                moved ? QList<Query>{{record.sql, {panel->getEmployeeID()}}} : QList<Query>{};
            ok &= benchdata::floorIsRun("search: one key typed", statements, shell.statementsRun());
            (moved ? moves : stays) << ms;
            (moved ? moveFloors : stayFloors) << benchdata::msOf([&] { runBare(bare, statements); });
        }
    }
    ok &= benchdata::meets("search: a key finding another", benchdata::median(moves), benchdata::median(moveFloors), 2.0,
                           20);
    ok &= benchdata::meets("search: a key keeping the one shown", benchdata::median(stays),
                           benchdata::median(stayFloors), 2.0, 20);

    // --- the first Edit after opening reads the three pick lists -----------
    const QList<Query> picks = {{employees::EmployeeStore::departmentListSql(), {}},
                                {employees::EmployeeStore::supervisorListSql(), {}},
                                {employees::EmployeeStore::jobTitleListSql(), {}}};
    QVector<double> edits, editFloors;
    for (int round = 0; round < rounds; ++round) {
        employees::EmployeePanel *panel = open();
        if (!panel) return 1;
        edits << shell.untilPainted([&] { panel->saveButton()->click(); });   // Edit
        ok &= benchdata::floorIsRun("first edit", picks, shell.statementsRun());
        editFloors << benchdata::msOf([&] { runBare(bare, picks); });
        panel->saveButton()->click();   // Save, nothing changed
    }
    ok &= benchdata::meets("first edit (the pick lists read)", benchdata::median(edits), benchdata::median(editFloors),
                           2.0, 20);

    // --- saves: a changed e-mail, then a changed first name ----------------
    employees::EmployeePanel *panel = open();
    if (!panel) return 1;
    const QString id = panel->getEmployeeID();
    auto edit = [&](const char *field, const QString &text) {
        panel->saveButton()->click();   // Edit
        // A generated employee may belong to a retired department or job title.
        for (QComboBox *pick : {panel->departmentList(), panel->jobTitleList()})
            if (pick->currentIndex() < 0) pick->setCurrentIndex(0);
        panel->field(QString::fromLatin1(field))->setText(text);
        return shell.untilPainted([&] { panel->saveButton()->click(); });   // Save
    };
    struct Save {
        const char *step, *field;
        QList<Query> lists;   // read again after the save
    };
    const Save saves[] = {
        {"save one employee (no list changed)", "Email", {}},
        {"save a renamed employee (the list read again)", "FirstName", {{employees::EmployeeStore::employeeListSql(), {}}}},
    };
    // The saves' writes are run again on a copy of the file as it is now.
    benchdata::FloorCopy floorCopy(data.path());
    if (!floorCopy.ok()) return 1;
    int n = 0;
    for (const Save &s : saves) {
        QVector<double> times, floors;
        const QString original = panel->field(QString::fromLatin1(s.field))->text();
        for (int round = 0; round < rounds; ++round) {
            times << edit(s.field, original + QString::number(++n));
            // The writes as the program ran them, with the values it bound,
            // committed; then what it read again.
            const QList<Query> writes = shell.writesRun(), reads = s.lists + QList<Query>{{record.sql, {id}}};
            ok &= !writes.isEmpty() && benchdata::floorIsRun(s.step, reads, shell.statementsRun());
            floors << benchdata::msOf([&] {
                benchdata::writeBare(floorCopy.database(), writes);
                runBare(bare, reads);
            });
        }
        ok &= benchdata::meets(s.step, benchdata::median(times), benchdata::median(floors), 2.0, 20);
    }
    if (!shell.seam().boxes.isEmpty()) {
        std::fprintf(stderr, "boxes shown: %s\n", qPrintable(shell.seam().prompts().join(QStringLiteral(" | "))));
        ok = false;
    }
    std::printf("%s\n", ok ? "every target met" : "a target was missed");
    return ok ? 0 : 1;
}
