#pragma once
// The SQL functions every connection of the program has, its reports' too:
// registered here, in one place, when Connection opens a file.
struct sqlite3;

namespace db {

// False when SQLite refused one (its message is on the handle).
bool registerSqlFunctions(sqlite3 *handle);

} // namespace db
