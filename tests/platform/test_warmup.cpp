// Warm-ups: registered work runs once per program run, after the delay, in
// the order registered, never before it is started.
#include "platform/warmup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

TEST(WarmUpTest, RunsOnceEachAfterStartInPassesOfItsOwn)
{
    QStringList ran;
    addWarmUp([&] { ran << QStringLiteral("fonts"); });
    addWarmUp([&] { ran << QStringLiteral("icons"); });
    ASSERT_EQ(pendingWarmUps(), 2);

    // Registered only: nothing runs while events are processed.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_TRUE(ran.isEmpty());

    startWarmUps(10);
    startWarmUps(10);   // a second log-on before they ran adds nothing
    EXPECT_TRUE(ran.isEmpty());   // not inside the call that starts them
    QElapsedTimer t;
    t.start();
    while (ran.size() < 2 && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ran, (QStringList{"fonts", "icons"}));
    EXPECT_EQ(pendingWarmUps(), 0);

    // Once per program run: a later log-on runs nothing again.
    startWarmUps(0);
    QTest::qWait(30);
    EXPECT_EQ(ran.size(), 2);
}
