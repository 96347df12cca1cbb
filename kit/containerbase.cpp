#include "containerbase.h"

#include "progids.h"
#include "shared.h"
#include "tabstrip.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace kit {

namespace {
const char *const kShownTab = "shownTab";

// Calls back once, after the user next presses a mouse button or a key in
// the area (a disabled button included); the call comes after that event
// has been handled.
class NextAct : public QObject {
public:
    NextAct(QWidget *area, std::function<void()> then) : QObject(area), area_(area), then_(std::move(then))
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type t = event->type();
        if ((t == QEvent::MouseButtonPress || t == QEvent::KeyPress) && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w == area_ || area_->isAncestorOf(w)) {
                qApp->removeEventFilter(this);
                QTimer::singleShot(0, area_, then_);
            }
        }
        return false;
    }

private:
    QWidget *area_;
    std::function<void()> then_;
};
} // namespace

int firstEnabledTab(const QTabWidget *strip)
{
    for (int i = 0; i < strip->count(); ++i)
        if (strip->isTabEnabled(i)) return i;
    return -1;
}

bool refuseDisabledTab(QTabWidget *strip, int index)
{
    if (index < 0 || index >= strip->count()) return true;
    if (strip->isTabEnabled(index)) {
        strip->setProperty(kShownTab, index);
        return false;
    }
    bool known = false;
    const int shown = strip->property(kShownTab).toInt(&known);
    if (known && shown < strip->count() && strip->isTabEnabled(shown)) {
        // Its panel is loaded already: back without running the handling again.
        const QSignalBlocker quiet(strip);
        strip->setCurrentIndex(shown);
    } else if (const int first = firstEnabledTab(strip); first >= 0) {
        strip->setCurrentIndex(first);   // runs the handling of an allowed tab
    }
    return true;
}

ContainerBase::ContainerBase(const QString &boxTitle, QString title, QWidget *parent)
    : QWidget(parent), module_(boxTitle), title_(std::move(title)), tabs_(new TabStrip(this))
{
    tabs_->setObjectName(QStringLiteral("MainTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
        // Tabs switched off during the access pass move the current tab; that
        // must not load a panel whose permission has not arrived yet.
        if (handling() && !refuseDisabledTab(tabs_, i)) onTabChanged(i);
    });
}

ContainerBase::~ContainerBase()
{
    // The panels use the module to the end (their destructors, and whatever
    // their widgets do as they go): they are deleted while it still stands,
    // with no tab handling and no relay between panels half gone.
    closing_ = true;
    while (!children().isEmpty()) delete children().constFirst();
}

void ContainerBase::addTab(QWidget *page, PanelApi *panel, const QString &caption, const QString &screen)
{
    addTab(tabs_, page, panel, caption, screen);
}

QTabWidget *ContainerBase::addTabStrip(const QString &caption, const QString &objectName)
{
    auto *strip = new TabStrip;
    strip->setObjectName(objectName);
    tabs_->addTab(strip, caption);
    if (tabs_->count() == 1) tabs_->setCurrentIndex(0);
    connect(strip, &QTabWidget::currentChanged, this, [this, strip](int i) {
        if (handling() && !refuseDisabledTab(strip, i)) onSubTabChanged(strip, i);
    });
    return strip;
}

void ContainerBase::addTab(QTabWidget *strip, QWidget *page, PanelApi *panel, const QString &caption,
                           const QString &screen)
{
    addEntry(strip, page, panel, caption, screen, {});
}

void ContainerBase::addLazyTab(QTabWidget *strip, const QString &caption, const QString &screen, PanelMaker make)
{
    auto *page = new QWidget;
    auto *fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    addEntry(strip, page, nullptr, caption, screen, std::move(make));
}

void ContainerBase::addEntry(QTabWidget *strip, QWidget *page, PanelApi *panel, const QString &caption,
                             const QString &screen, PanelMaker make)
{
    // A strip shows its first page as it is added, and the page would be laid
    // out there at a size it never has: it is laid out when the container shows.
    QLayout *pageLayout = page->layout();
    const bool laidOut = pageLayout && pageLayout->isEnabled();
    if (laidOut) pageLayout->setEnabled(false);
    strip->addTab(page, caption);
    if (laidOut) pageLayout->setEnabled(true);
    strip->setTabEnabled(strip->count() - 1, true);
    saveOrder_ << int(entries_.size());
    entries_.append({page, panel, strip, screen, QString(), std::move(make)});
    if (panel) follow(panel, page);
}

void ContainerBase::follow(PanelApi *panel, QWidget *widget)
{
    if (auto *p = qobject_cast<PanelBase *>(widget))
        connect(p, &PanelBase::announced, this,
                [this, panel](const QString &what, const QVariant &key) { relay(panel, what, key); });
}

PanelApi *ContainerBase::make(int entry)
{
    Entry &e = entries_[entry];
    if (e.panel || !e.make) return e.panel;
    PanelBase *panel = e.make(e.page);
    if (!panel) return nullptr;
    e.panel = panel;
    e.page->layout()->addWidget(panel);
    follow(panel, panel);
    if (appDirSet_) panel->setAppDir(appDir_);
    if (!e.access.isNull()) panel->setPermissions(e.access);
    panel->connection(module_.connection());
    return panel;
}

PanelApi *ContainerBase::madePanel(const QString &screen)
{
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_.at(i).screen == screen) return make(i);
    return nullptr;
}

void ContainerBase::setSaveOrder(const QList<PanelApi *> &order)
{
    saveOrder_.clear();
    for (const PanelApi *p : order)
        for (int i = 0; i < entries_.size(); ++i)
            if (entries_.at(i).panel == p) saveOrder_ << i;
}

void ContainerBase::setSaveOrder(const QStringList &screens)
{
    saveOrder_.clear();
    for (const QString &screen : screens)
        for (int i = 0; i < entries_.size(); ++i)
            if (entries_.at(i).screen == screen) saveOrder_ << i;
}

QList<PanelApi *> ContainerBase::ordered() const
{
    QList<PanelApi *> made;
    for (int i : saveOrder_)
        if (PanelApi *p = entries_.at(i).panel) made << p;
    return made;
}

void ContainerBase::relay(const PanelApi *from, const QString &what, const QVariant &key)
{
    if (closing_) return;
    for (const Entry &e : entries_)
        if (e.panel && e.panel != from) e.panel->recordChanged(what, key);
}

QStringList ContainerBase::accessValues() const
{
    QStringList v;
    for (const Entry &e : entries_) v << e.access;
    return v;
}

void ContainerBase::connection(const db::ConnectionPtr &conn) { module_.setConnection(conn); }

void ContainerBase::setAppDir(const QString &dir)
{
    appDir_ = dir;
    appDirSet_ = true;
    for (PanelApi *p : ordered()) p->setAppDir(dir);
}

QString ContainerBase::moduleScreen() const { return screens::kTrainModule; }

QVariant ContainerBase::allowedAccess(const QString &user, const QString &password)
{
    const QString v = module_.GetScreenAccess(user, password, moduleScreen());
    if (v == QLatin1String("0")) module_.ShowMessage(kNoPermissionText, QString(), platform::vbInformation);
    return v;
}

PanelApi *ContainerBase::panelAt(QTabWidget *strip, int index)
{
    if (!strip || index < 0) return nullptr;
    QWidget *page = strip->widget(index);
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_.at(i).strip == strip && entries_.at(i).page == page) return make(i);
    return nullptr;
}

QTabWidget *ContainerBase::stripAt(int mainIndex) const
{
    auto *w = qobject_cast<QTabWidget *>(tabs_->widget(mainIndex));
    return w && w != tabs_ ? w : nullptr;
}

int ContainerBase::firstEnabled(QTabWidget *strip) const { return firstEnabledTab(strip); }

bool ContainerBase::accessUnknown() const
{
    for (const Entry &e : entries_)
        if (e.unknown) return true;
    return false;
}

int ContainerBase::accessPass()
{
    int first = -1;
    bool unread = false;
    for (Entry &e : entries_) {
        // Once one right could not be read the file is held: the others are
        // not asked (each would wait for the lock again) but read with it later.
        e.access = unread ? db::kAccessUnknown : module_.GetScreenAccess(user_, pwd_, e.screen);
        e.unknown = e.access == db::kAccessUnknown;
        if (e.unknown) {
            unread = true;
            e.access = QStringLiteral("0");   // grants nothing until read
        }
        const bool allowed = e.access != QLatin1String("0");
        e.strip->setTabEnabled(e.strip->indexOf(e.page), allowed);
        if (e.panel) e.panel->setPermissions(e.access);   // else told when made
        if (allowed && first < 0)
            first = e.strip == tabs_ ? tabs_->indexOf(e.page) : tabs_->indexOf(e.strip);
    }
    for (int i = 0; i < tabs_->count(); ++i)
        if (QTabWidget *strip = stripAt(i)) tabs_->setTabEnabled(i, firstEnabled(strip) >= 0);
    return first;
}

int ContainerBase::passAccess()
{
    shown_ = true;
    loaded_.clear();
    passing_ = true;
    const int first = accessPass();
    passing_ = false;
    waitForNextAct();
    return first;
}

void ContainerBase::waitForNextAct()
{
    delete std::exchange(nextAct_, nullptr);
    if (accessUnknown()) nextAct_ = new NextAct(this, [this] { readAccessAgain(); });
}

void ContainerBase::readAccessAgain()
{
    if (!accessUnknown() || !handling()) return;
    // Whether the tab shown has its panel open: then it stays as it is.
    const auto open = [this] {
        const int i = tabs_->currentIndex();
        if (i < 0 || !tabs_->isTabEnabled(i)) return false;
        const QTabWidget *strip = stripAt(i);
        return !strip || (strip->currentIndex() >= 0 && strip->isTabEnabled(strip->currentIndex()));
    };
    const bool wasOpen = open();
    passing_ = true;
    const int first = accessPass();
    passing_ = false;
    waitForNextAct();
    if (open()) {
        if (!wasOpen) onTabChanged(tabs_->currentIndex());
    } else if (first >= 0) {
        if (tabs_->currentIndex() != first)
            tabs_->setCurrentIndex(first);   // runs the tab handling
        else
            onTabChanged(first);
    }
}

void ContainerBase::UserControl_Show()
{
    const int first = passAccess();
    if (first < 0) {
        // Nothing allowed: no panel is loaded, and tab 0 stands current (or
        // the tab the pass left, for a container that keeps it).
        if (!nothingAllowedToFirst_) return;
        passing_ = true;
        tabs_->setCurrentIndex(0);
        passing_ = false;
        return;
    }
    if (tabs_->currentIndex() != first)
        tabs_->setCurrentIndex(first);   // runs the tab handling
    else if (!refuseDisabledTab(tabs_, first))
        onTabChanged(first);
}

void ContainerBase::onTabChanged(int index)
{
    if (index < 0 || index >= tabs_->count() || !tabs_->isTabEnabled(index)) return;
    if (QTabWidget *strip = stripAt(index)) {
        // A main tab opens on its first allowed sub-tab.
        const int sub = qMax(0, firstEnabled(strip));
        if (strip->currentIndex() != sub)
            strip->setCurrentIndex(sub);   // runs the sub-tab handling
        else if (!loadedSinceShow(strip, sub) && !refuseDisabledTab(strip, sub))
            onSubTabChanged(strip, sub);
        return;
    }
    if (PanelApi *p = panelAt(tabs_, index)) activate(p);
}

void ContainerBase::onSubTabChanged(QTabWidget *strip, int index)
{
    if (index < 0 || !strip->isTabEnabled(index)) return;
    if (PanelApi *p = panelAt(strip, index)) activate(p);
}

void ContainerBase::activate(PanelApi *panel)
{
    panel->connection(module_.connection());
    panel->setControl();
    if (!loaded_.contains(panel)) loaded_ << panel;
}

bool ContainerBase::loadedSinceShow(QTabWidget *strip, int index) const
{
    QWidget *page = strip->widget(index);
    for (const Entry &e : entries_)
        if (e.strip == strip && e.page == page) return e.panel && loaded_.contains(e.panel);
    return false;
}

void ContainerBase::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window restored by the user is a spontaneous show: no new access pass.
    if (!e->spontaneous()) UserControl_Show();
}

bool ContainerBase::getChanged() const
{
    bool any = false;
    for (const PanelApi *p : ordered()) any = p->getChanged() || any;   // every panel made is asked
    return any;
}

void ContainerBase::SaveChanges()
{
    for (int i : saveOrder_) {
        PanelApi *p = entries_.at(i).panel;
        if (!p || !p->getChanged()) continue;
        // Its prompts speak of the record it shows, and a refused save says
        // the edits are still on the screen: the panel is the one shown.
        bringToFront(i);
        p->SaveChanges();
    }
    // A refused save left its edits open: they end on the screen, not the
    // panel saved after them.
    for (int i : saveOrder_)
        if (PanelApi *p = entries_.at(i).panel; p && p->getChanged()) {
            bringToFront(i);
            break;
        }
}

void ContainerBase::bringToFront(int entry)
{
    const Entry &e = entries_.at(entry);
    const int main = e.strip == tabs_ ? tabs_->indexOf(e.page) : tabs_->indexOf(e.strip);
    const int index = e.strip->indexOf(e.page);
    if (main < 0 || index < 0 || !tabs_->isTabEnabled(main) || !e.strip->isTabEnabled(index)) return;
    // The main tab first: its handling opens its first allowed sub-tab.
    if (tabs_->currentIndex() != main) tabs_->setCurrentIndex(main);
    if (e.strip != tabs_ && e.strip->currentIndex() != index) e.strip->setCurrentIndex(index);
}

} // namespace kit
