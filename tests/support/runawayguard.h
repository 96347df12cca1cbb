#pragma once
// For tests of code that once read a device or a pipe without end: the test
// ends with a clear failure instead of hanging the suite or eating the
// machine's memory. Within the guard's scope the process may not grow by more
// than `extraMemory` of address space, and a watchdog ends it after `limit`.
#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

class RunawayGuard {
public:
    explicit RunawayGuard(const char *what, std::chrono::seconds limit = std::chrono::seconds(20),
                          long long extraMemory = 1LL << 30)
    {
        if (getrlimit(RLIMIT_AS, &saved_) == 0) {
            rlimit capped = saved_;
            const long long cap = addressSpace() + extraMemory;
            if (saved_.rlim_cur == RLIM_INFINITY || rlim_t(cap) < saved_.rlim_cur) {
                capped.rlim_cur = rlim_t(cap);
                capped_ = setrlimit(RLIMIT_AS, &capped) == 0;
            }
        }
        watchdog_ = std::thread([this, what, limit] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
                std::fprintf(stderr, "Still reading after %lld s: %s\n", static_cast<long long>(limit.count()), what);
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }
    ~RunawayGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        watchdog_.join();
        if (capped_) setrlimit(RLIMIT_AS, &saved_);
    }
    RunawayGuard(const RunawayGuard &) = delete;
    RunawayGuard &operator=(const RunawayGuard &) = delete;

private:
    // The process's address space now, in bytes (first field of statm, in pages).
    static long long addressSpace()
    {
        std::ifstream statm("/proc/self/statm");
        long long pages = 0;
        statm >> pages;
        return pages * sysconf(_SC_PAGESIZE);
    }

    rlimit saved_{};
    bool capped_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watchdog_;
};

} // namespace testing_support
