#pragma once
// A selection or focus put back while a mouse press or focus change is under
// way is taken again by that event once it ends: do it now and once more
// after it.
#include <QObject>
#include <QTimer>

namespace panels {

template <class Action>
void nowAndAfterEvent(QObject *context, Action action)
{
    action();
    QTimer::singleShot(0, context, action);
}

} // namespace panels
