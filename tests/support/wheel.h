#pragma once
// One notch of the mouse wheel with the pointer over a point of a widget,
// given to its window as the window system gives it: the window hands it to
// the widget under the pointer. The event is not the window system's own, so
// Qt neither moves the focus for it nor passes an unhandled notch on to the
// parents; the real-X tests (tests/xserver) show those.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace testing_support {

// notches > 0 turns the wheel away from the user (up), < 0 towards (down).
inline bool wheelAt(QWidget *widget, const QPoint &at, int notches)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    if (!window) return false;
    const QPointF local = widget->mapTo(top, QPointF(at));
    QWheelEvent notch(local, widget->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      QGuiApplication::keyboardModifiers(), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window, &notch);
    QCoreApplication::processEvents();
    return true;
}

// Over the widget's own face: its centre, or for a spin or date box its
// arrows (the text part is a child box of its own).
inline bool wheelOver(QWidget *widget, int notches)
{
    QPoint at = widget->rect().center();
    if (widget->inherits("QAbstractSpinBox")) at.setX(widget->rect().right() - 4);
    return wheelAt(widget, at, notches);
}

} // namespace testing_support
