#pragma once
// A small database in memory for the data layer's tests: table t with a
// name that compares without case and a picture, and two rows (one name with
// a quote in it).
#include "data/connection.h"

namespace testing_support {

inline db::ConnectionPtr memoryDb()
{
    db::ConnectionPtr c = db::Connection::openMemory();
    c->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, pic BLOB)");
    c->execute("INSERT INTO t (id, name, pic) VALUES (1, 'O''Brien', NULL), (2, 'smith', x'00ff10')");
    return c;
}

} // namespace testing_support
