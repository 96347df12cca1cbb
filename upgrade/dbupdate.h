#pragma once
// The database upgrade entry point, run by the shell's upgrade notice.
#include <QString>
#include <functional>

namespace upgrade {

// The installer's upgrade mode: the command line begins with "-upgradedb" (exact case).
inline bool isUpgradeCommandLine(const QString &commandLine)
{
    return commandLine.left(10) == QLatin1String("-upgradedb");
}

// Asks for a database file, backs it up to "<file>.bak" and brings it to
// schema 1.4.0, writing "dbUpdate.Log" in the current folder; ends with one
// message. When commandLine starts with "-upgradedb", `done` is called after
// that message (it ends the program).
void dbUpdate(const QString &commandLine, const std::function<void()> &done);

} // namespace upgrade
