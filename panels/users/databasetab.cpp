#include "panels/users/databasetab.h"
#include "panels/users/adminmodule.h"
#include "panels/users/usermaint.h"

#include "common/containerbase.h"
#include "platform/dialogs.h"

#include <QPalette>
#include <QShowEvent>
#include <QTabWidget>

namespace adminpanes {

DatabaseTab::DatabaseTab(QWidget *parent) : QWidget(parent)
{
    resize(11730 / 15, 8010 / 15);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("MainTab"));
    tabs_->setGeometry(195 / 15, 1050 / 15, 11370 / 15, 6810 / 15);
    panel_ = new UserMaint;
    panel_->setObjectName(QStringLiteral("UserMaint1"));
    tabs_->addTab(panel_, QStringLiteral("User Maintenance"));
}

void DatabaseTab::connection(const db::ConnectionPtr &conn) { adminModule().setConnection(conn); }

QString DatabaseTab::gettitle() const { return libraryTitle(); }

QVariant DatabaseTab::allowedAccess(const QString &username, const QString &password)
{
    const QString value = adminModule().GetScreenAccess(username, password, QStringLiteral("DBAdmin"));
    if (value == QLatin1String("0"))
        adminModule().msg(panels::kNoPermissionText, platform::vbInformation);
    return value;
}

bool DatabaseTab::userMayAdminister()
{
    if (adminModule().GetScreenAccess(user_, QString(), QStringLiteral("DBAADM")) == QLatin1String("2"))
        return true;
    adminModule().msg(panels::kNoPermissionText, platform::vbInformation);
    return false;
}

void DatabaseTab::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // A window restored by the user is no new showing.
    if (!e->spontaneous()) UserControl_Show();
}

void DatabaseTab::UserControl_Show()
{
    tabs_->setCurrentIndex(0);
    onTab(0);
}

void DatabaseTab::onTab(int previous)
{
    if (previous != 0) return;
    const bool allowed = userMayAdminister();
    panel_->setEnabled(allowed);
    if (allowed) panel_->setControl();
}

QVariant DatabaseTab::setControl()
{
    panel_->connection(adminModule().connection());
    tabs_->setCurrentIndex(0);
    return {};
}

} // namespace adminpanes
