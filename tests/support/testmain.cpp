// Test entry point: widgets need a QApplication, and tests must never put a
// window on a real screen. The application is set up as VelmoraMain sets it up.
#include "platform/wheelguard.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    platform::guardWheel(app);
    return RUN_ALL_TESTS();
}
