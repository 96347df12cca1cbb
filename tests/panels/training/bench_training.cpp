// Times the training screens as a user meets them, on a generated database
// (5,000 employees, 300 procedures, 100,000 training records by default),
// through the real main window: Module > Training until the employee tree
// has painted, first in a new program (after the main window idled a second
// past the log-on) and again in one program; one training record saved from
// the record frame; a group saved. Each is set beside statements run alone
// through a bare QSqlQuery, writes committed, checked to be statements the
// program itself ran in the step. Targets, each met in this run or it fails:
//   open        < 3x the bare employee list + 50 ms (the tree's own statement,
//               with its expand marks, is part of the time, not the floor)
//   record save < 50 ms
//   group save  < 1.3x its statements, or < 50 ms
//   bench_training [employees] [trainings] [group size]
//   bench_training --first <file>    one first open in a new program
#include "data/dates.h"
#include "data/storedreadings.h"
#include "kit/keyedlist.h"
#include "panels/training/emptrain.h"
#include "panels/training/grouptrain.h"
#include "panels/training/trainingrules.h"
#include "panels/training/training.h"
#include "platform/dialogs.h"
#include "platform/maskededit.h"
#include "tests/support/clicks.h"
#include "tests/support/shellbench.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

using benchdata::Query;
using benchdata::runBare;
using benchdata::ShellBench;
using benchdata::Timed;

// The employees the tree lists, by name, without its expand marks.
Query employeeList()
{
    return {QStringLiteral("SELECT e.EmployeeID, e.LastName, e.FirstName, e.MiddleName, e.Inactive "
                           "FROM tblEmployeePublic e WHERE e.Inactive = 0 "
                           "ORDER BY e.LastName, e.FirstName, e.MiddleName, e.EmployeeID"),
            {}};
}

bool line(const char *step, double ms, double floor, double target, const char *targetText)
{
    const bool ok = ms <= target;
    std::printf("%-28s %8.1f ms   statements alone %8.1f ms   ratio %5.2fx   target %s (%.1f ms)  %s\n", step, ms,
                floor, floor > 0 ? ms / floor : 0.0, targetText, target, ok ? "ok" : "MISSED");
    return ok;
}

// Opens Training from the menu until it has painted, the tree's statement
// checked to be the one the program ran; -1 when it did not open.
double openTraining(ShellBench &shell)
{
    const double ms = shell.untilPainted([&] { shell.choose("mTraining"); });
    auto *training = qobject_cast<training::Training *>(shell.container());
    if (!training || training->empTrain()->tree()->topLevelItemCount() == 0) {
        std::fprintf(stderr, "the training tree did not show: %s\n",
                     qPrintable(shell.seam().prompts().join(QStringLiteral(" | "))));
        return -1;
    }
    if (!benchdata::floorIsRun("Training open", {{training::EmpTrain::employeeQuery(false), {}}},
                               shell.statementsRun()))
        return -1;
    return ms;
}

// One first open of Training in this new program.
int firstOpen(int argc, char **argv, const QString &file)
{
    QApplication app(argc, argv);
    ShellBench shell(file);
    if (!shell.ok()) return 1;
    const double ms = openTraining(shell);
    if (ms < 0) return 1;
    benchdata::printStep(QStringLiteral("Training first open"), ms,
                         benchdata::msOf([&] { runBare(shell.bare(), {employeeList()}); }));
    return 0;
}

QTreeWidgetItem *firstRecordNode(training::EmpTrain *emp)
{
    for (int i = 0; i < emp->tree()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *e = emp->tree()->topLevelItem(i);
        emp->fillEmployee(e);
        for (int c = 0; c < e->childCount(); ++c)
            if (e->child(c)->data(0, Qt::UserRole).toString().startsWith(QLatin1Char('_'))) return e->child(c);
    }
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--first") && argc > 2) return firstOpen(argc, argv, QString::fromLocal8Bit(argv[2]));
    QApplication app(argc, argv);
    benchdata::Params params;
    if (argc > 1) params.employees = mode.toInt();
    if (argc > 2) params.trainings = QString::fromLocal8Bit(argv[2]).toInt();
    const int groupSize = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 500;
    const int kRounds = qEnvironmentVariableIsSet("BENCH_ROUNDS") ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 5;

    benchdata::BenchDatabase data(params);
    if (!data.ok()) return 1;
    bool allOk = true;

    // --- Module > Training, first in new programs -------------------------
    QHash<QString, QVector<Timed>> firsts;
    for (int i = 0; i < kRounds; ++i)
        if (!benchdata::childSteps({QStringLiteral("--first"), data.path()}, &firsts)) return 1;
    const Timed first = benchdata::medianOf(firsts.value(QStringLiteral("Training first open")));
    allOk &= line("Training first open", first.ms, first.alone, 3 * first.alone + 50, "3x employee list + 50 ms");

    ShellBench shell(data);
    if (!shell.ok()) return 1;
    const QSqlDatabase bare = shell.bare();
    testing_support::ScriptedSeam &seam = shell.seam();

    // --- Module > Training again -------------------------------------------
    QVector<double> opens, lists;
    for (int i = 0; i < kRounds; ++i) {
        shell.choose("mCompany");
        QCoreApplication::processEvents();
        const double ms = openTraining(shell);
        if (ms < 0) return 1;
        opens << ms;
        lists << benchdata::msOf([&] { runBare(bare, {employeeList()}); });
    }
    auto *training = qobject_cast<training::Training *>(shell.container());
    training::EmpTrain *emp = training->empTrain();
    std::printf("tree: %d employees listed, %d runs each\n", emp->tree()->topLevelItemCount(), kRounds);
    const double open = benchdata::median(opens), list = benchdata::median(lists);
    allOk &= line("Training opened again", open, list, 3 * list + 50, "3x employee list + 50 ms");

    // --- one record: Edit, a comment, Save ---------------------------------
    QTreeWidgetItem *record = firstRecordNode(emp);
    if (!record) {
        std::fprintf(stderr, "no training record in the tree\n");
        return 1;
    }
    // The saves' writes are run again on a copy of the file as it is now,
    // in the order the program ran them.
    benchdata::FloorCopy floorCopy(data.path());
    if (!floorCopy.ok()) return 1;
    QVector<double> saves, saveFloors;
    for (int i = 0; i < kRounds; ++i) {
        emp->tree()->setCurrentItem(record);
        seam.clear();
        seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
        emp->editButton()->click();
        emp->infoComment()->setPlainText(QStringLiteral("Bench comment %1").arg(i));
        seam.answer(platform::vbYes);   // "You are about to save changes..."
        const QString detail = emp->detailId(), employee = emp->employeeId(), trainer = emp->trainerId();
        QCoreApplication::processEvents();
        saves << shell.untilPainted([&] { emp->infoSave()->click(); });
        if (!seam.boxes.isEmpty() && seam.boxes.size() != 2) {
            std::fprintf(stderr, "unexpected boxes: %s\n", qPrintable(seam.prompts().join(QStringLiteral(" | "))));
            return 1;
        }
        record = emp->tree()->currentItem();
        // The same statements: the update committed, the employee's records
        // and the saved record read again with its type and trainer.
        QSqlQuery stored(bare);
        stored.exec(QStringLiteral("SELECT p.ProcedureType FROM tblTrainingDetail d JOIN tblProcedure p "
                                   "ON p.ProcedureID = d.ProcedureID WHERE d.TrainingDetailID = %1")
                        .arg(detail.toLongLong()));
        const QString type = stored.next() ? stored.value(0).toString().trimmed() : QString();
        stored.finish();
        // The update as the program ran it, with the values it bound.
        const QList<Query> writes = shell.writesRun();
        const QList<Query> reads = {
            {training::EmpTrain::recordQuery(), {employee}},
            {QStringLiteral("SELECT d.TrainingDetailID, d.ProcedureID, d.TrainerID, d.CertifiedDate, d.Certified, "
                            "p.ProcedureType, p.Renewal, d.Comment, d.RenewalDate FROM tblTrainingDetail d "
                            "INNER JOIN tblProcedure p ON d.ProcedureID = p.ProcedureID WHERE d.EmployeeID = ? AND "
                            "d.TrainingDetailID = ?"),
             {employee, detail}},
            {QStringLiteral("SELECT CodeDesc FROM tblCodeDscr WHERE CodeName = 'ProcedureType' "
                            "AND trim(CodeValue) = trim(?) COLLATE NOCASE"),
             {type}},
            // The trainer's name where the procedure's type says to look.
            type == QLatin1String("O") || type == QLatin1String("V")
                ? Query{QStringLiteral("SELECT ProductName FROM tblTrainersOther WHERE TrainerID = ?"), {trainer}}
                : Query{QStringLiteral("SELECT ") + db::personNameSql()
                            + QStringLiteral(" AS Name FROM tblTrainersExternal WHERE TrainerID = ? UNION SELECT ")
                            + db::personNameSql()
                            + QStringLiteral(" AS Name FROM tblEmployeePublic WHERE EmployeeID = ? ORDER BY Name"),
                        {trainer, trainer}}};
        if (writes.size() != 1 || !benchdata::floorIsRun("training record save", reads, shell.statementsRun()))
            return 1;
        saveFloors << benchdata::msOf([&] {
            benchdata::writeBare(floorCopy.database(), writes);
            runBare(bare, reads);
        });
    }
    allOk &= line("training record save", benchdata::median(saves), benchdata::median(saveFloors), 50, "< 50 ms");

    // --- a group ---------------------------------------------------------------
    training->trainByTab()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    training::GroupTrain *group = training->groupTrain();
    if (!group) return 1;
    int chosen = -1;
    for (int r = 0; r < group->procedureList()->count() && chosen < 0; ++r) {
        seam.clear();
        group->procedureList()->setCurrentRow(r);
        if (group->trainer()->count() > 0 && group->employeeList()->count() >= groupSize) chosen = r;
    }
    if (chosen < 0) {
        std::fprintf(stderr, "no procedure with a trainer and %d employees\n", groupSize);
        return 1;
    }
    const QString procedureId = group->procedureId();
    QVector<double> groupSaves, groupFloors;
    int written = 0;
    for (int round = 0; round < kRounds; ++round) {
        // After a save the panel starts afresh: the same procedure is chosen again.
        if (round > 0) {
            seam.clear();
            group->procedureList()->setCurrentRow(chosen);
        }
        group->trainer()->setCurrentIndex(0);
        group->dateQualified()->setText(QStringLiteral("03/15/2024"));
        group->dateLeft();
        // The first employees picked as a person does: a click on the first,
        // a Shift click on the last, then ">".
        testing_support::clickRow(group->employeeList(), 0);
        testing_support::clickRow(group->employeeList(), groupSize - 1, Qt::ShiftModifier);
        QTest::mouseClick(group->addEmployee(), Qt::LeftButton);
        if (group->grid()->rowCount() != groupSize) {
            std::fprintf(stderr, "%d of %d employees moved in\n", group->grid()->rowCount(), groupSize);
            return 1;
        }
        // The group is on screen before the user presses Save.
        QCoreApplication::processEvents();
        seam.clear();
        groupSaves << shell.untilPainted([&] { group->saveButton()->click(); });
        QSqlQuery count(bare);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM tblTrainingDetail WHERE GroupId = "
                                  "(SELECT MAX(GroupId) FROM tblTrainingDetail)"));
        written = count.next() ? count.value(0).toInt() : 0;
        count.finish();
        if (written != groupSize || !seam.boxes.isEmpty()) {
            std::fprintf(stderr, "group save wrote %d of %d: %s\n", written, groupSize,
                         qPrintable(seam.prompts().join(QStringLiteral(" | "))));
            allOk = false;
            break;
        }
        // The same statements, committed: the group number, the inserts as
        // the program ran them with the values it bound, and the procedure
        // list filled again for the next group.
        const QList<Query> writes = shell.writesRun();
        const Query number{QStringLiteral("SELECT MAX(GroupId) FROM tblTrainingDetail WHERE GroupId < ''"), {}};
        const Query procedures{training::activeProcedureQuery().sql, {}};
        if (writes.size() != groupSize || !benchdata::floorIsRun("group save", {number, procedures}, shell.statementsRun()))
            return 1;
        groupFloors << benchdata::msOf([&] {
            benchdata::writeBare(floorCopy.database(), QList<Query>{number} + writes);
            runBare(bare, {procedures});
        });
    }
    const double groupSave = benchdata::median(groupSaves), groupFloor = benchdata::median(groupFloors);
    std::printf("group: %d records written, %d runs each\n", written, int(groupSaves.size()));
    allOk &= line("group save", groupSave, groupFloor, std::max(1.3 * groupFloor, 50.0), "1.3x or < 50 ms");
    std::printf("%s\n", allOk ? "every target met" : "a target was missed");
    return allOk ? 0 : 1;
}
