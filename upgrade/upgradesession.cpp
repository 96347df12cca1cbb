/*
 * Holds the session's SQL helpers. Each failure records an error line, sets ErrorFlag and throws
 * UpgradeStopped, which ends the run inside the caller's transaction. Error lines wait in
 * ErrorText until report moves them to LogText. renderSql turns a statement with parameters into
 * readable text for those lines.
 */
#include "upgrade/upgradesession.h"

#include "data/sqltext.h"

namespace upgrade {

namespace {

// Renders one bound value as an SQL literal for the log. Numbers and booleans appear bare, raw
// text bytes as an X'..' hex literal, anything else quoted, and null as NULL.
QString literal(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    if (db::isTextBytes(v)) return logValue(v);
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return v.toString();
    default:
        return db::quotedSql(v.toString());
    }
}

// Works like literal but for record dumps: null becomes empty, and a blob shows only its size, for
// example <12 bytes>.
QString dumpValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull()) return QString();
    if (db::isTextBytes(v)) return logValue(v);
    if (v.metaType().id() == QMetaType::QByteArray)
        return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    return v.toString();
}

} // namespace

QString logValue(const QVariant &value)
{
    // Raw text bytes appear as a hex blob literal so the exact stored bytes show; for example,
    // bytes 41 42 give X'4142'.
    if (!db::isTextBytes(value)) return value.toString();
    return QStringLiteral("X'") + QString::fromLatin1(value.value<db::TextBytes>().bytes.toHex().toUpper()) +
           QLatin1Char('\'');
}

QString renderSql(const QString &sql, const QVariantList &params)
{
    if (params.isEmpty()) return sql;
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    bool inQuote = false;
    int next = 0;
    for (const QChar c : sql) {
        // Quote tracking leaves a ? inside a string literal as written. A ? left over after the
        // values run out also stays as it is.
        if (c == QLatin1Char('\'')) inQuote = !inQuote;
        if (c == QLatin1Char('?') && !inQuote && next < params.size())
            out += literal(params.at(next++));
        else
            out += c;
    }
    return out;
}

void UpgradeSession::stopAt(const QString &shownSql, int errorCount)
{
    // One line is written per connection error, and always at least one.
    for (int i = 0; i < qMax(1, errorCount); ++i)
        ErrorText += QStringLiteral("Database not updated: Error Executing SQL Statement: ") + shownSql + kCrLf;
    ErrorFlag = 1;
    throw UpgradeStopped{};
}

bool UpgradeSession::sendSQL1(const QString &sql, const QVariantList &params, const QString &logText,
                              int *rowsAffected)
{
    if (UpgradeConn->execute(sql, params, rowsAffected)) return true;
    stopAt(logText.isEmpty() ? renderSql(sql, params) : logText, UpgradeConn->Errors().size());
}

bool UpgradeSession::report(const QString &successLine)
{
    // Pending error lines take the place of the success line, so an operation that recorded errors
    // is not reported as done.
    if (!ErrorText.isEmpty()) {
        LogText += ErrorText;
        ErrorText.clear();
        return false;
    }
    log(successLine);
    return true;
}

bool UpgradeSession::read(db::Recordset &rs, const QString &sql, const QVariantList &params)
{
    if (rs.open(sql, *UpgradeConn, params)) return true;
    const QString why = db::firstErrorText(*UpgradeConn);
    log(QStringLiteral("Database not updated: Error Reading: ") + renderSql(sql, params) +
        (why.isEmpty() ? QString() : QStringLiteral(" (") + why + QLatin1Char(')')));
    ErrorFlag = 1;
    throw UpgradeStopped{};
}

void UpgradeSession::DeleteAllRecords(const QString &tableName)
{
    sendSQL1(QStringLiteral("DELETE FROM ") + tableName);
    report(tableName + QStringLiteral(" - All Records Deleted"));
}

void UpgradeSession::PrintAllRecords(const QString &tableName)
{
    log(tableName + QStringLiteral(": Dumping all records"));
    db::Recordset rs;
    if (!read(rs, QStringLiteral("select * from ") + tableName)) return;
    if (rs.RecordCount() == 0) {
        log(tableName + QStringLiteral(": table is empty."));
        return;
    }
    for (const QVariantList &row : rs.rows()) {
        QStringList values;
        values.reserve(row.size());
        for (const QVariant &v : row) values << dumpValue(v);
        log(tableName + QStringLiteral(": Record (") + values.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
}

PreparedStatement::PreparedStatement(UpgradeSession &session, const QString &sql)
    : session_(session), sql_(sql), statement_(session.conn())
{
}

bool PreparedStatement::run(const QVariantList &params, int *rowsAffected)
{
    // Prepared on the first run, bound again on each later one.
    const bool bound = prepared_ ? statement_.rebind(params) : statement_.prepare(sql_, params);
    // After the first successful prepare, later runs only rebind. A failed prepare leaves
    // prepared_ false.
    prepared_ = prepared_ || bound;
    if (!bound || statement_.step() == db::SqliteStatement::Step::Failed)
        session_.stopAt(renderSql(sql_, params), session_.conn().Errors().size());
    if (rowsAffected) *rowsAffected = statement_.changes();
    return true;
}

bool PreparedStatement::runOne(const QVariantList &params)
{
    int rows = 0;
    run(params, &rows);
    // True only when exactly one row changed; a failing statement has already thrown inside run.
    return rows == 1;
}

} // namespace upgrade
