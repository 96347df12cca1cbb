#pragma once
// Profile-string files ("Velmora.ini") with the semantics the system relies
// on: sections and keys without regard to case, other lines kept as they are.
#include <QString>

namespace platform {

// The settings file "Velmora.ini" of an application folder.
inline QString iniFilePath(const QString &appDir) { return appDir + QStringLiteral("/Velmora.ini"); }

// The settings file is read whole, and never more than this: a larger one,
// or one that is no ordinary file, reads as missing and is never rewritten.
constexpr qint64 kMaxIniBytes = 1024 * 1024;

// Why the settings file cannot be read (no ordinary file, too large,
// unreadable); "" when it reads, or is simply missing.
QString iniFileProblem(const QString &file);

// Value of [section] key, whole, trailing blanks removed;
// "" when the file, section or key is missing.
QString ReadIniValue(const QString &section, const QString &key, const QString &file);

// Writes [section] key=value, creating the file, section or key as needed and
// keeping every other line. Returns false when the file cannot be written,
// with why in *why.
bool WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file, QString *why = nullptr);

} // namespace platform
