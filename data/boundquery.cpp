/*
 * Runs one statement through QSqlQuery after the connection's checks, binding values by position;
 * on failure it copies the query's error to the connection and notes it for an open transaction.
 */
#include "boundquery.h"
#include "connection.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

bool execBound(Connection &conn, QSqlQuery &query, const QString &sql, const QVariantList &params)
{
    conn.clearErrors();
    if (!conn.mayRun(sql)) return false;
    bool ok = query.prepare(sql);
    if (ok) {
        for (int i = 0; i < params.size(); ++i) query.bindValue(i, params.at(i));
        ok = query.exec();
    }
    if (!ok) {
        conn.setErrorFrom(query.lastError());
        conn.noteFailure();
    }
    return ok;
}

} // namespace db
