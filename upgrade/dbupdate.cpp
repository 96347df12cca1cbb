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
        platform::BusyPointer busy;
        result = Upgrader().run(path);
    }
    if (!result.message.isEmpty()) platform::msgBox(result.message);

    const QString folder = QDir::currentPath();
    Upgrader::writeLog(folder, result.logText);
    platform::msgBox(result.succeeded ? QStringLiteral("Update Successful.")
                                      : QStringLiteral("Erorr updating database, please see log file.") + folder +
                                            QLatin1Char('/') + Upgrader::logFileName());
    finish();
}

} // namespace upgrade
