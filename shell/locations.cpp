/*
 * Carries out the menu commands that read or write locations in the shell's INI file, and builds
 * the message texts they show. Each command reads ShellState through the Desktop it was built
 * with. For the database location it drives the Desktop's own disconnect and connect commands, so
 * the live connection follows what the INI file holds. File dialogs run inside a KeepCurrentFolder
 * scope, so the folder that was current before the dialog is current again once the scope ends.
 * The static text builders keep no state and need no instance.
 */
#include "shell/locations.h"

#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "shell/canvas.h"
#include "shell/desktop.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

namespace {
// The current folder as it was, put back whatever the dialog did to it.
class KeepCurrentFolder {
public:
    // Captures the current folder on construction and restores it on destruction, so the guard
    // must outlive the dialog call it protects.
    KeepCurrentFolder() : saved_(QDir::currentPath()) {}
    ~KeepCurrentFolder() { QDir::setCurrent(saved_); }
private:
    QString saved_;
};
} // namespace

QString LocationCommands::folderOf(const QString &fileName)
{
    // Only forward slashes count. For "/data/app/Demo.mde" the last slash is at index 9, so
    // left(10) gives "/data/app/". A name without a slash, or the empty name from a cancelled
    // dialog, gives "".
    const int slash = fileName.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : fileName.left(slash + 1);
}

QString LocationCommands::connectedReminder(const QString &fileName)
{
    return QStringLiteral("Connected to ") + fileName + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Reminder:  Modify the ODBC setup before generating reports.")
        + QStringLiteral("\r\n") + QStringLiteral("See Help -- Database Setup/ODBC modification procedure");
}

QString LocationCommands::notKeptText(const QString &chosen, const QString &why, const QString &kept)
{
    return QStringLiteral("The database location ") + chosen
        + QStringLiteral(" could not be kept: ") + why + QStringLiteral("\r\n\r\n")
        + (kept.isEmpty() ? QStringLiteral("No database location is kept.")
                          : QStringLiteral("The location kept is still ") + kept + QLatin1Char('.'));
}

QString LocationCommands::noViewerText()
{
    return QStringLiteral("Unable to show the Help File: no program to show it is installed "
                          "(install xdg-utils).");
}

QString LocationCommands::viewerFailedText(const QString &helpFile)
{
    return QStringLiteral("Unable to show the Help File: its viewer could not open ") + helpFile
        + QLatin1Char('.');
}

void LocationCommands::changeDatabaseLocation()
{
    ShellState &st = desktop_.state();
    desktop_.canvas()->showPicture(true);
    const QString ini = st.iniFile();
    // Read before the dialog so it can be compared with the choice, and written back if the new
    // database proves too new.
    const QString previous = platform::ReadIniValue(QStringLiteral("Database"),
                                                    QStringLiteral("Location"), ini);
    QString fileName;
    {
        KeepCurrentFolder keep;
        platform::FileDialogRequest req;
        req.title = QStringLiteral("Database Location");
        req.initialDir = st.AppDir;
        req.fileName = QStringLiteral("Demo.mde");
        req.filter = QStringLiteral("Velmora Database |*.mde");
        // A cancelled dialog gives "", which is no change of location.
        fileName = platform::seam().openFile(req);
    }
    // Picking the file already kept counts as no choice, so there is no INI write and no
    // disconnect.
    const bool chosen = !fileName.isEmpty() && fileName != previous;
    QString why;
    // Short-circuit: the write is tried only for a real new choice, and why receives its failure
    // reason.
    const bool changed = chosen
        && platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"), fileName, ini, &why);
    if (chosen && !changed) {
        // The connection follows the INI file: the location kept is opened
        // again, and named as the file open, never the one chosen.
        platform::msgBox(notKeptText(fileName, why, previous), platform::vbExclamation,
                         QStringLiteral("Change Database Location"));
    }

    // With nothing written, the kept location is simply opened again through connectCommand,
    // without a disconnect first.
    if (!changed) {
        desktop_.connectCommand();
        return;
    }
    // Disconnect and then connect, so the connection is rebuilt from the location just written to
    // the INI file.
    desktop_.disconnectCommand();
    desktop_.connectCommand();
    // connectCommand's version check sets DatabaseTooNew, so it must be read after the reconnect.
    if (st.DatabaseTooNew) {
        // Put the old location back, or the next start would end the same way.
        platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"), previous, ini);
        desktop_.exitCommand();
    }
    // The file really open: the status bar names the same.
    if (st.LoggedOn)
        platform::msgBox(connectedReminder(st.ConnectedDbPath), platform::vbExclamation,
                         QStringLiteral("Change Database Location"));
}

void LocationCommands::changeReportsLocation()
{
    ShellState &st = desktop_.state();
    desktop_.canvas()->showPicture(true);
    // The guard lives to the end of the method, so the folder is restored after the INI write as
    // well as after the dialog.
    KeepCurrentFolder keep;
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Report File Location- Select any report at the Report Location");
    req.fileName = QString();
    req.filter = QStringLiteral("*.rpt");
    req.initialDir = st.AppDir;
    const QString folder = folderOf(platform::seam().openFile(req));
    // A cancelled dialog gives an empty folder, which leaves the kept Reports location untouched.
    if (!folder.isEmpty())
        platform::WriteIniValue(QStringLiteral("Reports"), QStringLiteral("Location"), folder,
                                st.iniFile());
}

void LocationCommands::helpContents()
{
    const QString help = platform::ReadIniValue(QStringLiteral("HelpFile"), QStringLiteral("Location"),
                                                desktop_.state().iniFile());
    // Each cause its own text: only the first is mended by the help setting.
    QString cause;
    // The checks run in order: missing setting or file, then no viewer at all, then a viewer that
    // fails. The first failing check picks the text, and the later ones are not tried.
    if (help.isEmpty() || !QFileInfo::exists(help))
        cause = QStringLiteral("Unable to find Help File");
    else if (!platform::seam().hasDocumentViewer())
        cause = noViewerText();
    else if (!platform::seam().openDocument(help))
        cause = viewerFailedText(help);
    // cause stays empty only when the document opened, so success shows nothing.
    if (!cause.isEmpty())
        platform::msgBox(cause, platform::vbExclamation, QStringLiteral("Help"));
}

} // namespace shell
