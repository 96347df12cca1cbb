#pragma once
// Focus put back while a focus change is under way is taken again by that
// change once it ends: do it now and once more after it.
#include <QObject>
#include <QTimer>

namespace kit {

template <class Action>
void nowAndAfterEvent(QObject *context, Action action)
{
    action();
    QTimer::singleShot(0, context, action);
}

} // namespace kit
