/*
 * Keeps the pointer value in a file-level variable and mirrors only the hourglass onto Qt's
 * application override cursor, with a flag recording whether this code pushed one; without a
 * widget application the value is still stored, but no cursor changes.
 */
#include "platform/pointer.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>

namespace platform {

namespace {
int pointerValue = vbDefault;
bool overrideSet = false;

bool haveGuiApp()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}
} // namespace

int mousePointer()
{
    return pointerValue;
}

void setMousePointer(int value)
{
    pointerValue = value;
    // Without a QApplication no cursor is touched, and the flag is cleared.
    if (!haveGuiApp()) {
        overrideSet = false;
        return;
    }
    const bool wantWait = value == vbHourglass;
    // Only one override is ever on the stack, so restoring never leaves one behind.
    if (wantWait && !overrideSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        overrideSet = true;
    } else if (!wantWait && overrideSet) {
        QApplication::restoreOverrideCursor();
        overrideSet = false;
    }
}

void doEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace platform
