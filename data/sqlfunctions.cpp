#include "sqlfunctions.h"

#include "dates.h"

#include <sqlite3.h>

namespace db {

bool registerSqlFunctions(sqlite3 *handle)
{
    // Each reading a statement needs as a function is added here, so
    // screens and reports call the same one.
    return handle != nullptr && dates::registerSqlReading(handle);
}

} // namespace db
