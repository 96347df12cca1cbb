#pragma once
// Notes every paint of the watched widgets while it lives: which were
// painted, and the region each was asked to paint.
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace testing_support {

class PaintLog : public QObject {
public:
    PaintLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintLog() override
    {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    }
    void clear() { painted_.clear(); }
    bool painted(const QWidget *w) const { return painted_.contains(w); }
    // What the widget was asked to paint, in its own coordinates.
    QRegion region(const QWidget *w) const { return painted_.value(w); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted_[static_cast<QWidget *>(watched)] += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QHash<const QWidget *, QRegion> painted_;
};

} // namespace testing_support
