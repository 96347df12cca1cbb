#pragma once
// What the benchmarks of the panels share: the program's own main window
// started on the generated database, logged on and looked at for a moment, a
// module opened from its menu until the hosted panel has painted, and the
// statements of a step run alone through a bare QSqlQuery, to set beside it.
//
//   benchdata::BenchDatabase data;
//   benchdata::ShellBench shell(data);
//   if (!shell.ok()) return 1;
//   const double open = shell.openAnew("mEmployee");
//   const double alone = benchdata::msOf([&] { benchdata::runBare(shell.bare(), queries); });
//   ok &= benchdata::meets("Employee open", open, alone, 2.0, 0);
#include "benchrun.h"
#include "tests/support/scriptedseam.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <memory>

namespace shell { class Desktop; }

namespace benchdata {

// Prints the step, its time, its statements alone and the ratio; the target
// is met under factor times the statements, or under `under` ms (0: no such
// bound). A missed target is marked MISSED with both figures.
bool meets(const char *step, double ms, double alone, double factor, double under);

// Whether each statement of a step's floor is one the program ran in the
// step (texts compared as prepared, each run counted once); a floor
// statement the program did not run is printed, and makes the floor false.
bool floorIsRun(const char *step, const QList<Query> &floor, const QStringList &run);

// Whether no statement ran twice with the same values in a step; the first
// that did is printed.
bool eachOnce(const char *step, const QList<Query> &run);

// A step timed in a program of its own: its time and its statements alone.
struct Timed {
    double ms = -1, alone = -1;
};
// Runs this program with the arguments; each line it prints as
// "<step>\t<ms>\t<alone>" is added to the step's figures. False when it failed.
bool childSteps(const QStringList &args, QHash<QString, QVector<Timed>> *steps);
// Prints a step's line as childSteps reads it.
void printStep(const QString &step, double ms, double alone);
// The medians of a step's figures.
Timed medianOf(const QVector<Timed> &figures);

// Writes the program's settings beside the database, pointing at it; the
// folder, or "" when they could not be written.
QString writeSettings(const BenchDatabase &data);

// Lets the idle work after the log-on run, as a user reads the main window
// for a moment before choosing a module.
void idleFor(int ms);

class ShellBench {
public:
    // Registers the program's modules (registerModules, else every module as
    // the program registers them), writes the settings beside the database,
    // starts the main window from that folder and logs on as dbo, then lets
    // the idle work after the log-on run for a second, as a user reads the
    // main window before choosing a module; ok() tells whether that worked.
    explicit ShellBench(const BenchDatabase &data, const Params &params = Params(),
                        const std::function<void()> &registerModules = {});
    // The same on a database another run generated, opened where it is (a
    // benchmark's child process timing a first use).
    explicit ShellBench(const QString &existing);
    ~ShellBench();
    bool ok() const { return ok_; }
    shell::Desktop &desktop() { return *desktop_; }
    testing_support::ScriptedSeam &seam() { return seam_; }
    // The panel the main window hosts now.
    QObject *container() const;
    // A connection of the benchmark's own on the same file.
    QSqlDatabase bare() const { return bare_; }
    // Runs a menu command (its object name, "mEmployee").
    void choose(const char *action);
    // The module opened anew: another module chosen first (`from`), then the
    // module's menu command, timed until the hosted panel has painted.
    double openAnew(const char *action, const char *from = "mCompany");
    // Milliseconds from the start of the work until the hosted panel has
    // painted after the last statement the work ran (the events it left run
    // as well): a button's own repaint as it is clicked does not end it.
    double untilPainted(const std::function<void()> &work);
    // The texts of the statements the program ran on its connection during
    // the last untilPainted, in order.
    QStringList statementsRun() const;
    // The same with the values bound to each.
    QList<Query> statementsWithValues() const { return run_; }
    // The inserts, updates and deletes among them, with the values bound to
    // each: to run again as the floor of a save.
    QList<Query> writesRun() const;

private:
    class PaintWatch;
    testing_support::ScriptedSeam seam_;
    void start(const BenchDatabase &data, const Params &params, const std::function<void()> &registerModules);

    std::unique_ptr<BenchDatabase> own_;   // the database opened where it is
    std::unique_ptr<PaintWatch> watch_;
    std::unique_ptr<shell::Desktop> desktop_;
    QSqlDatabase bare_;
    QList<Query> run_;
    bool ok_ = false;
};

} // namespace benchdata
