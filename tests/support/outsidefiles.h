#pragma once
// The kinds of outside file a reader must take or refuse: a device that never
// ends, a pipe nobody writes to, a folder, a file one byte over the reader's
// limit, one whose read never returns (a network folder out of reach), one
// exactly at the limit and an ordinary small one. Each reader's test runs
// the whole table (with RunawayGuard, so a reader that blocks or reads without
// end fails instead of hanging the suite).
#include "tests/support/hungfile.h"
#include "tests/support/runawayguard.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

namespace testing_support {

enum class Outside { DevZero, Fifo, Directory, OverLimit, Hung, AtLimit, Normal };

struct OutsideCase {
    const char *name;
    Outside kind;
    bool taken() const { return kind == Outside::AtLimit || kind == Outside::Normal; }
};

inline const OutsideCase kOutsideCases[] = {
    {"DevZero", Outside::DevZero},     {"Fifo", Outside::Fifo},       {"Directory", Outside::Directory},
    {"OverLimit", Outside::OverLimit}, {"Hung", Outside::Hung},         {"AtLimit", Outside::AtLimit},
    {"Normal", Outside::Normal},
};

// The file of a case at `path` (for /dev/zero a symbolic link to it, so the
// reader meets it under the name it expects). `valid` is a small file the
// reader takes; the sized cases are it padded with `pad` to `limit` (+1);
// the hung one is it, held until the test ends.
inline bool makeOutside(Outside kind, const QString &path, const QByteArray &valid, qint64 limit, char pad)
{
    switch (kind) {
    case Outside::DevZero: return QFile::link(QStringLiteral("/dev/zero"), path);
    case Outside::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Outside::Directory: return QDir().mkpath(path);
    case Outside::Hung:
        return makeOutside(Outside::Normal, path, valid, limit, pad) && HungFiles::hold(path);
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
// leaves it exactly so. A hung file no reader has met yet is told by what it
// held; one a reader has met is let go first, then looked at.
inline QByteArray outsideSnapshot(const QString &path)
{
    QByteArray held;
    if (HungFiles::unreadContents(path, &held)) return "file " + held;
    HungFiles::letGo();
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
    case Outside::Hung: {
        const qint64 seconds = qMax<qint64>(1, (platform::readPatience().count() + 999) / 1000);
        return quoted + QStringLiteral(" did not answer within %1 %2 and was not read; the folder holding it may be out of reach.")
                            .arg(seconds)
                            .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
    }
    default: return QString();
    }
}

} // namespace testing_support
