#include "shell/session.h"

#include "common/shared.h"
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
    desktop_.module().setConnection(nullptr);

    const QString path = platform::ReadIniValue(QStringLiteral("Database"), QStringLiteral("Location"),
                                                st.iniFile());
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
        desktop_.module().ShowMessage(db::ConnectFailureText(errors), QString(), platform::vbOKOnly);
        desktop_.setStatusText(QStringLiteral("Not Logged On"));
    } else {
        st.DbConnection = conn;
        desktop_.module().setConnection(conn);
        desktop_.setStatusText(QStringLiteral("Logged On to ") + path);
        st.ConnectedDbPath = path;
        result = true;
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
    if (ConnectToDB()) {
        if (st.LoggedOn) {
            desktop_.showConnected();
        } else {
            desktop_.showDisconnected();
            LoginDialog login(desktop_);
            platform::seam().execDialog(login);
        }
    }
    st.DatabaseTooNew = false;
    if (st.LoggedOn)
        versionCheck();
}

void Session::versionCheck()
{
    ShellState &st = desktop_.state();
    db::ConnectionPtr conn = st.DbConnection;
    if (!conn)
        return;

    const bool hasTable = conn->hasTable(QStringLiteral("tblVersion"));
    const QString path = platform::ReadIniValue(QStringLiteral("Database"), QStringLiteral("Location"),
                                                st.iniFile());
    QString message;
    QString versionText;
    if (!hasTable) {
        message = upgradeAdvice();
    } else {
        db::RecordsetPtr rs = desktop_.module().OpenRecordset(QStringLiteral("SELECT VersionId From tblVersion"));
        if (!db::hasRow(rs)) {
            message = QStringLiteral("Cannot open Table - Version");
        } else {
            versionText = db::TrimNull(rs->field(QStringLiteral("VersionId")));
            const VersionVerdict v = judgeVersion(versionText);
            message = v.message;
            if (v.tooNew)
                st.DatabaseTooNew = true;
        }
    }
    if (!message.isEmpty()) {
        platform::msgBox(message + QStringLiteral("\r\nDatabase:  ") + path
                             + QStringLiteral("\r\nVersion:  ") + versionText,
                         platform::vbInformation, QStringLiteral("Database Version"));
    }
}

bool Session::testLogin(const QString &password)
{
    ShellState &st = desktop_.state();
    if (!checkCredentials(desktop_.module(), QStringLiteral("dbo"), password))
        return false;
    st.CurrentUser = QStringLiteral("dbo");
    st.TestEntry = true;
    desktop_.showConnected();
    return true;
}

} // namespace shell
