#pragma once
// Every column of every row of a table as the sqlite3 client stores it: its
// typeof and hex(), by rowid, so a test compares what a save left to the byte
// (text that is not UTF-8 as well).
#include "data/connection.h"
#include "data/recordset.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace testing_support {

using StoredCells = QMap<qint64, QMap<QString, QString>>;

inline StoredCells storedCells(db::Connection &conn, const QString &table)
{
    db::Recordset info;
    info.open(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'), conn);
    QStringList columns, cells;
    for (const QVariantList &row : info.rows()) {
        columns << row.value(1).toString();
        cells << QStringLiteral("typeof(%1) || ':' || hex(%1)").arg(columns.last());
    }
    db::Recordset rs;
    rs.open(QStringLiteral("SELECT rowid, ") + cells.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table,
            conn);
    StoredCells out;
    for (const QVariantList &row : rs.rows())
        for (int i = 0; i < columns.size(); ++i) out[row.value(0).toLongLong()][columns.at(i)] = row.value(i + 1).toString();
    return out;
}

// The cell as stored for a text: "text:" and the hex of its UTF-8.
inline QString textCell(const QString &text)
{
    return QStringLiteral("text:") + QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

} // namespace testing_support
