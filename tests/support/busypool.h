#pragma once
// How long some work takes while the shared thread pool's only worker (as
// the main window keeps it) is busy for three seconds: a paint that hands a
// fill to the pool waits that long, one drawn on its own thread does not.
#include <QElapsedTimer>
#include <QSemaphore>
#include <QThreadPool>

#include <functional>

namespace testing_support {

inline qint64 msWithThePoolBusy(const std::function<void()> &work)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int workers = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore busy, release;
    pool->start([&] {
        busy.release();
        release.tryAcquire(1, 3000);
    });
    busy.acquire();
    QElapsedTimer t;
    t.start();
    work();
    const qint64 ms = t.elapsed();
    release.release();
    pool->waitForDone();
    pool->setMaxThreadCount(workers);
    return ms;
}

} // namespace testing_support
