#pragma once
// The kinds of outside file a reader must take or refuse: a device that never
// ends, a pipe nobody writes to, a folder, a file one byte over the reader's
// limit, one exactly at it and an ordinary small one. Each reader's test runs
// the whole table (with RunawayGuard, so a reader that blocks or reads without
// end fails instead of hanging the suite).
#include "tests/support/runawayguard.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace testing_support {

enum class Outside { DevZero, Fifo, Directory, OverLimit, AtLimit, Normal };

struct OutsideCase {
    const char *name;
    Outside kind;
    bool taken() const { return kind == Outside::AtLimit || kind == Outside::Normal; }
};

inline const OutsideCase kOutsideCases[] = {
    {"DevZero", Outside::DevZero},     {"Fifo", Outside::Fifo},       {"Directory", Outside::Directory},
    {"OverLimit", Outside::OverLimit}, {"AtLimit", Outside::AtLimit}, {"Normal", Outside::Normal},
};

// The file of a case at `path` (for /dev/zero a symbolic link to it, so the
// reader meets it under the name it expects). `valid` is a small file the
// reader takes; the sized cases are it padded with `pad` to `limit` (+1).
inline bool makeOutside(Outside kind, const QString &path, const QByteArray &valid, qint64 limit, char pad)
{
    switch (kind) {
    case Outside::DevZero: return QFile::link(QStringLiteral("/dev/zero"), path);
    case Outside::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Outside::Directory: return QDir().mkpath(path);
    case Outside::OverLimit:
    case Outside::AtLimit:
    case Outside::Normal: {
        QByteArray bytes = valid;
        if (kind != Outside::Normal) {
            const qint64 size = kind == Outside::AtLimit ? limit : limit + 1;
            if (bytes.size() > size) return false;
            bytes.append(QByteArray(qsizetype(size - bytes.size()), pad));
        }
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    }
    return false;
}

// What stands at a path, told as a person checking it would: the kind of
// file, where a link points and what a regular file holds. A refused reader
// leaves it exactly so.
inline QByteArray outsideSnapshot(const QString &path)
{
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &info) != 0) return "missing";
    if (S_ISLNK(info.st_mode)) return "link to " + QFile::encodeName(QFile::symLinkTarget(path));
    if (S_ISDIR(info.st_mode)) return "folder holding " + QByteArray::number(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
    if (S_ISFIFO(info.st_mode)) return "fifo";
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return "unreadable";
    return "file " + f.readAll();
}

// The message a refused case gives under the shared reader's wording.
inline QString outsideMessage(Outside kind, const QString &path, const QString &limitText)
{
    const QString quoted = QLatin1Char('"') + path + QLatin1Char('"');
    switch (kind) {
    case Outside::DevZero:
    case Outside::Fifo:
    case Outside::Directory: return quoted + QStringLiteral(" is not an ordinary file and cannot be read.");
    case Outside::OverLimit: return quoted + QStringLiteral(" is too large to read: at most ") + limitText + QLatin1Char('.');
    default: return QString();
    }
}

} // namespace testing_support
