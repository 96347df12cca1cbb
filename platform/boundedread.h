#pragma once
// Files chosen or named from outside the program (pictures, the settings file,
// report definitions) are read through here: only regular files, and never
// more than a limit, so a device, a pipe or a file that never ends is refused
// instead of being read until memory runs out or the program waits forever.
// Nor is a file waited for without end: the reading is done on a thread of its
// own, and a file that has not answered within readPatience() (a network
// folder whose server went away) is given up with a message naming it. That
// thread cannot be stopped while the system holds it in the read; it is left
// to end by itself when the read returns (or with the program), and while it
// waits the same file is refused at once instead of being waited for again.
// Only reads through here are bounded in time: other looks at files on the
// window's thread (whether a file exists, opening the database) are not.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <sys/types.h>

namespace platform {

struct BoundedRead {
    enum class Status { Ok, Missing, NotAFile, TooLarge, Unreadable, NoAnswer };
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

// How long a read is waited for (a few seconds); tests shorten it.
std::chrono::milliseconds readPatience();
void setReadPatience(std::chrono::milliseconds patience);

// The system's read, which tests replace by one that does not return where
// the system offers them no file that hangs. Null puts the system's back.
using ReadStep = ssize_t (*)(int fd, void *buffer, size_t size);
void setReadStep(ReadStep step);

} // namespace platform
