#pragma once
// Notes every paint of the watched widgets while it lives: which were
// painted, how often, and the region each was asked to paint.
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
    void clear()
    {
        painted_.clear();
        times_.clear();
    }
    bool painted(const QWidget *w) const { return painted_.contains(w); }
    // What the widget was asked to paint, in its own coordinates.
    QRegion region(const QWidget *w) const { return painted_.value(w); }
    // How many paint events the widget had.
    int times(const QWidget *w) const { return times_.value(w); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto *w = static_cast<QWidget *>(watched);
            painted_[w] += static_cast<QPaintEvent *>(event)->region();
            ++times_[w];
        }
        return false;
    }

private:
    QHash<const QWidget *, QRegion> painted_;
    QHash<const QWidget *, int> times_;
};

} // namespace testing_support
