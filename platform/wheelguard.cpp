#include "wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWidget>

namespace platform {

namespace {

bool wheelChangesValue(const QObject *o)
{
    return qobject_cast<const QComboBox *>(o) || qobject_cast<const QAbstractSpinBox *>(o);
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
            // The wheel would hand such a box the focus first and then turn it.
            if (wheelChangesValue(watched)) {
                auto *box = static_cast<QWidget *>(watched);
                if (box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
            }
            return false;
        case QEvent::Wheel:
            if (!wheelChangesValue(watched) || static_cast<QWidget *>(watched)->hasFocus()) return false;
            // Unhandled: the application passes it on to the parent, which
            // scrolls when it can.
            event->ignore();
            return true;
        default: return false;
        }
    }
};

} // namespace

void guardWheel(QApplication &app)
{
    static const QString name = QStringLiteral("wheelGuard");
    if (app.findChild<QObject *>(name, Qt::FindDirectChildrenOnly)) return;   // once
    auto *guard = new WheelGuard(&app);
    guard->setObjectName(name);
    app.installEventFilter(guard);
}

} // namespace platform
