#pragma once
// Judges the schema version a database reports against the program's 1.4.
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

// The part after the second point (after the only point, else the whole text).
QString revisionPart(const QString &versionText);

// The number conversion the version rule relies on: blanks around allowed,
// decimals rounded half to even, signed 16-bit range. False when it fails.
bool toInt16(const QString &text, int *value);

} // namespace shell
