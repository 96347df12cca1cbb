/*
 * Builds a container whose tab strip fills it, recording each added tab's panel and screen code
 * side by side. When the container is shown by the program rather than restored by the user,
 * UserControl_Show asks the shared module for each screen's access with the stored user and
 * password, enables or disables each tab, hands each panel its value and loads the first allowed
 * panel. Later tab switches load the chosen panel through onTabChanged, but only once shown and
 * not during the access pass. Panels are reached by member name through platform::late, so their
 * members need no common base class.
 */
#include "containerbase.h"

#include "platform/registry.h"
#include "shared.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace panels {

ContainerBase::ContainerBase(db::SharedModule &module, QString title, QWidget *parent)
    : QWidget(parent), module_(module), title_(std::move(title)), tabs_(new QTabWidget(this))
{
    tabs_->setObjectName(QStringLiteral("MainTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
        // Tabs switched off during the access pass move the current tab; that
        // must not load a panel whose permission has not arrived yet.
        if (!passing_ && shown_) onTabChanged(i);
    });
}

void ContainerBase::addTab(QWidget *panel, const QString &caption, const QString &screen)
{
    tabs_->addTab(panel, caption);
    panels_ << panel;
    screens_ << screen;
    tabs_->setTabEnabled(panels_.size() - 1, true);
    if (tabs_->count() == 1) tabs_->setCurrentIndex(0);
}

void ContainerBase::connection(const db::ConnectionPtr &conn) { module_.setConnection(conn); }

void ContainerBase::setAppDir(const QString &dir)
{
    appDir_ = dir;
    for (QWidget *p : panels_) platform::late::put(p, "setAppDir", dir);
}

QVariant ContainerBase::allowedAccess(const QString &user, const QString &password)
{
    const QString v = module_.GetScreenAccess(user, password, moduleScreen());
    // The value is returned whether or not the message is shown, so the caller can still tell "0"
    // apart from any other access.
    if (v == QLatin1String("0"))
        module_.ShowMessage(kNoPermissionText, QString(), 64);
    return v;
}

void ContainerBase::UserControl_Show()
{
    shown_ = true;
    passing_ = true;
    access_.clear();
    // Index of the first tab whose access is not "0"; -1 while none has been found.
    int first = -1;
    for (int i = 0; i < panels_.size(); ++i) {
        const QString v = module_.GetScreenAccess(user_, pwd_, screens_.at(i));
        access_ << v;
        tabs_->setTabEnabled(i, v != QLatin1String("0"));
        platform::late::put(panels_.at(i), "setPermissions", v);
        if (first < 0 && v != QLatin1String("0")) first = i;
    }
    if (first < 0) {
        // Nothing allowed: tab 0 stands current and no panel is loaded.
        tabs_->setCurrentIndex(0);
        passing_ = false;
        return;
    }
    // Cleared before the index is set so the currentChanged handler loads the panel; when the
    // current tab already is the first allowed one no signal fires, hence the direct call.
    passing_ = false;
    if (tabs_->currentIndex() != first)
        tabs_->setCurrentIndex(first);   // runs the tab handling
    else
        onTabChanged(first);
}

void ContainerBase::onTabChanged(int index)
{
    // Rejects -1 (sent by currentChanged when no tab is current), stale indexes and disabled tabs.
    if (index < 0 || index >= panels_.size() || !tabs_->isTabEnabled(index)) return;
    QWidget *panel = panels_.at(index);
    // The connection is handed over before setControl so the panel has it when it loads.
    platform::late::put(panel, "connection", QVariant::fromValue(module_.connection()));
    platform::late::call(panel, "setControl");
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
    // The call comes before || so every panel is asked, not just those before the first changed
    // one.
    for (QWidget *p : panels_) any = platform::late::get(p, "getChanged").toBool() || any;
    return any;
}

void ContainerBase::SaveChanges()
{
    // Only panels reporting changes are saved, in tab order.
    for (QWidget *p : panels_)
        if (platform::late::get(p, "getChanged").toBool()) platform::late::call(p, "SaveChanges");
}

} // namespace panels
