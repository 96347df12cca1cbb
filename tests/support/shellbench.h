#pragma once
// What the benchmarks of the panels share: the program's own main window
// started on the generated database and logged on, a module opened from its
// menu until the hosted panel has painted, and the statements of a step run
// alone through a bare QSqlQuery, to set beside it.
//
//   benchdata::BenchDatabase data;
//   benchdata::ShellBench shell(data);
//   const double open = shell.untilPainted([&] { shell.choose("mEmployee"); });
//   const double alone = benchdata::msOf([&] { benchdata::runBare(shell.bare(), queries); });
//   ok &= benchdata::meets("Employee open", open, alone, 2.0, 0);
#include "benchrun.h"
#include "tests/support/scriptedseam.h"

#include <QSqlDatabase>
#include <functional>
#include <memory>

namespace shell { class Desktop; }

namespace benchdata {

// Prints the step, its time, its statements alone and the ratio; the target
// is met under factor times the statements, or under `under` ms (0: no such
// bound). A missed target is marked MISSED with both figures.
bool meets(const char *step, double ms, double alone, double factor, double under);

class ShellBench {
public:
    // Writes the settings beside the database, starts the main window from
    // that folder and logs on as dbo; ok() tells whether that worked.
    explicit ShellBench(const BenchDatabase &data, const Params &params = Params());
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
    // Milliseconds from the start of the work until the hosted panel has
    // painted after it (the events it left run as well).
    double untilPainted(const std::function<void()> &work);

private:
    class PaintWatch;
    testing_support::ScriptedSeam seam_;
    std::unique_ptr<PaintWatch> watch_;
    std::unique_ptr<shell::Desktop> desktop_;
    QSqlDatabase bare_;
    bool ok_ = false;
};

} // namespace benchdata
