/*
 * Builds SQL text and its parameter list from names checked by isIdentifier, so each value reaches
 * SQLite only as a bound parameter. Each builder returns an empty BoundStatement when the table or
 * any column name fails that check. Parameters are appended in the order their placeholders
 * appear: SET values first, then WHERE values, then the held values of updateChanged. sameStored
 * and addChange decide which columns a save names. asRead turns each value read into the one the
 * held test must match.
 */
#include "boundstatements.h"

#include "sqlitestatement.h"

#include <QRegularExpression>

namespace db {

namespace {

// "a = ? AND b IS NULL"; the bound values go to params. False for a bad name.
bool whereClause(const ColumnValues &where, QString *sql, QVariantList *params)
{
    // Example: {a: 1, b: QVariant()} appends " WHERE a = ? AND b IS NULL" and only 1 to params. An
    // empty list appends no WHERE, so the statement covers every row.
    QStringList terms;
    for (const ColumnValue &c : where) {
        if (!isIdentifier(c.column)) return false;
        if (c.value.isNull()) {
            terms << c.column + QStringLiteral(" IS NULL");
        } else {
            terms << c.column + QStringLiteral(" = ?");
            *params << c.value;
        }
    }
    if (!terms.isEmpty()) *sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    return true;
}

// A null value binds as NULL whatever its type.
QVariant bindable(const QVariant &v) { return v.isNull() ? QVariant() : v; }

// A value as read, to compare with: the driver hands an empty text or blob
// back as a null string or array, which would bind as NULL.
QVariant asRead(const QVariant &v)
{
    if (v.isNull()) return QVariant();
    if (v.typeId() == QMetaType::QByteArray && v.toByteArray().isNull()) return QByteArray("");
    // A null text read from an empty column becomes "", so the held test binds '' and matches the
    // stored empty text rather than NULL.
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QString(QLatin1String(""));
    return v;
}

} // namespace

const QString kRowid = QStringLiteral("rowid");

ColumnValues rowKey(const QVariant &rowid, const ColumnValues &key)
{
    // A missing or null rowid becomes -1: rowKey(QVariant(), {{"ID", 5}}) gives {rowid = -1, ID =
    // 5}.
    ColumnValues whole{{kRowid, rowid.isValid() && !rowid.isNull() ? rowid : QVariant(qint64(-1))}};
    whole << key;
    return whole;
}

bool isIdentifier(const QString &name)
{
    // Built once and shared by every call; "Name" passes, while "" or "a b" fails.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

BoundStatement insertInto(const QString &table, const ColumnValues &values)
{
    BoundStatement s;
    if (!isIdentifier(table) || values.isEmpty()) return s;
    QStringList columns, marks;
    for (const ColumnValue &c : values) {
        if (!isIdentifier(c.column)) return {};
        columns << c.column;
        marks << QStringLiteral("?");
        s.params << bindable(c.value);
    }
    s.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return s;
}

BoundStatement updateWhere(const QString &table, const ColumnValues &values, const ColumnValues &where)
{
    BoundStatement s;
    if (!isIdentifier(table) || values.isEmpty()) return s;
    QStringList sets;
    for (const ColumnValue &c : values) {
        if (!isIdentifier(c.column)) return {};
        sets << c.column + QStringLiteral(" = ?");
        s.params << bindable(c.value);
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
    if (!whereClause(where, &sql, &s.params)) return {};
    s.sql = sql;
    return s;
}

BoundStatement deleteWhere(const QString &table, const ColumnValues &where)
{
    BoundStatement s;
    if (!isIdentifier(table)) return s;
    QString sql = QStringLiteral("DELETE FROM ") + table;
    if (!whereClause(where, &sql, &s.params)) return {};
    s.sql = sql;
    return s;
}

BoundStatement selectWhere(const QString &table, const QStringList &columns, const ColumnValues &where,
                      const QString &orderBy)
{
    BoundStatement s;
    if (!isIdentifier(table) || columns.isEmpty()) return s;
    for (const QString &c : columns)
        if (!isIdentifier(c)) return s;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
    if (!whereClause(where, &sql, &s.params)) return {};
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    s.sql = sql;
    return s;
}

bool sameStored(const QVariant &a, const QVariant &b)
{
    const bool aNull = !a.isValid() || a.isNull(), bNull = !b.isValid() || b.isNull();
    if (aNull || bNull) return aNull && bNull;
    // Text read by its bytes is the same only as the same bytes read so.
    if (isTextBytes(a) || isTextBytes(b)) return isTextBytes(a) && isTextBytes(b) && a.value<TextBytes>() == b.value<TextBytes>();
    const int at = a.typeId(), bt = b.typeId();
    // Bytes and text never equal another type: QByteArray "1" and QString "1" differ, as do
    // QString "1" and int 1.
    if (at == QMetaType::QByteArray || bt == QMetaType::QByteArray)
        return at == bt && a.toByteArray() == b.toByteArray();
    if (at == QMetaType::QString || bt == QMetaType::QString) return at == bt && a.toString() == b.toString();
    const auto whole = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong
               || t == QMetaType::Bool;
    };
    // Whole numbers compare as int64, not as double, which would make 9007199254740993 equal
    // 9007199254740992; Int 1 and Bool true are the same.
    if (whole(at) && whole(bt)) return a.toLongLong() == b.toLongLong();
    bool aOk = false, bOk = false;
    const double x = a.toDouble(&aOk), y = b.toDouble(&bOk);
    // Mixed numbers compare by value: Int 2 and double 2.0 are the same.
    if (aOk && bOk) return x == y;
    return a == b;
}

void addChange(ColumnChanges &changes, const QString &column, const QVariant &value, const QVariant &read)
{
    if (!sameStored(value, read)) changes.append({column, value, read});
}

BoundStatement updateChanged(const QString &table, const ColumnChanges &changes, const ColumnValues &key)
{
    BoundStatement s;
    // An empty key would leave no WHERE for the " AND" of the held terms to join.
    if (!isIdentifier(table) || changes.isEmpty() || key.isEmpty()) return s;
    QStringList sets, held;
    QVariantList heldParams;
    for (const ColumnChange &c : changes) {
        if (!isIdentifier(c.column)) return {};
        sets << c.column + QStringLiteral(" = ?");
        s.params << bindable(c.value);
        // BINARY: a column that compares without regard to case still tells
        // a change of case made elsewhere.
        held << c.column + QStringLiteral(" IS ? COLLATE BINARY");
        heldParams << asRead(c.read);
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", ")));
    if (!whereClause(key, &sql, &s.params)) return {};
    // Example: Name changed from "a" to "b" with key ID = 5 gives "UPDATE t SET Name = ? WHERE ID
    // = ? AND Name IS ? COLLATE BINARY" with params "b", 5, "a".
    sql += QStringLiteral(" AND ") + held.join(QStringLiteral(" AND "));
    s.params << heldParams;
    s.sql = sql;
    return s;
}

} // namespace db
