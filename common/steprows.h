#pragma once
// A long result read straight from SQLite, one row at a time, each value
// made only when it is asked for. A QSqlQuery makes every column of every
// row into a QVariant first (and converts every text); a tree of thousands
// of rows that needs two or three of them pays for all.
// Values come as the Qt driver gives them: a text is the same QString, a
// number's text is its digits; parameters are bound as the driver binds them.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <functional>

struct sqlite3_stmt;

namespace db {

class Connection;

class StepRow {
public:
    bool isNull(int column) const;
    // The column's text ("" for null, a null QString).
    QString text(int column) const;
    // The same without a copy: valid until this column is read another way
    // or the next row is read.
    QStringView textView(int column) const;
    // The text as SQLite keeps it (UTF-8), with no conversion: to tell a
    // value from the last row's cheaply. Valid as a textView is.
    QByteArrayView utf8(int column) const;
    // A whole number (an integer key).
    qint64 integer(int column) const;

private:
    friend bool stepRows(Connection &, const QString &, const QVariantList &, const std::function<void(const StepRow &)> &);
    explicit StepRow(sqlite3_stmt *statement) : statement_(statement) {}
    sqlite3_stmt *statement_;
};

// Prepares and binds the statement under the checks every statement passes
// and hands each row to `row` as it is read. False, with the connection's
// Errors() filled, when it may not run or fails; rows already handed may
// then be only part of the result.
bool stepRows(Connection &conn, const QString &sql, const QVariantList &params,
              const std::function<void(const StepRow &)> &row);

} // namespace db
