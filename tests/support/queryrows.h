#pragma once
// What a test reads back from its database: one value, or every row as text.
#include "data/connection.h"
#include "data/recordset.h"

#include "data/sqltext.h"

#include <QStringList>
#include <QVariant>

namespace testing_support {

// A query read the way a test reads QSqlQuery, run on the program's own
// connection (an in-memory database has no second reader): prepare, bind,
// exec, then next() and value() over the rows read.
class ConnQuery {
public:
    explicit ConnQuery(db::Connection &conn) : conn_(conn) {}
    bool prepare(const QString &sql)
    {
        sql_ = sql;
        params_.clear();
        return true;
    }
    void addBindValue(const QVariant &v) { params_ << v; }
    void bindValue(int i, const QVariant &v)
    {
        while (params_.size() <= i) params_ << QVariant();
        params_[i] = v;
    }
    bool exec(const QString &sql)
    {
        prepare(sql);
        return exec();
    }
    bool exec()
    {
        at_ = -1;
        return rs_.open(sql_, conn_, params_);
    }
    bool next() { return ++at_ < rs_.RecordCount(); }
    QVariant value(int i) const { return rs_.rows().value(at_).value(i); }
    struct Error {
        QString message;
        QString text() const { return message; }
    };
    Error lastError() const { return {db::firstErrorText(conn_)}; }

private:
    db::Connection &conn_;
    db::Recordset rs_;
    QString sql_;
    QVariantList params_;
    int at_ = -1;
};

// The first column of the first row; an invalid QVariant when there is none.
inline QVariant firstValue(db::Connection &conn, const QString &sql, const QVariantList &params = {})
{
    db::Recordset rs;
    if (!rs.open(sql, conn, params) || rs.isEOF()) return {};
    return rs.field(0);
}

// Rows of a query as "a|b|c" lines, nulls as <null>.
inline QStringList rowTexts(db::Connection &conn, const QString &sql, const QVariantList &params = {})
{
    db::Recordset rs;
    rs.open(sql, conn, params);
    QStringList out;
    for (const QVariantList &row : rs.rows()) {
        QStringList cells;
        for (const QVariant &v : row) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// A whole table as one text, row by row, to show that a refused save wrote nothing.
inline QString tableText(db::Connection &conn, const QString &table)
{
    return rowTexts(conn, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY 1"))
        .join(QLatin1Char('\n'));
}

// One stored row, every column as "Column=" and SQLite's quote() of its
// value, read through a query of its own: equal lists mean equal bytes and
// types. `where` is the test's own SQL text.
inline QStringList quotedRow(db::Connection &conn, const QString &table, const QString &where,
                             const QVariantList &params = {})
{
    QStringList columns;
    ConnQuery info(conn);
    info.exec(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    while (info.next()) columns << info.value(1).toString();
    QStringList quoted;
    for (const QString &c : columns) quoted << QStringLiteral("quote(") + c + QLatin1Char(')');
    ConnQuery q(conn);
    q.prepare(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table
              + QStringLiteral(" WHERE ") + where);
    for (const QVariant &p : params) q.addBindValue(p);
    QStringList out;
    if (!q.exec() || !q.next()) return out;
    for (int i = 0; i < columns.size(); ++i) out << columns.at(i) + QLatin1Char('=') + q.value(i).toString();
    if (q.next()) out << QStringLiteral("<more than one row>");
    return out;
}

// The row without the column the test edited.
inline QStringList withoutColumn(QStringList row, const QString &column)
{
    row.removeIf([&](const QString &cell) { return cell.startsWith(column + QLatin1Char('=')); });
    return row;
}

} // namespace testing_support
