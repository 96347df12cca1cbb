#pragma once
// Profile-string files ("Velmora.ini") with the semantics the system relies
// on: sections and keys without regard to case, other lines kept as they are.
#include <QString>

namespace platform {

// The settings file "Velmora.ini" of an application folder.
inline QString iniFilePath(const QString &appDir) { return appDir + QStringLiteral("/Velmora.ini"); }

// Value of [section] key, whole, trailing blanks removed;
// "" when the file, section or key is missing.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);

// Writes [section] key=value, creating the file, section or key as needed and
// keeping every other line. Returns false when the file cannot be written.
bool WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file);

} // namespace platform
