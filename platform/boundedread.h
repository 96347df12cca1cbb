#pragma once
// Files chosen or named from outside the program (pictures, the settings file,
// report definitions) are read through here: only regular files, and never
// more than a limit, so a device, a pipe or a file that never ends is refused
// instead of being read until memory runs out or the program waits forever.
#include <QByteArray>
#include <QString>

namespace platform {

struct BoundedRead {
    enum class Status { Ok, Missing, NotAFile, TooLarge, Unreadable };
    Status status = Status::Unreadable;
    QByteArray bytes;   // the whole file when Ok; empty otherwise
    QString message;    // why it was refused, naming the file; empty when Ok
    bool ok() const { return status == Status::Ok; }
};

// Reads the whole of a regular file of at most `limit` bytes (no more than
// limit + 1 bytes are ever read). A FIFO is opened without waiting for a writer.
BoundedRead readBounded(const QString &path, qint64 limit);

// "12 MB", "64 KB", "100 bytes": a limit as the messages give it.
QString sizeText(qint64 bytes);

} // namespace platform
