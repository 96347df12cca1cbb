#include "upgrade/upgrader.h"

#include "common/connection.h"
#include "common/schema.h"
#include "common/sqltext.h"
#include "upgrade/passwordupgrade.h"
#include "upgrade/schemasteps.h"
#include "upgrade/upgradesession.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace upgrade {

namespace {

// A consistent copy made by SQLite itself, replacing an earlier backup only
// once the new one is complete.
bool makeBackup(db::Connection &conn, const QString &path, QString *why)
{
    const QString bak = Upgrader::backupPath(path);
    const QString tmp = bak + QStringLiteral(".tmp");
    QFile::remove(tmp);
    if (!conn.execute(QStringLiteral("VACUUM INTO ?"), {tmp})) {
        *why = conn.Errors().isEmpty() ? QString() : conn.Errors().first().Description;
        QFile::remove(tmp);
        return false;
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(bak).constData()) != 0) {
        *why = QStringLiteral("the copy could not replace the earlier backup");
        QFile::remove(tmp);
        return false;
    }
    return true;
}

} // namespace

UpgradeResult Upgrader::run(const QString &path)
{
    UpgradeResult result;
    db::ErrorList errors;
    db::ConnectionPtr conn = db::Connection::open(path, &errors);
    if (!conn) {
        result.message = db::ConnectFailureText(errors);
        // Only a failure other than "cannot open" goes into the log.
        if (!errors.isEmpty() && errors.first().Number != db::kConnectFailure) result.logText = result.message;
        return result;
    }

    UpgradeSession s(conn);
    if (!conn->hasTable(QStringLiteral("tblEmployeePublic"))) {
        result.message = QStringLiteral("The selected file is not a Velmora database. It has not been changed.");
        result.logText = result.message;
        return result;
    }

    QString why;
    if (!makeBackup(*conn, path, &why)) {
        result.message = QStringLiteral("Unable to make the backup copy ") + backupPath(path) + QStringLiteral(": ") +
                         why + QStringLiteral(". The database has not been changed.");
        result.logText = result.message;
        return result;
    }
    s.log(QStringLiteral("Backup copy written to ") + backupPath(path));

    {
        db::Transaction tx(conn);
        if (!tx.ok()) {
            s.fail();
            s.log(QStringLiteral("Database not updated: Unable to begin the update: ") +
                  (conn->Errors().isEmpty() ? QString() : conn->Errors().first().Description));
        } else {
            SchemaSteps steps(s);
            steps.UpgradeTo1269();
            steps.UpgradeTo13();
            steps.UpgradeTo14();
            PasswordUpgrade(s).UpdateUserPasswords();
            steps.UpdateVersionID(schema::kVersion);
            if (s.ErrorFlag != 0) {
                tx.rollback();
                s.log(QStringLiteral("Database not updated: every change of this run was undone"));
            } else if (!tx.commit()) {
                s.fail();
                s.log(QStringLiteral("Database not updated: the changes could not be saved: ") +
                      (conn->Errors().isEmpty() ? QString() : conn->Errors().first().Description));
            }
        }
    }
    conn->close();
    result.succeeded = s.ErrorFlag == 0;
    result.logText = s.LogText;
    return result;
}

bool Upgrader::writeLog(const QString &folder, const QString &logText)
{
    QSaveFile f(QDir(folder).filePath(logFileName()));
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QString text = QStringLiteral("Log:") + kCrLf + logText + kCrLf;
    f.write(text.toUtf8());
    return f.commit();
}

} // namespace upgrade
