#pragma once
// UsersPanes' copy of the shared module: its connection and its title.
#include "kit/shared.h"

namespace users {

kit::SharedModule &usersModule();
// "Database Maintenance" followed by the library's version.
QString libraryTitle();

} // namespace users
