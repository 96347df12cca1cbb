#include "tabstrip.h"

#include <QEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace kit {

TabStrip::TabStrip(QWidget *parent) : QTabWidget(parent) { setDocumentMode(true); }

bool TabStrip::event(QEvent *e)
{
    if (e->type() != QEvent::LayoutRequest || !isVisible() || !updatesEnabled()) return QTabWidget::event(e);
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

void TabStrip::resizeEvent(QResizeEvent *e)
{
    QTabWidget::resizeEvent(e);
    if (isVisible()) return;
    // Being shown: QTabWidget places its pages only after they are shown, so
    // the current page would be laid out once at a stale size and again at
    // its own. They are placed now where it will place them.
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    tabBar()->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabBar, &option, this));
    if (auto *pages = findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly))
        pages->setGeometry(style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this));
}

} // namespace kit
