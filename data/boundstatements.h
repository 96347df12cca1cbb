#pragma once
// Statements built from the code's own table and column names, with every
// value bound: a value never becomes SQL text. The kit runs them through the
// shared module (kit/boundwrite.h).
//
//   db::ColumnValues row{{"DepartmentID", code}, {"DepartmentName", name}};
//   db::BoundStatement s = db::insertInto("tblDepartment", row);
//
// A stored record's save names only the columns changed and holds each to
// the value read (updateChanged), so it never writes over a change made
// elsewhere since the record was read.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {

struct ColumnValue {
    QString column;   // a name from the code, never from input
    QVariant value;   // an invalid or null QVariant is stored as NULL
};
using ColumnValues = QVector<ColumnValue>;

// One statement and its bound values. An empty sql means the statement could
// not be built (a column name that is no plain identifier); running it fails.
struct BoundStatement {
    QString sql;
    QVariantList params;
};

// A table without a unique key may hold a row twice (an older file, another
// tool). The row shown is read with its rowid and kept by rowKey(): an edit
// or removal (kit::runOne) then acts on that one row, never on its copies,
// and a row renumbered elsewhere (a VACUUM) is refused, not mistaken for
// another, as the columns that name the record are kept with it. No table
// the program writes is WITHOUT ROWID.
extern const QString kRowid;
// The rowid first, then the record's own key columns; an invalid rowid (the
// row was not read) matches no row.
ColumnValues rowKey(const QVariant &rowid, const ColumnValues &key);

// Whether the text is a plain SQL identifier (letters, digits, '_').
bool isIdentifier(const QString &name);

// INSERT INTO table (c1, c2) VALUES (?, ?)
BoundStatement insertInto(const QString &table, const ColumnValues &values);
// UPDATE table SET c1 = ?, c2 = ? WHERE k1 = ? AND k2 = ?  (a null key matches with IS NULL)
BoundStatement updateWhere(const QString &table, const ColumnValues &values, const ColumnValues &where);
// DELETE FROM table WHERE k1 = ? ...
BoundStatement deleteWhere(const QString &table, const ColumnValues &where);
// SELECT c1, c2 FROM table [WHERE k1 = ? ...] [ORDER BY orderBy]; orderBy is code text.
BoundStatement selectWhere(const QString &table, const QStringList &columns, const ColumnValues &where = {},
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
// text read by its bytes (TextBytes) by those bytes.
bool sameStored(const QVariant &a, const QVariant &b);
// Appends the change unless the value is the one read.
void addChange(ColumnChanges &changes, const QString &column, const QVariant &value, const QVariant &read);

// UPDATE table SET c1 = ?, ... WHERE k1 = ? ... AND c1 IS ? ...: changes the
// record only while every column it writes still holds, to the byte, what
// was read (IS, so a null read matches null).
BoundStatement updateChanged(const QString &table, const ColumnChanges &changes, const ColumnValues &key);

} // namespace db
