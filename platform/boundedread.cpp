#include "platform/boundedread.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

BoundedRead refused(BoundedRead::Status status, const QString &message)
{
    BoundedRead r;
    r.status = status;
    r.message = message;
    return r;
}

QString quoted(const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

BoundedRead notAFile(const QString &path)
{
    return refused(BoundedRead::Status::NotAFile,
                   QStringLiteral("%1 is not an ordinary file and cannot be read.").arg(quoted(path)));
}

BoundedRead tooLarge(const QString &path, qint64 limit)
{
    return refused(BoundedRead::Status::TooLarge,
                   QStringLiteral("%1 is too large to read: at most %2.").arg(quoted(path), sizeText(limit)));
}

BoundedRead unreadable(const QString &path, int error)
{
    return refused(BoundedRead::Status::Unreadable, QStringLiteral("%1 cannot be read: %2.")
                                                        .arg(quoted(path), QString::fromLocal8Bit(std::strerror(error))));
}

BoundedRead noAnswer(const QString &path)
{
    const qint64 seconds = qMax<qint64>(1, (readPatience().count() + 999) / 1000);
    return refused(BoundedRead::Status::NoAnswer,
                   QStringLiteral("%1 did not answer within %2 %3 and was not read; the folder holding it may be out of reach.")
                       .arg(quoted(path))
                       .arg(seconds)
                       .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds")));
}

std::atomic<qint64> patienceMs{5000};
std::atomic<ReadStep> readStep{nullptr};

// Never destroyed: a reader still held by the system may finish while the
// program ends.
std::mutex &stuckLock()
{
    static auto *lock = new std::mutex;
    return *lock;
}

// The files whose reader is still held in a read that was given up.
std::set<QString> &stuckFiles()
{
    static auto *files = new std::set<QString>;
    return *files;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

QString sizeText(qint64 bytes)
{
    constexpr qint64 kb = 1024, mb = 1024 * 1024;
    if (bytes >= mb && bytes % mb == 0) return QStringLiteral("%1 MB").arg(bytes / mb);
    if (bytes >= kb && bytes % kb == 0) return QStringLiteral("%1 KB").arg(bytes / kb);
    return bytes == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(bytes);
}

std::chrono::milliseconds readPatience() { return std::chrono::milliseconds(patienceMs.load()); }

void setReadPatience(std::chrono::milliseconds patience) { patienceMs.store(qMax<qint64>(1, patience.count())); }

void setReadStep(ReadStep step) { readStep.store(step); }

namespace {

BoundedRead readNow(const QString &path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    // A device or pipe is not even opened: opening some has effects of its own.
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode)) return notAFile(path);
    // Non-blocking, so opening a FIFO nobody writes to returns at once; the
    // kind of file is then told by the open descriptor itself, not by a
    // look at the name that another program could change in between.
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return refused(BoundedRead::Status::Missing, QStringLiteral("%1 cannot be found.").arg(quoted(path)));
        // A device or socket that refuses to open is no ordinary file either.
        if (error == ENXIO || error == ENODEV || error == EISDIR) return notAFile(path);
        return unreadable(path, error);
    }
    const Descriptor file(fd);
    if (::fstat(fd, &info) != 0) return unreadable(path, errno);
    if (!S_ISREG(info.st_mode)) return notAFile(path);
    if (info.st_size > limit) return tooLarge(path, limit);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    // One byte past the limit tells a file that grew (or whose size the file
    // system does not tell) from one that fits.
    BoundedRead result;
    QByteArray &bytes = result.bytes;
    const qint64 want = limit + 1;
    bytes.resize(qsizetype(qMin<qint64>(want, qMax<qint64>(info.st_size + 1, 4096))));
    qint64 got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= want) break;
            bytes.resize(qsizetype(qMin<qint64>(want, qMax<qint64>(got * 2, 4096))));
        }
        const ReadStep step = readStep.load();
        const ssize_t n = (step ? step : ::read)(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return unreadable(path, errno);
        }
        if (n == 0) break;
        got += n;
    }
    if (got > limit) return tooLarge(path, limit);
    bytes.truncate(qsizetype(got));
    result.status = BoundedRead::Status::Ok;
    return result;
}

// One read on its own thread, shared with the caller that waits for it.
struct ReadJob {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    BoundedRead result;
};

} // namespace

BoundedRead readBounded(const QString &path, qint64 limit)
{
    if (path.isEmpty())
        return refused(BoundedRead::Status::Missing, QStringLiteral("No file was named."));
    {
        const std::lock_guard<std::mutex> stuck(stuckLock());
        if (stuckFiles().count(path)) return noAnswer(path);
    }
    // Even finding the file (stat, open) can hang on a folder out of reach.
    auto job = std::make_shared<ReadJob>();
    std::thread reader;
    try {
        reader = std::thread([job, path, limit] {
            BoundedRead result = readNow(path, limit);
            {
                const std::lock_guard<std::mutex> hold(job->lock);
                job->result = std::move(result);
                job->done = true;
            }
            job->finished.notify_all();
            const std::lock_guard<std::mutex> stuck(stuckLock());
            stuckFiles().erase(path);
        });
    } catch (const std::system_error &) {
        return readNow(path, limit);   // no thread to be had: read here, as before
    }
    reader.detach();
    std::unique_lock<std::mutex> hold(job->lock);
    if (!job->finished.wait_for(hold, readPatience(), [&job] { return job->done; })) {
        // Marked while the reader cannot finish, so it is unmarked after.
        const std::lock_guard<std::mutex> stuck(stuckLock());
        stuckFiles().insert(path);
        return noAnswer(path);
    }
    return std::move(job->result);
}

} // namespace platform
