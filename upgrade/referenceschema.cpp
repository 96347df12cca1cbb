/*
 * Builds its lookups once, when it is constructed. It runs every CREATE TABLE statement of the
 * current schema in an in-memory database and reads back each column's declared type, so columns
 * can be declared exactly as a new file declares them.
 */
#include "upgrade/referenceschema.h"

#include "data/connection.h"
#include "data/recordset.h"
#include "data/schema.h"

#include <QRegularExpression>

namespace upgrade {

ReferenceSchema::ReferenceSchema()
{
    static const QRegularExpression createTable(
        QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?[\"\\[`]?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    db::ConnectionPtr mem = db::Connection::openMemory();
    for (const QString &sql : schema::createStatements()) {
        const auto m = createTable.match(sql);
        // Statements other than CREATE TABLE are skipped, such as indexes.
        if (!m.hasMatch()) continue;
        const QString table = m.captured(1);
        createTables_.insert(table.toLower(), sql);
        // A statement that fails in memory is still returned by createTable, but it adds no column
        // types, so columnType gives "" for them.
        if (!mem || !mem->execute(sql)) continue;
        db::Recordset rs;
        if (!rs.open(QStringLiteral("SELECT name, type FROM pragma_table_info(?)"), *mem, {table})) continue;
        for (const QVariantList &row : rs.rows())
            columnTypes_.insert(table.toLower() + QLatin1Char('.') + row.at(0).toString().toLower(),
                                row.at(1).toString());
    }
}

QString ReferenceSchema::columnType(const QString &table, const QString &column) const
{
    return columnTypes_.value(table.toLower() + QLatin1Char('.') + column.toLower());
}

QString ReferenceSchema::createTable(const QString &table) const { return createTables_.value(table.toLower()); }

} // namespace upgrade
