#pragma once
// Statements built from the code's own table and column names, with every
// value bound: a value never becomes SQL text. Run through the shared
// module, whose error box shows the statement with its '?' placeholders.
//
//   db::ColumnValues row{{"DepartmentID", code}, {"DepartmentName", name}};
//   db::run(module, db::insertInto("tblDepartment", row));
//   db::run(module, db::updateWhere("tblDepartment", row, {{"DepartmentID", code}}));
//   db::inTransaction(module, [&] { return db::run(module, a) && db::run(module, b); });
#include "recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace db {

class SharedModule;

struct ColumnValue {
    QString column;   // a name from the code, never from input
    QVariant value;   // an invalid or null QVariant is stored as NULL
};
using ColumnValues = QVector<ColumnValue>;

// One statement and its bound values. An empty sql means the statement could
// not be built (a column name that is no plain identifier); running it fails.
struct Statement {
    QString sql;
    QVariantList params;
};

// Whether the text is a plain SQL identifier (letters, digits, '_').
bool isIdentifier(const QString &name);

// INSERT INTO table (c1, c2) VALUES (?, ?)
Statement insertInto(const QString &table, const ColumnValues &values);
// UPDATE table SET c1 = ?, c2 = ? WHERE k1 = ? AND k2 = ?  (a null key matches with IS NULL)
Statement updateWhere(const QString &table, const ColumnValues &values, const ColumnValues &where);
// DELETE FROM table WHERE k1 = ? ...
Statement deleteWhere(const QString &table, const ColumnValues &where);
// SELECT c1, c2 FROM table [WHERE k1 = ? ...] [ORDER BY orderBy]; orderBy is code text.
Statement selectWhere(const QString &table, const QStringList &columns, const ColumnValues &where = {},
                      const QString &orderBy = QString());

// Runs an action statement through SharedModule::ExecuteSQL.
bool run(SharedModule &module, const Statement &statement);
// Runs an UPDATE or DELETE of one record. When it changed no row, or more
// than one, that is said through the module's message box and the result is
// false (inside inTransaction the work rolls back): the caller keeps the
// edits on screen.
bool runOne(SharedModule &module, const Statement &statement);
// The message runOne gives.
QString changedElsewhereMessage();
// Opens a query through SharedModule::OpenRecordset (closed after a failure).
RecordsetPtr open(SharedModule &module, const Statement &statement);

// Runs the work as one unit: all of it is stored or none. BEGIN and COMMIT
// failures are reported like a failed statement; work returning false rolls
// back (its own failure has been reported already). Nests as a savepoint.
bool inTransaction(SharedModule &module, const std::function<bool()> &work);

// The rowid given by the last INSERT on the module's connection (an
// AUTOINCREMENT key); an invalid QVariant when it cannot be read.
QVariant lastInsertId(SharedModule &module);

} // namespace db
