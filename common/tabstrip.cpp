/*
 * Runs a QTabWidget's layout pass with painting switched off, and repaints afterwards only if the
 * tab bar or the page stack moved.
 */
#include "tabstrip.h"

#include <QEvent>
#include <QStackedWidget>
#include <QTabBar>

namespace panels {

TabStrip::TabStrip(QWidget *parent) : QTabWidget(parent) { setDocumentMode(true); }

bool TabStrip::event(QEvent *e)
{
    if (e->type() != QEvent::LayoutRequest || !isVisible() || !updatesEnabled()) return QTabWidget::event(e);
    // Direct children only, so the stack of a strip nested inside a page is not the one measured.
    const auto *pages = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    const QRect bar = tabBar()->geometry();
    const QRect page = pages ? pages->geometry() : QRect();
    // Tabs and pages that stay where they were need no new paint.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    const bool done = QTabWidget::event(e);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    if (tabBar()->geometry() != bar || (pages && pages->geometry() != page)) update();
    return done;
}

} // namespace panels
