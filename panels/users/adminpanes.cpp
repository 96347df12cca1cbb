#include "panels/users/adminpanes.h"
#include "panels/users/databasetab.h"

#include "platform/registry.h"

void registerAdminPanes()
{
    platform::ClassRegistry::instance().add(QStringLiteral("AdminLib.DatabaseTab"),
                                            [](QWidget *parent) -> QObject * {
                                                return new adminpanes::DatabaseTab(parent);
                                            });
}
