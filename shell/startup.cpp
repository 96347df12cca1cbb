/*
 * Runs the main window's start-up in a fixed order. The installer's upgrade mode comes first and
 * skips everything else. Otherwise the application folder is chosen and made current, the INI is
 * checked once and its first-start defaults are written, and the caption and background are shown.
 * Then the test log-in or the ordinary Connect command runs. StartupEnv carries the process's
 * arguments, folders and optional test password, so run reads nothing from the process itself. The
 * results land in the desktop's ShellState, where later steps and commands read them.
 */
#include "shell/startup.h"

#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "shell/appinfo.h"
#include "shell/canvas.h"
#include "shell/desktop.h"
#include "shell/session.h"
#include "shell/updatenotice.h"
#include "upgrade/dbupdate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace shell {

StartupEnv StartupEnv::fromProcess()
{
    StartupEnv env;
    QStringList args = QCoreApplication::arguments();
    // The first argument is the program itself; dropping it leaves only the real arguments, so a
    // lone "TEST" compares equal in run.
    if (!args.isEmpty())
        args.removeFirst();
    env.commandLine = args.join(QLatin1Char(' '));
    env.currentDir = QDir::currentPath();
    env.programDir = QCoreApplication::applicationDirPath();
    // When the variable is unset, testPassword stays nullopt, which turns the test log-in off; a
    // variable that is set to nothing still yields a password.
    if (qEnvironmentVariableIsSet("VELMORA_TEST_PASSWORD"))
        env.testPassword = qEnvironmentVariable("VELMORA_TEST_PASSWORD");
    return env;
}

QString Startup::chooseAppDir(const QString &currentDir, const QString &programDir)
{
    QString dir = currentDir;
    // Only one trailing slash is dropped before the INI path is built, e.g. "/opt/app/" becomes
    // "/opt/app".
    if (dir.endsWith(QLatin1Char('/')))
        dir.chop(1);
    if (QFileInfo::exists(platform::iniFilePath(dir)))
        return dir;
    QString own = programDir;
    // The size check keeps the root folder "/" whole instead of chopping it to nothing.
    if (own.endsWith(QLatin1Char('/')) && own.size() > 1)
        own.chop(1);
    return own;
}

bool Startup::isNumberZero(const QString &value)
{
    bool ok = false;
    // Surrounding blanks are ignored, so " 0 " and "0.0" count as zero; text that does not parse
    // as a number returns false, and then the default is not written.
    const double d = value.trimmed().toDouble(&ok);
    return ok && d == 0.0;
}

void Startup::run()
{
    ShellState &st = desktop_.state();
    st.CommandLine = env_.commandLine;

    // 1. The installer's upgrade mode.
    if (upgrade::isUpgradeCommandLine(env_.commandLine)) {
        upgradeMode_ = true;
        runUpgradeMode();
        return;
    }

    // 2. Application folder.
    st.AppDir = chooseAppDir(env_.currentDir, env_.programDir);
    QString current = env_.currentDir;
    if (current.endsWith(QLatin1Char('/')))
        current.chop(1);
    // The current folder changes only when the INI was not found there; the same single-slash trim
    // as chooseAppDir keeps "dir/" and "dir" from counting as different.
    if (st.AppDir != current)
        QDir::setCurrent(st.AppDir);

    // A settings file that cannot be read whole is said so once; it is then
    // read as empty and never written over.
    const QString iniProblem = platform::iniFileProblem(st.iniFile());
    if (!iniProblem.isEmpty())
        platform::msgBox(iniProblem + QStringLiteral(" Velmora goes on without its settings."), platform::vbExclamation);

    // 3, 4. First-start defaults.
    writeDefaults();

    // 5. Help file: Help > Contents reads the INI itself each time, so
    // nothing to keep here beyond what the INI holds.

    // 6. Caption.
    st.AppCaption = appinfo::caption();
    desktop_.setWindowTitle(st.AppCaption);

    // 7. Background.
    desktop_.show();
    desktop_.canvas()->showPicture(true);

    // 8. Test log-in, only with a password set up outside the program.
    if (env_.commandLine.toUpper() == QLatin1String("TEST") && env_.testPassword) {
        if (!desktop_.ConnectToDB()) {
            desktop_.showDisconnected();
            return;
        }
        // A failed testLogin falls through to the ordinary start below, so the login form still
        // gets its turn.
        if (desktop_.session().testLogin(*env_.testPassword)) {
            if (st.DatabaseTooNew)
                desktop_.exitCommand();
            return;
        }
        // The check failed: carry on as an ordinary start.
    }

    // 9. Ordinary start.
    desktop_.connectCommand();
    if (st.DatabaseTooNew)
        desktop_.exitCommand();
    if (!st.LoggedOn)
        desktop_.showDisconnected();
}

void Startup::runUpgradeMode()
{
    // The first eleven characters of the command line are dropped and the rest is the folder; the
    // marker name is appended directly, so the folder text must already end with its separator.
    const QString folder = env_.commandLine.mid(11);
    const QString marker = folder + QStringLiteral("upgrade.chk");
    // The marker is removed before the notice shows, so a second start with the same command line
    // ends the program instead.
    if (!folder.isEmpty() && QFileInfo::exists(marker)) {
        QFile::remove(marker);
        desktop_.hide();
        desktop_.showUpdateNotice();
        return;
    }
    // Without a folder or marker file, upgrade mode ends the program at once with code 0.
    platform::seam().endProgram(0);
}

void Startup::writeDefaults()
{
    const ShellState &st = desktop_.state();
    const QString ini = st.iniFile();
    const QString locSet = QStringLiteral("Location Set");
    // Each default is written once: after the location is written, its [Location Set] flag becomes
    // "1", so later starts leave a changed location alone.
    if (isNumberZero(platform::ReadIniValue(locSet, QStringLiteral("DB"), ini))) {
        platform::WriteIniValue(QStringLiteral("Database"), QStringLiteral("Location"),
                                st.AppDir + QStringLiteral("/Demo.mde"), ini);
        platform::WriteIniValue(locSet, QStringLiteral("DB"), QStringLiteral("1"), ini);
    }
    if (isNumberZero(platform::ReadIniValue(locSet, QStringLiteral("Rep"), ini))) {
        platform::WriteIniValue(QStringLiteral("Reports"), QStringLiteral("Location"),
                                st.AppDir + QStringLiteral("/Reports/"), ini);
        platform::WriteIniValue(locSet, QStringLiteral("Rep"), QStringLiteral("1"), ini);
    }
}

} // namespace shell
