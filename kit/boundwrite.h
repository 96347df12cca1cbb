#pragma once
// Statements built from the code's own table and column names, with every
// value bound: a value never becomes SQL text. Run through the shared
// module, whose error box shows the statement with its '?' placeholders.
//
//   kit::ColumnValues row{{"DepartmentID", code}, {"DepartmentName", name}};
//   kit::run(module, kit::insertInto("tblDepartment", row));
//   kit::inTransaction(module, [&] { return kit::run(module, a) && kit::run(module, b); });
//
// A stored record is saved with only what the user changed, and never over a
// change made elsewhere since it was read (FieldTable::changes() gives them):
//
//   kit::ColumnChanges changes = fields_->changes();        // column, value, value read
//   kit::addChange(changes, "ProcedureType", typeCode, typeRead_);   // a value outside the table
//   kit::writeChanges(module, "tblDepartment", changes, {{"DepartmentID", storedKey}});
#include "data/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace kit {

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

// A table without a unique key may hold a row twice (an older file, another
// tool). The row shown is read with its rowid and kept by rowKey(): an edit
// or removal (runOne) then acts on that one row, never on its copies, and a
// row renumbered elsewhere (a VACUUM) is refused, not mistaken for another,
// as the columns that name the record are kept with it. No table the
// program writes is WITHOUT ROWID.
extern const QString kRowid;
// The rowid first, then the record's own key columns; an invalid rowid (the
// row was not read) matches no row.
ColumnValues rowKey(const QVariant &rowid, const ColumnValues &key);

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

// A column a save changes: the value it gets and the value it held when the
// record was read.
struct ColumnChange {
    QString column;   // a name from the code, never from input
    QVariant value;
    QVariant read;
};
using ColumnChanges = QVector<ColumnChange>;

// Whether two stored values are the same: null equals only null, text
// compares exactly (case and blanks count), numbers by value, bytes by bytes,
// text read by its bytes (db::TextBytes) by those bytes.
bool sameStored(const QVariant &a, const QVariant &b);
// Appends the change unless the value is the one read.
void addChange(ColumnChanges &changes, const QString &column, const QVariant &value, const QVariant &read);

// UPDATE table SET c1 = ?, ... WHERE k1 = ? ... AND c1 IS ? ...: changes the
// record only while every column it writes still holds, to the byte, what
// was read (IS, so a null read matches null).
Statement updateChanged(const QString &table, const ColumnChanges &changes, const ColumnValues &key);
// Saves a stored record's changes by its key. No change: nothing is written
// and the save succeeds. When the record is gone, or a column being written
// was changed elsewhere since it was read, nothing is written,
// changedElsewhereMessage() is said and the result is false: the caller
// keeps the edits on screen.
bool writeChanges(SharedModule &module, const QString &table, const ColumnChanges &changes, const ColumnValues &key);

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
db::RecordsetPtr open(SharedModule &module, const Statement &statement);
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
