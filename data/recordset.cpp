#include "recordset.h"
#include "connection.h"
#include "sqlitestatement.h"

namespace db {

bool Recordset::open(const QString &sql, Connection &conn, const QVariantList &params)
{
    Close();
    // Read through SQLite itself: text that is not UTF-8 is kept by its bytes
    // (TextBytes), so what a save holds and keys by matches what is stored.
    SqliteStatement statement(conn);
    if (!statement.prepare(sql, params)) return false;
    names_ = statement.columnNames();
    SqliteStatement::Step step;
    while ((step = statement.step()) == SqliteStatement::Step::Row) rows_ << statement.rowValues();
    if (step == SqliteStatement::Step::Failed) {
        rows_.clear();
        names_.clear();
        return false;
    }
    open_ = true;
    pos_ = 0;
    return true;
}

int Recordset::fieldIndex(const QString &name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Recordset::field(int i) const
{
    if (!open_ || pos_ < 0 || pos_ >= rows_.size() || i < 0 || i >= names_.size()) return {};
    return rows_.at(pos_).at(i);
}

QVariant Recordset::field(const QString &name) const { return field(fieldIndex(name)); }

} // namespace db
