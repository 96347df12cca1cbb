#pragma once
// Tests on a real X server: an Xvfb of the test's own, Qt on xcb, and the
// mouse moved and clicked by xdotool, so press, release, focus and selection
// arrive in the window system's own order. Message boxes are the program's
// real modal boxes (their own event loop runs while they wait), answered by
// a click on the button the test scripts.
#include "tests/support/scriptedseam.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

class QProcess;
class QWidget;

namespace xtest {

// Starts Xvfb on a free display (before the QApplication is made) and ends it
// at exit. False, with reason(), when it cannot be started.
bool startServer();
bool serverRunning();
QString reason();

// Shows a top-level widget at a fixed place and waits until it is exposed and
// active; false when the server did not do so in time.
bool showOnScreen(QWidget *window, const QSize &size);

// Moves the pointer to the point of the widget (--sync: it is there before
// the click) and clicks the left button; events are handled until xdotool
// has ended, every box it opened was answered and the events that followed
// have been handled. False when xdotool failed or timed out.
bool click(QWidget *widget, const QPoint &at);
// The same click with a key held down (an X keysym name, e.g. "ctrl").
bool clickHolding(QWidget *widget, const QPoint &at, const QString &keysym);
// Moves the pointer there and turns the mouse wheel by notches (> 0 away
// from the user, X button 4; < 0 towards, button 5), handled as click() does.
bool wheel(QWidget *widget, const QPoint &at, int notches);
// Presses and releases a key (an X keysym name, e.g. "Down") in the window
// that has the keyboard, handled as click() handles its events.
bool key(const QString &keysym);
// Types the text into the window that has the keyboard, key by key, handled
// as key() handles its events.
bool type(const QString &text);
// Handles events for a while.
void settle(int ms = 150);

// The seam with real boxes: each box is shown modally and answered by a real
// click on the button scripted (answer()), No or OK when none was.
class RealBoxes : public testing_support::ScriptedSeam {
public:
    int messageBox(const QString &prompt, int style, const QString &title) override;
    // Boxes that had to be closed by code because no click reached them.
    int unanswered = 0;
    // Typed into the next box before its button is clicked, as by a user who
    // goes on typing when the box comes up.
    QString typedOn;
};

} // namespace xtest
