#include "shell/session.h"

#include "common/shared.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/pointer.h"
#include "shell/canvas.h"
#include "shell/desktop.h"
#include "shell/login.h"
#include "shell/versioncheck.h"

#include <QSqlDatabase>
#include <QStringList>

namespace shell {

namespace {
constexpr int kUnspecifiedFailure = -2147467259;   // 0x80004005
constexpr int kCantOpen = -(2147217900 + 14);      // SQLITE_CANTOPEN
constexpr int kNotADatabase = -(2147217900 + 26);  // SQLITE_NOTADB

// A file that is missing or is no database is the provider's unspecified
// failure, for which the user is sent to the Database Location dialog.
int connectFailureNumber(const db::ErrorList &errors)
{
    if (errors.isEmpty())
        return kUnspecifiedFailure;
    const int n = errors.first().Number;
    return (n == kCantOpen || n == kNotADatabase) ? kUnspecifiedFailure : n;
}
} // namespace

QString Session::connectErrorText(int number, const QString &description)
{
    if (number == kUnspecifiedFailure)
        return QStringLiteral("Unable to connect to the selected Database. Please select your "
                              "Database from the Database Location menu option.");
    const QString num = number < 0 ? QString::number(number)
                                   : QLatin1Char(' ') + QString::number(number);
    return QStringLiteral("Unable to Connect - Error number: ") + num + QStringLiteral(" : ")
        + description;
}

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
        const int number = connectFailureNumber(errors);
        const QString text = errors.isEmpty() ? QString() : errors.first().Description;
        desktop_.module().ShowMessage(connectErrorText(number, text), QString(), platform::vbOKOnly);
        desktop_.setStatusText(QStringLiteral("Not Logged On"));
    } else {
        st.DbConnection = conn;
        desktop_.module().setConnection(conn);
        desktop_.setStatusText(QStringLiteral("Logged On to ") + path);
        st.ConnectedDbPath = path;
        result = true;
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

    const bool hasTable = conn->database().tables(QSql::Tables).contains(QStringLiteral("tblVersion"));
    const QString path = platform::ReadIniValue(QStringLiteral("Database"), QStringLiteral("Location"),
                                                st.iniFile());
    QString message;
    QString versionText;
    if (!hasTable) {
        message = upgradeAdvice();
    } else {
        db::RecordsetPtr rs = desktop_.module().OpenRecordset(QStringLiteral("SELECT VersionId From tblVersion"));
        if (!rs || rs->State() != db::Recordset::adStateOpen || rs->isEOF()) {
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
