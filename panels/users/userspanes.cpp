/*
 * Registers under progids::kUsers a factory that builds a users::DatabaseTab for the parent it is
 * given.
 */
#include "panels/users/userspanes.h"
#include "panels/users/databasetab.h"

#include "kit/progids.h"
#include "platform/registry.h"

void registerUsersPanes()
{
    platform::ClassRegistry::instance().add(progids::kUsers,
                                            [](QWidget *parent) -> QObject * {
                                                return new users::DatabaseTab(parent);
                                            });
}
