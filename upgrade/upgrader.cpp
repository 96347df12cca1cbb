#include "upgrade/upgrader.h"

#include "data/connection.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/sqltext.h"
#include "upgrade/passwordupgrade.h"
#include "upgrade/schemasteps.h"
#include "upgrade/upgradesession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace upgrade {

namespace {

// The version rows of an open database, trimmed, each once (none when it has
// no version table; a row with no text reads as "").
QStringList versionsOf(db::Connection &conn)
{
    if (!conn.hasTable(QStringLiteral("tblVersion"))) return {};
    db::Recordset rs;
    if (!rs.open(QStringLiteral("SELECT DISTINCT trim(VersionId) FROM tblVersion ORDER BY 1"), conn)) return {};
    QStringList versions;
    for (const QVariantList &row : rs.rows()) {
        const QString v = row.at(0).toString();
        if (!versions.contains(v)) versions << v;   // NULL and '' are one "no version"
    }
    return versions;
}

QString versionOf(db::Connection &conn) { return versionsOf(conn).join(QLatin1Char(',')); }

// Only what can be placed is upgraded: the steps would undo a later
// release's changes, and a text that is no release number (a stray "v2.0")
// says nothing of what the file holds.
using Standing = schema::VersionStanding;
using schema::standingOf;

// The first version row that is not older or this release's, and how it stands.
Standing firstMisplaced(const QStringList &versions, QString *which)
{
    for (const QString &v : versions) {
        const Standing s = standingOf(v);
        if (s == Standing::Later || s == Standing::Unplaced) {
            *which = v;
            return s;
        }
    }
    return Standing::Older;
}

// The version of a backup file on disk; "" when it cannot be read.
QString versionOfFile(const QString &path)
{
    db::ConnectionPtr conn = db::Connection::open(path, nullptr, true);
    return conn ? versionOf(*conn) : QString();
}

// Copies left half-written by an interrupted run (and holding the old
// release's data) go before anything else happens.
void removeStaleCopies(const QString &path)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + QLatin1Char('.');
    const QString suffix = QStringLiteral("bak.tmp");
    QDir dir = file.dir();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!name.startsWith(prefix) || !name.endsWith(suffix)) continue;
        // "<file>.bak.tmp" or "<file>.<n>.bak.tmp"
        const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        bool number = middle.isEmpty();
        if (!number && middle.endsWith(QLatin1Char('.'))) middle.chopped(1).toInt(&number);
        if (number) dir.remove(name);
    }
}

// Where the backup goes. "<file>.bak" unless that holds a backup of another
// release (the only copy of the original, say): that one is kept and the new
// copy takes the first free "<file>.<n>.bak".
QString chooseBackup(const QString &path, const QString &version, QString *keptNote)
{
    const QString bak = Upgrader::backupPath(path);
    if (!QFileInfo::exists(bak)) return bak;
    if (QFileInfo(bak).isFile() && !version.isEmpty() && versionOfFile(bak) == version) return bak;
    for (int n = 1;; ++n) {
        const QString candidate = path + QStringLiteral(".%1.bak").arg(n);
        if (!QFileInfo::exists(candidate)) {
            *keptNote = QStringLiteral(" (the earlier backup ") + bak + QStringLiteral(" was kept)");
            return candidate;
        }
    }
}

// A consistent copy made by SQLite itself into a file that never has wider
// permissions than the original, replacing an earlier backup only once the
// new one is complete.
bool makeBackup(db::Connection &conn, const QString &path, const QString &bak, QString *why)
{
    const QString tmp = bak + QStringLiteral(".tmp");
    struct stat original {};
    if (::stat(QFile::encodeName(path).constData(), &original) != 0) {
        *why = QStringLiteral("the database file cannot be read");
        return false;
    }
    const mode_t mode = original.st_mode & 0777;
    const QByteArray tmpName = QFile::encodeName(tmp);
    const int fd = ::open(tmpName.constData(), O_WRONLY | O_CREAT | O_EXCL, mode & 0600);
    if (fd < 0) {
        *why = QStringLiteral("the copy could not be created");
        return false;
    }
    ::close(fd);
    if (!conn.execute(QStringLiteral("VACUUM INTO ?"), {tmp})) {
        *why = db::firstErrorText(conn);
        QFile::remove(tmp);
        return false;
    }
    if (::chmod(tmpName.constData(), mode) != 0 ||
        std::rename(tmpName.constData(), QFile::encodeName(bak).constData()) != 0) {
        *why = QStringLiteral("the copy could not replace the earlier backup");
        QFile::remove(tmp);
        return false;
    }
    return true;
}

const QString kUntouched = QStringLiteral("The database file is as it was before this run.");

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
    if (prepareConnection) prepareConnection(*conn);

    UpgradeSession s(conn);
    if (!conn->hasTable(QStringLiteral("tblEmployeePublic"))) {
        result.message = QStringLiteral("The selected file is not a Velmora database. It has not been changed.");
        result.logText = result.message;
        return result;
    }

    const QString version = versionOf(*conn);
    if (standingOf(version) == Standing::Current) {
        // Nothing to do, and its backup (the original release) stays as it is.
        result.message = QStringLiteral("The database is already at version ") + schema::kVersion +
                         QStringLiteral(". It has not been changed.");
        s.log(QStringLiteral("tblVersion: Database already at version ") + schema::kVersion +
              QStringLiteral(", not updated again"));
        result.succeeded = true;
        result.logText = s.LogText;
        return result;
    }

    QString misplaced;
    const Standing standing = firstMisplaced(versionsOf(*conn), &misplaced);
    if (standing == Standing::Later) {
        result.message = QStringLiteral("The selected Database belongs to a later release (version ") + misplaced +
                         QStringLiteral(") than this program. It has not been changed.");
        result.logText = result.message;
        return result;
    }
    if (standing == Standing::Unplaced) {
        result.message = QStringLiteral("The selected Database holds a version this program cannot place (version ") +
                         misplaced + QStringLiteral("). It has not been changed.");
        result.logText = result.message;
        return result;
    }

    // SQLite opens a file it may not write for reading only, and the first
    // write would fail with a cause that names neither the file nor the fix.
    if (!QFileInfo(path).isWritable()) {
        result.message = QStringLiteral("The selected Database is read-only: it cannot be updated. ") +
                         QStringLiteral("It has not been changed.");
        result.logText = result.message;
        return result;
    }

    removeStaleCopies(path);
    QString keptNote, why;
    result.backupFile = chooseBackup(path, version, &keptNote);
    if (!makeBackup(*conn, path, result.backupFile, &why)) {
        result.message = QStringLiteral("Unable to make the backup copy ") + result.backupFile + QStringLiteral(": ") +
                         why + QStringLiteral(". The database has not been changed.");
        result.logText = result.message;
        result.backupFile.clear();
        return result;
    }
    s.log(QStringLiteral("Backup copy written to ") + result.backupFile + keptNote);

    {
        db::Transaction tx(conn);
        if (!tx.ok()) {
            s.fail();
            s.log(QStringLiteral("Database not updated: Unable to begin the update: ") + db::firstErrorText(*conn));
        } else {
            try {
                SchemaSteps steps(s);
                steps.UpgradeTo1269();
                steps.UpgradeTo13();
                steps.UpgradeTo14();
                PasswordUpgrade(s).UpdateUserPasswords();
                steps.UpdateVersionID(schema::kVersion);
            } catch (const UpgradeStopped &) {
                s.LogText += s.ErrorText;
                s.ErrorText.clear();
                const QString cause = db::firstErrorText(*conn);
                s.log(QStringLiteral("Database not updated: the update stopped at the error above") +
                      (cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + QLatin1Char(')')));
            }
            if (s.ErrorFlag != 0) {
                tx.rollback();
            } else if (!tx.commit()) {
                s.fail();
                s.log(QStringLiteral("Database not updated: the changes could not be saved: ") +
                      db::firstErrorText(*conn));
            }
        }
        if (s.ErrorFlag != 0) {
            s.log(QStringLiteral("Database not updated: every change of this run was undone. ") + kUntouched);
            result.message = QStringLiteral("The update failed and every change of this run was undone. ") + kUntouched;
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
