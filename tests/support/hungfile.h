#pragma once
// A regular file whose read does not return until the test lets it go, as a
// file in a network folder whose server went away. Held by the system where
// the test may ask it to (a permission event every read of the file waits
// for, which takes the superuser), else by standing in for the shared
// reader's read (platform::setReadStep), which then waits for that file.
// One file is held at a time; it is let go at the end of each test, when
// another is held, or by letGo() (outsideSnapshot lets go before it looks).
#include "platform/boundedread.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

enum class Hold { Best, System, ReadStep };

class HungFiles {
public:
    // Holds the regular file at `path`; false when it cannot be held so.
    static bool hold(const QString &path, Hold how = Hold::Best)
    {
        letGo();
        listenForTestEnds();
        State &s = state();
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return false;
        s.contents = file.readAll();
        file.close();
        // Waited for a second, not the program's few: the tests hold many files.
        s.patience = platform::readPatience();
        platform::setReadPatience(std::chrono::milliseconds(1000));
        if (how != Hold::ReadStep) {
            const int group = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK | FAN_REPORT_TID, O_RDONLY);
            if (group >= 0 && fanotify_mark(group, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, name.constData()) == 0) {
                const std::lock_guard<std::mutex> lock(s.lock);
                s.group = group;
                s.path = path;
                s.readerTid = 0;
                return true;
            }
            if (group >= 0) ::close(group);
            if (how == Hold::System) return false;
        }
        {
            const std::lock_guard<std::mutex> lock(s.lock);
            s.held = true;
            s.device = info.st_dev;
            s.inode = info.st_ino;
            s.path = path;
            s.readerTid = 0;
        }
        platform::setReadStep(&heldRead);
        return true;
    }

    // What a file held and not yet read holds (read before it was held, as
    // no read of it returns now); false for any other path.
    static bool unreadContents(const QString &path, QByteArray *contents)
    {
        State &s = state();
        const std::lock_guard<std::mutex> lock(s.lock);
        if ((s.group < 0 && !s.held) || s.path != path) return false;
        if (s.group >= 0 && s.readerTid == 0) {
            pollfd waiting{s.group, POLLIN, 0};
            if (::poll(&waiting, 1, 0) > 0) return false;   // a reader is held already
        }
        if (s.readerTid != 0) return false;
        *contents = s.contents;
        return true;
    }

    // Whether the file is held by the system (else by the stand-in read).
    static bool bySystem() { return state().group >= 0; }

    // The thread that was held reading the file (0 when none came within
    // `wait`): the shared reader's own, never the caller's.
    static pid_t heldReader(std::chrono::milliseconds wait = std::chrono::milliseconds(2000))
    {
        State &s = state();
        const auto until = std::chrono::steady_clock::now() + wait;
        for (;;) {
            {
                const std::lock_guard<std::mutex> lock(s.lock);
                if (s.group >= 0 && s.readerTid == 0) {
                    alignas(fanotify_event_metadata) char buffer[4096];
                    const ssize_t n = ::read(s.group, buffer, sizeof buffer);
                    if (n >= ssize_t(sizeof(fanotify_event_metadata))) {
                        auto *event = reinterpret_cast<fanotify_event_metadata *>(buffer);
                        s.readerTid = event->pid;
                        // Answered when the file is let go (closing the group allows it).
                        s.eventFds.push_back(event->fd);
                    }
                }
                if (s.readerTid != 0) return s.readerTid;
            }
            if (std::chrono::steady_clock::now() >= until) return 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    // Lets every held read go on, and waits (briefly) until the reader of
    // the file has finished, so nothing of one test is left in the next.
    static void letGo()
    {
        State &s = state();
        QString path;
        {
            const std::lock_guard<std::mutex> lock(s.lock);
            if (s.group < 0 && !s.held) return;
            path = s.path;
            if (s.group >= 0) {
                for (int fd : s.eventFds) {
                    const fanotify_response allow{fd, FAN_ALLOW};
                    (void)!::write(s.group, &allow, sizeof allow);
                    ::close(fd);
                }
                s.eventFds.clear();
                ::close(s.group);   // allows every event still waiting
                s.group = -1;
            }
            s.held = false;
        }
        s.released.notify_all();
        const std::chrono::milliseconds patience = s.patience;
        // The path is refused at once while its reader is still held.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until
               && platform::readBounded(path, 1).status == platform::BoundedRead::Status::NoAnswer)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        platform::setReadStep(nullptr);
        platform::setReadPatience(patience);
    }

private:
    struct State {
        std::mutex lock;
        std::condition_variable released;
        int group = -1;
        bool held = false;
        dev_t device = 0;
        ino_t inode = 0;
        QString path;
        pid_t readerTid = 0;
        std::vector<int> eventFds;
        QByteArray contents;
        std::chrono::milliseconds patience{5000};
    };

    static State &state()
    {
        static auto *s = new State;   // never destroyed: a held reader may outlive the tests
        return *s;
    }

    static ssize_t heldRead(int fd, void *buffer, size_t size)
    {
        State &s = state();
        struct stat info {};
        if (::fstat(fd, &info) == 0) {
            std::unique_lock<std::mutex> lock(s.lock);
            if (s.held && info.st_dev == s.device && info.st_ino == s.inode) {
                s.readerTid = pid_t(::syscall(SYS_gettid));
                s.released.wait(lock, [&s] { return !s.held; });
            }
        }
        return ::read(fd, buffer, size);
    }

    class TestEnds : public ::testing::EmptyTestEventListener {
        void OnTestEnd(const ::testing::TestInfo &) override { HungFiles::letGo(); }
    };

    static void listenForTestEnds()
    {
        static bool listening = false;
        if (listening) return;
        listening = true;
        ::testing::UnitTest::GetInstance()->listeners().Append(new TestEnds);
    }
};

} // namespace testing_support
