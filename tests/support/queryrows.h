#pragma once
// What a test reads back from its database: one value, or every row as text.
#include "common/connection.h"
#include "common/recordset.h"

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

} // namespace testing_support
