// Times the training screens as a user meets them, on a generated database
// (5,000 employees, 300 procedures, 100,000 training records by default),
// through the real main window: Module > Training until the employee tree has
// painted, one training record saved from the record frame, and a group of
// 500 saved. Each is set beside the same statements run alone through a bare
// QSqlQuery, writes committed. Targets:
//   open        < 3x the employee-list query + 50 ms, and < 300 ms
//   record save < 50 ms
//   group save  < 1.3x its statements, or < 50 ms
// A missed target prints the step with both figures and fails the run.
//   bench_training [employees] [trainings] [group size]
#include "common/dates.h"
#include "panels/coach/training/emptrain.h"
#include "panels/coach/training/grouptrain.h"
#include "panels/coach/training/training.h"
#include "platform/dialogs.h"
#include "platform/maskededit.h"
#include "shell/allpanes.h"
#include "shell/canvas.h"
#include "shell/desktop.h"
#include "shell/startup.h"
#include "tests/support/benchrun.h"
#include "tests/support/clicks.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/shellbench.h"
#include "tests/support/startas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

namespace {

using benchdata::runBare;

// Notes the first paint of the employee tree after arm().
class PaintWatch : public QObject {
public:
    // Clears the flag so that only a paint after this call counts. It must run before each round's
    // menu trigger, or the flag left true from the previous round would end spinUntil at once.
    void arm() { painted = false; }
    // Read through a reference by spinUntil, so the wait loop sees the value the filter sets while
    // events are being processed.
    bool painted = false;

protected:
    // Installed on the whole application, so it sees every widget's events. A Paint counts only
    // when the painted object's parent is named TreeView1 and has an EmpTrain among its ancestors,
    // which leaves out any other tree with that name. It returns false, so the paint itself goes
    // ahead.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->parent()
            && watched->parent()->objectName() == QLatin1String("TreeView1")) {
            // Walks from the parent up through every ancestor and sets the flag when any of them
            // casts to EmpTrain.
            for (QObject *o = watched->parent(); o; o = o->parent())
                if (qobject_cast<coach::EmpTrain *>(o)) painted = true;
        }
        return false;
    }
};

// Processes events in slices of at most 5 ms until the flag turns true or 10 seconds pass. The
// caller checks the flag afterwards to tell a timeout from a paint.
void spinUntil(const bool &flag)
{
    QElapsedTimer t;
    t.start();
    while (!flag && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Prints one result row and passes when the measured time is at or under the target. The ratio is
// printed as 0 when the floor is not positive, so no division by zero happens. For example, a
// panel time of 120 ms against a floor of 40 ms prints 3.00x.
bool line(const char *step, double panel, double floor, double target, const char *targetText)
{
    const bool ok = panel <= target;
    std::printf("%-28s %8.1f ms   statements alone %8.1f ms   ratio %5.2fx   target %s (%.1f ms)  %s\n", step, panel,
                floor, floor > 0 ? panel / floor : 0.0, targetText, target, ok ? "ok" : "MISSED");
    return ok;
}

// Fills each employee in tree order and returns the first child whose UserRole data starts with an
// underscore. It returns nullptr only after every employee has been filled and none has such a
// child. fillEmployee is called before the children are read, so an employee not yet filled is
// searched too.
QTreeWidgetItem *firstRecordNode(coach::EmpTrain *emp)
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

// Runs the three timed steps in order. Each later step uses the training panel that the first step
// opened and left on the canvas.
int main(int argc, char **argv)
{
    // Uses the offscreen platform unless the caller chose one, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchdata::Params params;
    // Arguments go through QString::toInt, so text that is not a number becomes 0.
    if (argc > 1) params.employees = QString::fromLocal8Bit(argv[1]).toInt();
    if (argc > 2) params.trainings = QString::fromLocal8Bit(argv[2]).toInt();
    const int groupSize = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 500;
    // Five rounds unless BENCH_ROUNDS is set. Each step reports the median of its rounds.
    const int kRounds = qEnvironmentVariableIsSet("BENCH_ROUNDS") ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 5;

    benchdata::BenchDatabase data(params);
    // Stops with exit code 1 when the generated database could not be built.
    if (!data.ok()) return 1;
    // A second handle on the same database file. It runs the statements alone, outside the panels,
    // to give the floor figures.
    const QSqlDatabase bare = data.connection()->database();

    // The folder the program runs from, its settings pointing at the file.
    const QString appDir = QFileInfo(data.path()).absolutePath();
    {
        // The settings file goes beside the database. Its Database and Reports locations both
        // point at that folder, and the current directory is moved there before startup runs.
        QFile ini(appDir + QStringLiteral("/Velmora.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        ini.write(QStringLiteral("[Location Set]\nDB=1\nRep=1\n[Database]\nLocation=%1\n[Reports]\nLocation=%2/\n")
                      .arg(data.path(), appDir)
                      .toUtf8());
    }
    QDir::setCurrent(appDir);
    shell::registerAllPanes();
    // The seam answers the login prompt as dbo with the generated password. Without it, Startup
    // would wait on the dialog.
    testing_support::ScriptedSeam seam;
    testing_support::answerLogin(seam, QStringLiteral("dbo"), params.dboPassword);
    auto desktop = std::make_unique<shell::Desktop>();
    shell::Startup(*desktop, testing_support::startedIn(appDir)).run();
    // On a failed logon, every prompt the seam recorded is printed so the refusing message can be
    // seen.
    if (!desktop->state().LoggedOn) {
        std::fprintf(stderr, "could not log on: %s\n", qPrintable(seam.prompts().join(QStringLiteral(" | "))));
        return 1;
    }
    // A fixed window size keeps the painted area the same from run to run.
    desktop->resize(1280, 900);
    desktop->show();
    QCoreApplication::processEvents();
    PaintWatch watch;
    app.installEventFilter(&watch);
    bool allOk = true;

    // --- Module > Training until the tree has painted -----------------------
    QVector<double> opens, floors, lists;
    coach::Training *training = nullptr;
    // Each round triggers the Training action again and stops the clock at the first paint of the
    // employee tree, so the figure covers loading, layout and painting.
    for (int i = 0; i < kRounds; ++i) {
        watch.arm();
        QElapsedTimer t;
        t.start();
        desktop->action(QStringLiteral("mTraining"))->trigger();
        spinUntil(watch.painted);
        opens << t.nsecsElapsed() / 1e6;
        // Fails the run when the canvas holds something other than the training panel, or when 10
        // seconds passed with no paint.
        training = qobject_cast<coach::Training *>(desktop->canvas()->container());
        if (!training || !watch.painted) {
            std::fprintf(stderr, "the training tree did not paint: %s\n",
                         qPrintable(seam.prompts().join(QStringLiteral(" | "))));
            return 1;
        }
        // The statements of the open: the employees, then the first one's records.
        const QString first = training->empTrain()->employeeId();
        // The floor is the employee list plus the first employee's records run through the bare
        // handle. The list alone is also timed, to set the relative target.
        floors << benchdata::msOf([&] {
            runBare(bare, coach::EmpTrain::employeeQuery(false));
            runBare(bare, coach::EmpTrain::recordQuery(), {first});
        });
        lists << benchdata::msOf([&] { runBare(bare, coach::EmpTrain::employeeQuery(false)); });
    }
    // The panel left from the last round supplies the tree for the record and group steps.
    coach::EmpTrain *emp = training->empTrain();
    std::printf("tree: %d employees listed, %d runs each\n", emp->tree()->topLevelItemCount(), kRounds);
    const double open = benchdata::median(opens), openFloor = benchdata::median(floors),
                 list = benchdata::median(lists);
    // The same median is checked twice, against a relative target and an absolute one. For
    // example, a 40 ms employee list gives a relative target of 3×40+50 = 170 ms.
    allOk &= line("Training open + paint", open, openFloor, 3 * list + 50, "3x employee list + 50 ms");
    allOk &= line("  (absolute)", open, openFloor, 300, "< 300 ms");

    // --- one record: Edit, a comment, Save ---------------------------------
    QTreeWidgetItem *record = firstRecordNode(emp);
    if (!record) {
        std::fprintf(stderr, "no training record in the tree\n");
        return 1;
    }
    QVector<double> saves, saveFloors;
    for (int i = 0; i < kRounds; ++i) {
        emp->tree()->setCurrentItem(record);
        // The answers are queued before the clicks. The first Yes is used by the Edit confirmation
        // and the second by the save confirmation.
        seam.clear();
        seam.answer(platform::vbYes);   // "You're about to edit, are you sure?"
        emp->editButton()->click();
        emp->infoComment()->setPlainText(QStringLiteral("Bench comment %1").arg(i));
        seam.answer(platform::vbYes);   // "You are about to save changes..."
        // The ids are taken before the timed click, so the floor statements touch the same record
        // and trainer that the panel saved.
        const QString detail = emp->detailId(), employee = emp->employeeId(), procedure = emp->procedureId(),
                      trainer = emp->trainerId();
        QElapsedTimer t;
        t.start();
        emp->infoSave()->click();
        // One pass of the event loop, so work the save posted for later is included in the time.
        QCoreApplication::processEvents();
        saves << t.nsecsElapsed() / 1e6;
        // Only none or exactly the two confirmations are accepted. Any other number of boxes means
        // the save was refused or asked something else, so the run stops.
        if (!seam.boxes.isEmpty() && seam.boxes.size() != 2) {
            std::fprintf(stderr, "unexpected boxes: %s\n", qPrintable(seam.prompts().join(QStringLiteral(" | "))));
            return 1;
        }
        record = emp->tree()->currentItem();
        // The same statements: the update committed, the employee's records
        // and the saved record read again with its type and trainer.
        saveFloors << benchdata::msOf([&] {
            QSqlDatabase db = bare;
            db.transaction();
            QSqlQuery u(db);
            // CertifiedDate and Certified are assigned their own values, so the statement names
            // those columns but changes only Comment.
            u.prepare(QStringLiteral("UPDATE tblTrainingDetail SET Comment = ?, CertifiedDate = CertifiedDate, "
                                     "Certified = Certified WHERE TrainingDetailID = ?"));
            u.addBindValue(QStringLiteral("Bench floor %1").arg(i));
            u.addBindValue(detail.toLongLong());
            u.exec();
            db.commit();
            runBare(bare, coach::EmpTrain::recordQuery(), {employee});
            runBare(bare,
                    QStringLiteral("SELECT d.TrainingDetailID, d.ProcedureID, d.TrainerID, d.CertifiedDate, "
                                   "d.Certified, p.ProcedureType, p.Renewal, d.Comment, d.RenewalDate "
                                   "FROM tblTrainingDetail d INNER JOIN tblProcedure p ON d.ProcedureID = "
                                   "p.ProcedureID WHERE d.EmployeeID = ? AND d.TrainingDetailID = ?"),
                    {employee, detail});
            runBare(bare,
                    QStringLiteral("SELECT CodeDesc FROM tblCodeDscr WHERE CodeName = 'ProcedureType' AND "
                                   "CodeValue = (SELECT ProcedureType FROM tblProcedure WHERE ProcedureID = ?)"),
                    {procedure});
            runBare(bare, QStringLiteral("SELECT LastName FROM tblTrainersExternal WHERE TrainerID = ?"), {trainer});
        });
    }
    // The record save has only an absolute target. Its floor is printed for comparison and does
    // not decide the result.
    allOk &= line("training record save", benchdata::median(saves), benchdata::median(saveFloors), 50, "< 50 ms");

    // --- a group of 500 ------------------------------------------------------
    training->trainByTab()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    coach::GroupTrain *group = training->groupTrain();
    int chosen = -1;
    // Scans the procedures until one has at least one trainer and at least groupSize employees.
    // The seam is cleared before each row change, since choosing a procedure may raise boxes.
    for (int r = 0; r < group->procedureList()->count() && chosen < 0; ++r) {
        seam.clear();
        group->procedureList()->setCurrentRow(r);
        if (group->trainer()->count() > 0 && group->employeeList()->count() >= groupSize) chosen = r;
    }
    if (chosen < 0) {
        std::fprintf(stderr, "no procedure with a trainer and %d employees\n", groupSize);
        return 1;
    }
    // Taken once. Every round selects the same row, so the floor inserts use this procedure.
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
        // dateLeft is called after the text is set, so its handling of the typed date runs before
        // employees are moved.
        group->dateQualified()->setText(QStringLiteral("03/15/2024"));
        group->dateLeft();
        // The first employees picked as a person does: a click on the first,
        // a Shift click on the last, then ">".
        QVariantList ids;
        // The keys of the first groupSize rows are read before they move. The floor inserts one
        // row for each of them.
        for (int r = 0; r < groupSize; ++r) ids << keyed::keyAt(group->employeeList(), r);
        testing_support::clickRow(group->employeeList(), 0);
        testing_support::clickRow(group->employeeList(), groupSize - 1, Qt::ShiftModifier);
        QTest::mouseClick(group->addEmployee(), Qt::LeftButton);
        // The grid must hold exactly groupSize rows; otherwise the shift selection did not cover
        // the expected range.
        if (group->grid()->rowCount() != groupSize) {
            std::fprintf(stderr, "%d of %d employees moved in\n", group->grid()->rowCount(), groupSize);
            return 1;
        }
        // The group is on screen before the user presses Save.
        QCoreApplication::processEvents();
        seam.clear();
        QElapsedTimer t;
        t.start();
        group->saveButton()->click();
        QCoreApplication::processEvents();
        groupSaves << t.nsecsElapsed() / 1e6;
        // Counts the rows that carry the highest GroupId, which must be the group just saved. An
        // empty result counts as 0.
        QSqlQuery count(bare);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM tblTrainingDetail WHERE GroupId = "
                                  "(SELECT MAX(GroupId) FROM tblTrainingDetail)"));
        written = count.next() ? count.value(0).toInt() : 0;
        count.finish();
        // A short write or any box ends the group rounds early and fails the run. The printed run
        // count then comes from groupSaves.size().
        if (written != groupSize || !seam.boxes.isEmpty()) {
            std::fprintf(stderr, "group save wrote %d of %d: %s\n", written, groupSize,
                         qPrintable(seam.prompts().join(QStringLiteral(" | "))));
            allOk = false;
            break;
        }
        // The same statements, committed: the group number, one insert per
        // employee, and the procedure list filled again for the next group.
        groupFloors << benchdata::msOf([&] {
            QSqlDatabase db = bare;
            db.transaction();
            QSqlQuery max(db);
            max.exec(QStringLiteral("SELECT MAX(GroupId) FROM tblTrainingDetail"));
            // The next group number is MAX+1. MAX over no rows is null and toInt gives 0, so the
            // first group is 1. For example, a stored maximum of 7 gives 8.
            const int number = max.next() ? max.value(0).toInt() + 1 : 1;
            max.finish();
            // One prepared insert per employee, all inside one transaction that is committed once.
            for (const QVariant &id : ids) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("INSERT INTO tblTrainingDetail (ProcedureID, EmployeeID, TrainerID, "
                                         "CertifiedDate, Certified, Comment, Selected, Printed, IssuingAuthority, "
                                         "GroupId, RenewalDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
                // Values bound in the order of the column list, with the group number last but
                // one.
                for (const QVariant &v : QVariantList{procedureId, id, QStringLiteral("T"), QStringLiteral("2024-03-15"),
                                                      1, QString(), 0, 0, QVariant(), number,
                                                      QStringLiteral("2025-03-15")})
                    q.addBindValue(v);
                q.exec();
            }
            db.commit();
            // The procedure list is read again, as the panel refills it for the next group.
            runBare(bare, QStringLiteral("SELECT ProcedureID, ProcedureTitle FROM tblProcedure WHERE Inactive = ? "
                                         "ORDER BY ProcedureTitle"),
                    {0});
        });
    }
    const double groupSave = benchdata::median(groupSaves), groupFloor = benchdata::median(groupFloors);
    std::printf("group: %d records written, %d runs each\n", written, int(groupSaves.size()));
    // The target is the larger of 1.3× the floor and 50 ms. For example, a 30 ms floor gives 50 ms
    // and a 100 ms floor gives 130 ms.
    allOk &= line("group save", groupSave, groupFloor, std::max(1.3 * groupFloor, 50.0), "1.3x or < 50 ms");

    // Destroys the main window while every other local (the seam, the event filter and the
    // database) still exists.
    desktop.reset();
    return allOk ? 0 : 1;
}
