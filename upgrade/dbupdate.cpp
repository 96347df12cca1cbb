/*
 * Drives the interactive upgrade: it asks for a database file through the platform file dialog,
 * checks that the file exists, runs Upgrader on it under a busy pointer, then writes the log to
 * the current folder and shows the outcome. Every way out goes through finish, so in the
 * installer's mode the callback runs after the last message box in each case.
 */
#include "upgrade/dbupdate.h"

#include "platform/dialogs.h"
#include "platform/pointer.h"
#include "upgrade/upgrader.h"

#include <QDir>
#include <QFileInfo>

namespace upgrade {

void dbUpdate(const QString &commandLine, const std::function<void()> &done)
{
    // Tested at each ending, as the installer's mode ends the program there.
    auto finish = [&] {
        // The callback runs only in the installer's mode; otherwise nothing is called here.
        if (isUpgradeCommandLine(commandLine) && done) done();
    };

    platform::FileDialogRequest request;
    request.title = QStringLiteral("Please select the database to update");
    request.initialDir = QDir::currentPath() + QStringLiteral("/database");
    request.filter = QStringLiteral("Velmora Database |*.mde");
    const QString path = platform::seam().openFile(request);

    if (path.isEmpty()) {
        platform::msgBox(QStringLiteral("Update Cancelled."));
        finish();
        return;
    }
    if (!QFileInfo(path).isFile()) {
        platform::msgBox(QStringLiteral("File does not exist."));
        finish();
        return;
    }

    UpgradeResult result;
    {
        // The pointer is restored when this block ends, before any message box appears.
        platform::BusyPointer busy;
        result = Upgrader().run(path);
    }
    if (!result.message.isEmpty()) platform::msgBox(result.message);

    const QString folder = QDir::currentPath();
    const QString logFile = folder + QLatin1Char('/') + Upgrader::logFileName();
    // A folder the user may not write to: say so, and never point at a log that is not there.
    const bool logged = Upgrader::writeLog(folder, result.logText);
    if (!logged) platform::msgBox(QStringLiteral("Unable to write the log file ") + logFile + QLatin1Char('.'));
    if (result.succeeded)
        platform::msgBox(QStringLiteral("Update Successful."));
    else if (logged)
        platform::msgBox(QStringLiteral("Erorr updating database, please see log file.") + logFile);
    else
        platform::msgBox(QStringLiteral("Erorr updating database."));
    finish();
}

} // namespace upgrade
