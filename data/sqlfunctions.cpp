#include "sqlfunctions.h"

#include <sqlite3.h>

namespace db {

bool registerSqlFunctions(sqlite3 *handle)
{
    // Each reading a statement needs as a function is added here, with
    // sqlite3_create_function_v2 (SQLITE_UTF8 | SQLITE_DETERMINISTIC), so
    // screens and reports call the same one.
    return handle != nullptr;
}

} // namespace db
