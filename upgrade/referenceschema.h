#pragma once
// The 1.4.0 schema as the new-database tool writes it, asked for the exact
// declaration of a column or table, so an upgraded file ends up equal to a
// new one.
#include <QHash>
#include <QString>

namespace upgrade {

class ReferenceSchema {
public:
    ReferenceSchema();
    // Declared type of the column in 1.4.0 ("" when it has none there).
    QString columnType(const QString &table, const QString &column) const;
    // The CREATE TABLE statement of 1.4.0 for the table ("" when not there).
    QString createTable(const QString &table) const;

private:
    QHash<QString, QString> columnTypes_;   // "table.column" in lower case
    QHash<QString, QString> createTables_;  // table in lower case
};

} // namespace upgrade
