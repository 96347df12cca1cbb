/*
 * Hosts the user-maintenance panel in a single tab. On showing, the panel works only for a user
 * with access 2 to the administration screen; anyone else gets a message and a disabled panel.
 */
#include "panels/users/databasetab.h"
#include "panels/users/usermaint.h"

#include "kit/progids.h"
#include "kit/shared.h"
#include "platform/dialogs.h"

#include <QPalette>
#include <QTabWidget>

namespace users {

DatabaseTab::DatabaseTab(QWidget *parent)
    : ContainerBase(kBoxTitle, kBoxTitle + QLatin1Char(' ') + QStringLiteral(USERSPANES_VERSION), parent)
{
    // The window colour takes the base colour, so the container's background is painted like an
    // input field.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    setPalette(pal);

    panel_ = new UserMaint(module());
    panel_->setObjectName(QStringLiteral("UserMaint1"));
    addTab(panel_, QStringLiteral("User Maintenance"), screens::kUserAdmin);
}

QString DatabaseTab::moduleScreen() const { return screens::kDbAdminModule; }

bool DatabaseTab::userMayAdminister()
{
    // Access is compared as the text "2", so read-only or no access ends in the no-permission
    // message.
    if (module().GetScreenAccess(user(), QString(), screens::kUserAdmin) == QLatin1String("2")) return true;
    module().msg(kit::kNoPermissionText, platform::vbInformation);
    return false;
}

void DatabaseTab::UserControl_Show()
{
    tabs()->setCurrentIndex(0);
    const bool allowed = userMayAdminister();
    panel_->setEnabled(allowed);
    if (allowed) activate(panel_);
}

QVariant DatabaseTab::setControl()
{
    panel_->connection(module().connection());
    tabs()->setCurrentIndex(0);
    return {};
}

} // namespace users
