// Entry point of the real-X tests: the X server is started before Qt is, so
// Qt runs on it through xcb; without one every test skips and says why.
#include "xserver.h"

#include "platform/wheelguard.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!xtest::startServer()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::guardWheel(app);   // as VelmoraMain
    return RUN_ALL_TESTS();
}
