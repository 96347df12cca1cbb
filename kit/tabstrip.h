#pragma once
// The tab strip every container and its inner strips use: a QTabWidget that
// repaints itself only when a layout pass moved its tab bar or pages.
// A plain QTabWidget repaints the whole strip whenever anything inside asks
// for a layout pass (a label's new text, a new picture), so each record
// shown painted the whole panel again.
// Its pages stand under the tabs without a frame around them: the style's
// frame is drawn with translucent lines the full height of the page, which
// the painter hands row by row to worker threads and waits for, and that
// took more of a panel's first paint than all its fields.
// Being shown, it places its pages before they are shown, so a page is laid
// out once, at its own size.
#include <QTabWidget>

namespace kit {

class TabStrip : public QTabWidget {
    Q_OBJECT
public:
    explicit TabStrip(QWidget *parent = nullptr);

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
};

} // namespace kit
