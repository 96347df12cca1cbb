#pragma once
// Judges the schema version a database reports against the program's 1.4.0,
// read as the upgrade reads it.
#include <QString>

namespace shell {

struct VersionVerdict {
    QString message;      // "" when the version fits
    bool tooNew = false;  // "New Database": the program must not work on it
};

// "You should run Database Upgrade ..." with the backup hint.
QString upgradeAdvice();

// Verdict for the text of tblVersion.VersionId (already trimmed).
VersionVerdict judgeVersion(const QString &versionText);

} // namespace shell
