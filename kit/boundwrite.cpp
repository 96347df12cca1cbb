#include "boundwrite.h"

#include "shared.h"

namespace kit {

bool run(SharedModule &module, const db::BoundStatement &statement)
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

bool runOne(SharedModule &module, const db::BoundStatement &statement)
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

bool writeChanges(SharedModule &module, const QString &table, const db::ColumnChanges &changes, const db::ColumnValues &key)
{
    if (changes.isEmpty()) return true;
    return runOne(module, db::updateChanged(table, changes, key));
}

db::RecordsetPtr open(SharedModule &module, const db::BoundStatement &statement)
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
    const db::RecordsetPtr rs = open(module, db::selectWhere(table, {column}, {{column, value}}));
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
