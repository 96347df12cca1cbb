/*
 * Keeps registered warm-ups in a queue and drains it through the event loop: startWarmUps
 * schedules the first run after a delay, and each runNext takes one item and schedules the next
 * pass before running it.
 */
#include "platform/warmup.h"

#include <QCoreApplication>
#include <QList>
#include <QTimer>

namespace platform {

namespace {
struct WarmUps {
    QList<std::function<void()>> waiting;
    bool scheduled = false;
};

WarmUps &warmUps()
{
    static WarmUps w;
    return w;
}

void runNext()
{
    WarmUps &w = warmUps();
    w.scheduled = false;
    if (w.waiting.isEmpty())
        return;
    const std::function<void()> work = w.waiting.takeFirst();
    // The next pass is queued and scheduled is set before the work runs, so a startWarmUps call
    // from inside the work cannot start a second chain.
    if (!w.waiting.isEmpty()) {
        w.scheduled = true;
        QTimer::singleShot(0, QCoreApplication::instance(), runNext);
    }
    work();
}
} // namespace

void addWarmUp(std::function<void()> work)
{
    if (work)
        warmUps().waiting.append(std::move(work));
}

void startWarmUps(int delayMs)
{
    WarmUps &w = warmUps();
    if (w.scheduled || w.waiting.isEmpty() || !QCoreApplication::instance())
        return;
    w.scheduled = true;
    QTimer::singleShot(delayMs, QCoreApplication::instance(), runNext);
}

int pendingWarmUps() { return int(warmUps().waiting.size()); }

} // namespace platform
