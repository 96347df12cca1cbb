/*
 * Adapts a prepared SQLite statement to a forward-only QSqlResult. Each fetch steps the statement,
 * and values are read from it on demand, so rows are never buffered.
 */
#include "steppedresult.h"

#include "sqlitestatement.h"

#include <QSqlField>
#include <QSqlRecord>

namespace db {

SteppedResult::SteppedResult(const QSqlDriver *driver, SqliteStatement &statement)
    : QSqlResult(driver), statement_(statement), names_(statement.columnNames())
{
    setForwardOnly(true);
    setSelect(true);
    setActive(true);
    setAt(QSql::BeforeFirstRow);
}

bool SteppedResult::fetchNext()
{
    if (at() == QSql::AfterLastRow) return false;
    onRow_ = statement_.step() == SqliteStatement::Step::Row;
    if (!onRow_) {
        setAt(QSql::AfterLastRow);
        return false;
    }
    // at() is negative before the first row, so the first fetch lands on 0 and later ones count up
    // by one.
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

QVariant SteppedResult::data(int i) { return onRow_ ? statement_.value(i) : QVariant(); }

QSqlRecord SteppedResult::record() const
{
    QSqlRecord r;
    for (const QString &name : names_) r.append(QSqlField(name));
    return r;
}

} // namespace db
