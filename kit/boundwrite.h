#pragma once
// The kit's side of the bound statements (data/boundstatements.h): runs them
// through the shared module, whose error box shows the statement with its '?'
// placeholders, and says what the user must know (a record changed or
// removed elsewhere, a row gone under a save).
//
//   db::ColumnValues row{{"DepartmentID", code}, {"DepartmentName", name}};
//   kit::run(module, db::insertInto("tblDepartment", row));
//   kit::inTransaction(module, [&] { return kit::run(module, a) && kit::run(module, b); });
//
// A stored record is saved with only what the user changed, and never over a
// change made elsewhere since it was read (FieldTable::changes() gives them):
//
//   db::ColumnChanges changes = fields_->changes();        // column, value, value read
//   db::addChange(changes, "ProcedureType", typeCode, typeRead_);   // a value outside the table
//   kit::writeChanges(module, "tblDepartment", changes, {{"DepartmentID", storedKey}});
#include "data/boundstatements.h"
#include "data/recordset.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace kit {

class SharedModule;

// Saves a stored record's changes by its key. No change: nothing is written
// and the save succeeds. When the record is gone, or a column being written
// was changed elsewhere since it was read, nothing is written,
// changedElsewhereMessage() is said and the result is false: the caller
// keeps the edits on screen.
bool writeChanges(SharedModule &module, const QString &table, const db::ColumnChanges &changes, const db::ColumnValues &key);

// Runs an action statement through SharedModule::ExecuteSQL.
bool run(SharedModule &module, const db::BoundStatement &statement);
// Runs an UPDATE or DELETE of one record. When it changed no row, or more
// than one, that is said through the module's message box and the result is
// false (inside inTransaction the work rolls back): the caller keeps the
// edits on screen.
bool runOne(SharedModule &module, const db::BoundStatement &statement);
// The message runOne gives.
QString changedElsewhereMessage();
// Opens a query through SharedModule::OpenRecordset (closed after a failure).
db::RecordsetPtr open(SharedModule &module, const db::BoundStatement &statement);
// Inside a save's unit of work, before a row is written beside another:
// whether the row of `table` whose `column` holds `value` is still stored.
// When another program removed it, `refusal` is said (once the unit has
// ended) and the result is false, as after a failed read (reported).
bool stillStored(SharedModule &module, const QString &table, const QString &column, const QVariant &value,
                 const QString &refusal, int style = 64);

// Runs the work as one unit: all of it is stored or none. BEGIN and COMMIT
// failures are reported like a failed statement; work returning false rolls
// back (its own failure has been reported already). Nests as a savepoint.
bool inTransaction(SharedModule &module, const std::function<bool()> &work);

// The rowid given by the last INSERT on the module's connection (an
// AUTOINCREMENT key); an invalid QVariant when it cannot be read.
QVariant lastInsertId(SharedModule &module);

} // namespace kit
