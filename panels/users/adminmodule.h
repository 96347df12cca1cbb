#pragma once
// AdminPanes' copy of the shared module: its connection and its title.
#include "kit/shared.h"

namespace adminpanes {

db::SharedModule &adminModule();
// "Database Maintenance" followed by the library's version.
QString libraryTitle();

} // namespace adminpanes
