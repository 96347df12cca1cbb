#pragma once
// What a test reads back from its database: one value, or every row as text.
#include "data/connection.h"
#include "data/recordset.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace testing_support {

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
// value, read through a bare QSqlQuery: equal lists mean equal bytes and
// types. `where` is the test's own SQL text.
inline QStringList quotedRow(db::Connection &conn, const QString &table, const QString &where,
                             const QVariantList &params = {})
{
    QStringList columns;
    QSqlQuery info(conn.database());
    info.exec(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    while (info.next()) columns << info.value(1).toString();
    QStringList quoted;
    for (const QString &c : columns) quoted << QStringLiteral("quote(") + c + QLatin1Char(')');
    QSqlQuery q(conn.database());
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
