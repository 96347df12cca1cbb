#pragma once
// The upgrade itself, without dialogs: a database file in, its result and
// log out. The file is backed up first and changed in one transaction that
// is kept only when every step succeeded; the first failure stops the run.
// A file already at the current version is left alone.
#include <QString>

#include <functional>

namespace db { class Connection; }

namespace upgrade {

struct UpgradeResult {
    bool succeeded = false;   // every step ran without failure and was committed
    QString message;          // a box to show before the closing one ("" for none)
    QString logText;          // the log lines, each ending CR LF, without the "Log:" heading
    QString backupFile;       // the backup this run wrote ("" for none)
};

class Upgrader {
public:
    UpgradeResult run(const QString &path);

    // Called on the upgrade's own connection once it is open (tests limit its size).
    std::function<void(db::Connection &)> prepareConnection;

    // The usual backup name; another is taken when this one holds a backup of another release.
    static QString backupPath(const QString &path) { return path + QStringLiteral(".bak"); }
    static QString logFileName() { return QStringLiteral("dbUpdate.Log"); }
    // "Log:", CR LF, the log and one more CR LF, replacing an earlier file.
    static bool writeLog(const QString &folder, const QString &logText);
};

} // namespace upgrade
