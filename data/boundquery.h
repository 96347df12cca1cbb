#pragma once
// Prepares, binds and runs one statement on a query its caller then reads
// row by row, under the checks every statement of the program passes.
#include <QString>
#include <QVariantList>

class QSqlQuery;

namespace db {

class Connection;

// False, with the connection's Errors() filled, when the statement may not run
// now or fails.
bool execBound(Connection &conn, QSqlQuery &query, const QString &sql, const QVariantList &params);

} // namespace db
