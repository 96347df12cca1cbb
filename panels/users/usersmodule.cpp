/*
 * One shared module for the users panels, made on first use; the library title adds the version to
 * its title.
 */
#include "panels/users/usersmodule.h"

namespace users {

kit::SharedModule &usersModule()
{
    static kit::SharedModule module(QStringLiteral("Database Maintenance"));
    return module;
}

QString libraryTitle()
{
    return usersModule().appTitle() + QLatin1Char(' ') + QStringLiteral(USERSPANES_VERSION);
}

} // namespace users
