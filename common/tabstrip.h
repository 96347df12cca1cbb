#pragma once
// The tab strip every container and its inner strips use: a QTabWidget that
// repaints its frame only when a layout pass moved its tab bar or pages.
// A plain QTabWidget repaints the whole strip whenever anything inside asks
// for a layout pass (a label's new text, a new picture), so each record
// shown painted the whole panel again.
#include <QTabWidget>

namespace panels {

class TabStrip : public QTabWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

protected:
    bool event(QEvent *e) override;
};

} // namespace panels
