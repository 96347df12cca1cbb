#include "recordset.h"
#include "boundquery.h"
#include "connection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

bool Recordset::open(const QString &sql, Connection &conn, const QVariantList &params)
{
    Close();
    QSqlQuery q(conn.database());
    q.setForwardOnly(true);
    if (!execBound(conn, q, sql, params)) return false;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) names_ << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(names_.size());
        for (int i = 0; i < names_.size(); ++i) row << q.value(i);
        rows_ << row;
    }
    if (q.lastError().isValid()) {
        conn.setErrorFrom(q.lastError());
        conn.noteFailure();
        rows_.clear();
        names_.clear();
        return false;
    }
    q.finish();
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
