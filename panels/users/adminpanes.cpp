/*
 * Registers a factory under the admin program id that makes a database tab as a child of the given
 * parent.
 */
#include "panels/users/adminpanes.h"
#include "panels/users/databasetab.h"

#include "kit/progids.h"
#include "platform/registry.h"

void registerAdminPanes()
{
    platform::ClassRegistry::instance().add(progids::kAdmin,
                                            [](QWidget *parent) -> QObject * {
                                                return new adminpanes::DatabaseTab(parent);
                                            });
}
