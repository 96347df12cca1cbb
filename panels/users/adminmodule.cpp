/*
 * Keeps one shared module for the administration library and builds its title with the version.
 */
#include "panels/users/adminmodule.h"

namespace adminpanes {

db::SharedModule &adminModule()
{
    static db::SharedModule module(QStringLiteral("Database Maintenance"));
    return module;
}

QString libraryTitle()
{
    return adminModule().appTitle() + QLatin1Char(' ') + QStringLiteral(ADMINPANES_VERSION);
}

} // namespace adminpanes
