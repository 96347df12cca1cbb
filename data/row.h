#pragma once
// The row a query stands on while its rows are handed on one at a time
// (Statements::readRows): each value is read from SQLite when asked for, as a
// recordset holds it (text that is not UTF-8 by its bytes, TextBytes).
#include "sqlitestatement.h"

#include <QString>
#include <QVariant>

namespace db {

class Row {
public:
    explicit Row(const SqliteStatement &statement) : statement_(statement) {}
    Row(const Row &) = delete;
    Row &operator=(const Row &) = delete;

    // An invalid QVariant for a column the query does not have.
    QVariant value(int i) const { return statement_.value(i); }
    bool isNull(int i) const { return value(i).isNull(); }
    int count() const { return statement_.columnCount(); }
    // The column of that name, without regard to case; -1 when none.
    int indexOf(const QString &name) const { return statement_.columnIndex(name); }

private:
    const SqliteStatement &statement_;
};

} // namespace db
