/*
 * Opens the database named in the INI file, logs the user on through LoginDialog and checks the
 * file's schema version, all on the Desktop's shared ShellState. connectCommand calls ConnectToDB,
 * shows the login form when nobody is logged on, then runs versionCheck. A version judged too new
 * sets DatabaseTooNew, and refuseNewerDatabase drops the connection again. readVersion reads
 * tblVersion and lets judgeVersion decide what to say, and report shows that message. testLogin
 * logs the dbo user on by password alone and repeats the version check.
 */
#include "shell/session.h"

#include "data/schema.h"
#include "kit/shared.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/pointer.h"
#include "shell/canvas.h"
#include "shell/desktop.h"
#include "shell/login.h"
#include "shell/versioncheck.h"

#include <QStringList>

namespace shell {

bool Session::ConnectToDB()
{
    ShellState &st = desktop_.state();
    desktop_.setStatusText(QStringLiteral("- Connecting to Database......"));
    platform::BusyPointer busy;

    // A previous connection object is let go, not closed: containers may hold it.
    st.DbConnection.reset();
    // The module's copy is cleared too, so neither holder keeps the old connection during the
    // attempt.
    desktop_.module().setConnection(nullptr);

    const QString path = platform::ReadIniValue(QStringLiteral("Database"), QStringLiteral("Location"),
                                                st.iniFile());
    // An empty location returns false before any open is attempted.
    if (path.isEmpty()) {
        desktop_.module().ShowMessage(
            QStringLiteral("You will need to set the Database location before Logging in."),
            QString(), platform::vbInformation);
        return false;
    }

    db::ErrorList errors;
    db::ConnectionPtr conn = db::Connection::open(path, &errors);
    bool result = false;
    if (!conn) {
        // The errors gathered by open become the message text.
        desktop_.module().ShowMessage(db::ConnectFailureText(errors), QString(), platform::vbOKOnly);
        desktop_.setStatusText(QStringLiteral("Not Logged On"));
    } else {
        st.DbConnection = conn;
        desktop_.module().setConnection(conn);
        desktop_.setStatusText(QStringLiteral("Logged On to ") + path);
        // Records the path actually opened, which LocationCommands names after a reconnect.
        st.ConnectedDbPath = path;
        result = true;
        // A file made before an index was added gets it now: reports and
        // lists rely on them.
        schema::ensureIndexes(conn);
        // Said once here rather than by every save failing later.
        if (conn->isReadOnly())
            desktop_.module().ShowMessage(QStringLiteral("The selected Database is read-only: changes cannot be "
                                                         "saved. Ask for write access to the file and its folder, "
                                                         "or pick another database from the Database Location "
                                                         "menu option."),
                                          QString(), platform::vbExclamation);
    }
    platform::doEvents();
    return result;
}

void Session::connectCommand()
{
    ShellState &st = desktop_.state();
    desktop_.canvas()->showPicture(true);
    // The login form is shown only for a new connection while nobody is logged on; a failed
    // connection skips both branches.
    if (ConnectToDB()) {
        if (st.LoggedOn) {
            desktop_.showConnected();
        } else {
            desktop_.showDisconnected();
            LoginDialog login(desktop_);
            platform::seam().execDialog(login);
        }
    }
    // Reset on every call so a previous refusal does not carry over. Only versionCheck, run only
    // when logged on, can set it again.
    st.DatabaseTooNew = false;
    if (st.LoggedOn)
        versionCheck();
    if (st.DatabaseTooNew)
        refuseNewerDatabase();
}

// Releases the connection held by ShellState and the module, and shows the disconnected state;
// callers set DatabaseTooNew first.
void Session::refuseNewerDatabase()
{
    ShellState &st = desktop_.state();
    st.DbConnection.reset();
    desktop_.module().setConnection(nullptr);
    desktop_.showDisconnected();
}

struct VersionReading {
    QString message;       // "" when the version fits
    QString versionText;
    bool tooNew = false;
};

namespace {

VersionReading readVersion(kit::SharedModule &module, db::Connection &conn)
{
    VersionReading r;
    // A file without tblVersion gets upgradeAdvice() and tooNew stays false, so it is still let
    // in.
    if (!conn.hasTable(QStringLiteral("tblVersion"))) {
        r.message = upgradeAdvice();
        return r;
    }
    db::RecordsetPtr rs = module.OpenRecordset(QStringLiteral("SELECT VersionId From tblVersion"));
    // A table with no row is reported as unreadable, and is also not judged too new.
    if (!db::hasRow(rs)) {
        r.message = QStringLiteral("Cannot open Table - Version");
        return r;
    }
    r.versionText = db::TrimNull(rs->field(QStringLiteral("VersionId")));
    const VersionVerdict v = judgeVersion(r.versionText);
    r.message = v.message;
    r.tooNew = v.tooNew;
    return r;
}
} // namespace

void Session::versionCheck()
{
    ShellState &st = desktop_.state();
    // The local copy keeps the shared connection alive for the length of the check.
    db::ConnectionPtr conn = st.DbConnection;
    if (!conn)
        return;
    report(readVersion(desktop_.module(), *conn));
}

void Session::report(const VersionReading &r)
{
    ShellState &st = desktop_.state();
    // Only ever raises DatabaseTooNew; callers reset it before reading the version.
    if (r.tooNew)
        st.DatabaseTooNew = true;
    if (r.message.isEmpty())
        return;
    // The location shown is read again from the INI file.
    const QString path = platform::ReadIniValue(QStringLiteral("Database"), QStringLiteral("Location"),
                                                st.iniFile());
    platform::msgBox(r.message + QStringLiteral("\r\nDatabase:  ") + path
                         + QStringLiteral("\r\nVersion:  ") + r.versionText,
                     platform::vbInformation, QStringLiteral("Database Version"));
}

bool Session::testLogin(const QString &password)
{
    ShellState &st = desktop_.state();
    QString administrator;
    // Always checks the name dbo, and returns true once the password fits, even if the database is
    // then refused as too new.
    if (!checkCredentials(desktop_.module(), QStringLiteral("dbo"), password, &administrator))
        return false;
    st.CurrentUser = administrator;   // as stored: the rights are looked up by it
    st.TestEntry = true;
    // Old files are let in quietly here; a newer one is refused as at any start.
    st.DatabaseTooNew = false;
    // Needs an open DbConnection, because readVersion is called on it without the null check that
    // versionCheck makes.
    const VersionReading r = readVersion(desktop_.module(), *st.DbConnection);
    if (r.tooNew) {
        // Unlike versionCheck, this path reports only a too-new verdict; other messages, such as
        // the upgrade advice, are not shown.
        report(r);
        refuseNewerDatabase();
        return true;
    }
    desktop_.showConnected();
    return true;
}

} // namespace shell
