#include "boundwrite.h"

#include "shared.h"
#include "data/sqlitestatement.h"

#include <QRegularExpression>

namespace kit {

namespace {

// "a = ? AND b IS NULL"; the bound values go to params. False for a bad name.
bool whereClause(const ColumnValues &where, QString *sql, QVariantList *params)
{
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
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) return QString(QLatin1String(""));
    return v;
}

} // namespace

const QString kRowid = QStringLiteral("rowid");

ColumnValues rowKey(const QVariant &rowid, const ColumnValues &key)
{
    ColumnValues whole{{kRowid, rowid.isValid() && !rowid.isNull() ? rowid : QVariant(qint64(-1))}};
    whole << key;
    return whole;
}

bool isIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

Statement insertInto(const QString &table, const ColumnValues &values)
{
    Statement s;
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

Statement updateWhere(const QString &table, const ColumnValues &values, const ColumnValues &where)
{
    Statement s;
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

Statement deleteWhere(const QString &table, const ColumnValues &where)
{
    Statement s;
    if (!isIdentifier(table)) return s;
    QString sql = QStringLiteral("DELETE FROM ") + table;
    if (!whereClause(where, &sql, &s.params)) return {};
    s.sql = sql;
    return s;
}

Statement selectWhere(const QString &table, const QStringList &columns, const ColumnValues &where,
                      const QString &orderBy)
{
    Statement s;
    if (!isIdentifier(table) || columns.isEmpty()) return s;
    for (const QString &c : columns)
        if (!isIdentifier(c)) return s;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
    if (!whereClause(where, &sql, &s.params)) return {};
    if (!orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orderBy;
    s.sql = sql;
    return s;
}

bool run(SharedModule &module, const Statement &statement)
{
    if (statement.sql.isEmpty()) {
        // A name outside the code's own tables: a programming fault, never run.
        module.msg(QStringLiteral("The statement could not be built."), 48);
        return false;
    }
    return module.ExecuteSQL(statement.sql, statement.params);
}

QString changedElsewhereMessage()
{
    return QStringLiteral("The record was changed or removed elsewhere, so it was not saved. "
                          "Your changes are still on the screen.");
}

bool runOne(SharedModule &module, const Statement &statement)
{
    if (statement.sql.isEmpty()) return run(module, statement);
    const auto once = [&] {
        int changed = -1;
        if (!module.ExecuteSQL(statement.sql, statement.params, &changed)) return false;
        if (changed == 1) return true;
        module.msg(changedElsewhereMessage(), 48);
        return false;
    };
    // Inside a unit of work its false rolls that unit back; alone it is its
    // own unit, so a statement that changed several rows leaves none changed.
    if (module.connection() && module.connection()->transactionOpen()) return once();
    return inTransaction(module, once);
}

bool sameStored(const QVariant &a, const QVariant &b)
{
    const bool aNull = !a.isValid() || a.isNull(), bNull = !b.isValid() || b.isNull();
    if (aNull || bNull) return aNull && bNull;
    // Text read by its bytes is the same only as the same bytes read so.
    if (db::isTextBytes(a) || db::isTextBytes(b)) return db::isTextBytes(a) && db::isTextBytes(b) && a.value<db::TextBytes>() == b.value<db::TextBytes>();
    const int at = a.typeId(), bt = b.typeId();
    if (at == QMetaType::QByteArray || bt == QMetaType::QByteArray)
        return at == bt && a.toByteArray() == b.toByteArray();
    if (at == QMetaType::QString || bt == QMetaType::QString) return at == bt && a.toString() == b.toString();
    const auto whole = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt || t == QMetaType::ULongLong
               || t == QMetaType::Bool;
    };
    if (whole(at) && whole(bt)) return a.toLongLong() == b.toLongLong();
    bool aOk = false, bOk = false;
    const double x = a.toDouble(&aOk), y = b.toDouble(&bOk);
    if (aOk && bOk) return x == y;
    return a == b;
}

void addChange(ColumnChanges &changes, const QString &column, const QVariant &value, const QVariant &read)
{
    if (!sameStored(value, read)) changes.append({column, value, read});
}

Statement updateChanged(const QString &table, const ColumnChanges &changes, const ColumnValues &key)
{
    Statement s;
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
    sql += QStringLiteral(" AND ") + held.join(QStringLiteral(" AND "));
    s.params << heldParams;
    s.sql = sql;
    return s;
}

bool writeChanges(SharedModule &module, const QString &table, const ColumnChanges &changes, const ColumnValues &key)
{
    if (changes.isEmpty()) return true;
    return runOne(module, updateChanged(table, changes, key));
}

db::RecordsetPtr open(SharedModule &module, const Statement &statement)
{
    if (statement.sql.isEmpty()) {
        module.msg(QStringLiteral("The statement could not be built."), 48);
        return std::make_shared<db::Recordset>();
    }
    return module.OpenRecordset(statement.sql, statement.params);
}

bool stillStored(SharedModule &module, const QString &table, const QString &column, const QVariant &value,
                 const QString &refusal, int style)
{
    const db::RecordsetPtr rs = open(module, selectWhere(table, {column}, {{column, value}}));
    if (!db::isOpen(rs)) return false;   // reported
    if (db::hasRow(rs)) return true;
    module.msg(refusal, style);
    return false;
}

bool inTransaction(SharedModule &module, const std::function<bool()> &work)
{
    const bool done = [&] {
        db::Transaction tx(module.connection());
        if (!tx.ok()) {
            if (module.connection())
                module.ReportLastError(QStringLiteral("BEGIN IMMEDIATE"));
            else
                module.msg(QStringLiteral("There is no open database connection."), 48);
            return false;
        }
        if (!work()) return false;   // the scope rolls back
        if (!tx.commit()) {
            module.ReportLastError(QStringLiteral("COMMIT"));
            return false;
        }
        return true;
    }();
    // What the work had to say is said once the lock is let go.
    module.sayHeld();
    return done;
}

QVariant lastInsertId(SharedModule &module)
{
    db::RecordsetPtr rs = module.OpenRecordset(QStringLiteral("SELECT last_insert_rowid()"));
    return db::hasRow(rs) ? rs->field(0) : QVariant();
}

} // namespace kit
