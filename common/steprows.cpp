/*
 * Reads a statement's result straight through the SQLite C API, one row at a time. stepRows runs
 * the same connection checks as the other statement runners, prepares exactly one statement, binds
 * each parameter by the rules in bind, and steps it. On each row it hands the callback one StepRow
 * wrapping the live statement. StepRow's accessors convert a column only when asked, into memory
 * SQLite owns for the current row. After preparing, the Finalizer ends the statement on every
 * return.
 */
#include "steprows.h"

#include "connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QTime>
#include <sqlite3.h>

namespace db {

bool StepRow::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

QStringView StepRow::textView(int column) const
{
    // UTF-16 as the driver reads it: the same characters, NULs included.
    const void *chars = sqlite3_column_text16(statement_, column);
    if (!chars) return {};
    // column_text16 is called before column_bytes16, so the byte count is that of the UTF-16 form
    // just made; halving it gives the QChar count, e.g. 6 bytes give 3 characters.
    return QStringView(static_cast<const QChar *>(chars), sqlite3_column_bytes16(statement_, column) / 2);
}

QString StepRow::text(int column) const { return textView(column).toString(); }

QByteArrayView StepRow::utf8(int column) const
{
    const unsigned char *bytes = sqlite3_column_text(statement_, column);
    if (!bytes) return {};
    return QByteArrayView(bytes, sqlite3_column_bytes(statement_, column));
}

qint64 StepRow::integer(int column) const { return sqlite3_column_int64(statement_, column); }

namespace {

// The driver's rule: an invalid value and a null text, bytes, date or time are NULL.
bool boundNull(const QVariant &v)
{
    // v.isNull() catches an invalid variant; the switch also treats a held null QString,
    // QByteArray, date or time as NULL, so QString() binds NULL while QString("") binds empty
    // text.
    if (v.isNull()) return true;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray: return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDateTime: return static_cast<const QDateTime *>(v.constData())->isNull();
    case QMetaType::QDate: return static_cast<const QDate *>(v.constData())->isNull();
    case QMetaType::QTime: return static_cast<const QTime *>(v.constData())->isNull();
    default: return false;
    }
}

int bind(sqlite3_stmt *s, int i, const QVariant &v)
{
    if (boundNull(v)) return sqlite3_bind_null(s, i);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(v.constData());
        // SQLITE_STATIC: these bytes belong to a value in the caller's params list, which lives
        // until stepRows returns and finalizes the statement. The converted texts below are
        // temporaries, so they use SQLITE_TRANSIENT and SQLite copies them.
        return sqlite3_bind_blob(s, i, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(s, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(s, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(s, i, v.toLongLong());
    case QMetaType::QDateTime: {
        const QString text = v.toDateTime().toString(Qt::ISODateWithMs);
        return sqlite3_bind_text16(s, i, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QString text = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        return sqlite3_bind_text16(s, i, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        const auto *text = static_cast<const QString *>(v.constData());
        return sqlite3_bind_text16(s, i, text->utf16(), int(text->size() * 2), SQLITE_STATIC);
    }
    default: {
        const QString text = v.toString();
        return sqlite3_bind_text16(s, i, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

struct Finalizer {
    sqlite3_stmt *statement = nullptr;
    ~Finalizer() { sqlite3_finalize(statement); }
};

} // namespace

bool stepRows(Connection &conn, const QString &sql, const QVariantList &params,
              const std::function<void(const StepRow &)> &row)
{
    conn.clearErrors();
    if (!conn.mayRun(sql)) return false;
    sqlite3 *h = conn.handle();
    auto fail = [&](int result, const QString &message) {
        // result & 0xff reduces an extended code such as SQLITE_CONSTRAINT_UNIQUE to its primary
        // SQLITE_CONSTRAINT, while the full value is kept as the native error. setError comes
        // first because noteFailure copies the errors just set when the transaction was lost.
        conn.setError(errorFromSqlite(result & 0xff, result, message));
        conn.noteFailure();
        return false;
    };
    // SQLite's own message, as the driver reports it.
    auto message = [&] { return QString::fromUtf16(static_cast<const char16_t *>(sqlite3_errmsg16(h))); };
    auto failHere = [&] { return fail(sqlite3_extended_errcode(h), message()); };
    if (!h) return fail(SQLITE_MISUSE, QStringLiteral("The connection is closed."));
    Finalizer s;
    const void *tail = nullptr;
    if (sqlite3_prepare16_v2(h, sql.utf16(), int((sql.size() + 1) * 2), &s.statement, &tail) != SQLITE_OK)
        return failHere();
    // Only blanks may follow the first statement: with "SELECT 1; SELECT 2" the tail holds "
    // SELECT 2" and the call is refused, while "SELECT 1; " leaves only a blank.
    if (tail && !QStringView(static_cast<const char16_t *>(tail)).trimmed().isEmpty())
        return fail(SQLITE_MISUSE, message());   // one statement a call
    if (sqlite3_bind_parameter_count(s.statement) != params.size())
        return fail(SQLITE_ERROR, QStringLiteral("Parameter count mismatch"));
    for (int i = 0; i < params.size(); ++i)
        if (bind(s.statement, i + 1, params.at(i)) != SQLITE_OK) return failHere();
    // One StepRow serves every row: it holds only the statement, so each accessor reads whichever
    // row was stepped last.
    const StepRow current(s.statement);
    for (;;) {
        const int result = sqlite3_step(s.statement);
        if (result == SQLITE_DONE) return true;
        // Any result other than a row or the end, such as a busy file or a constraint, stops the
        // loop; rows already handed to the callback stay handed.
        if (result != SQLITE_ROW) return failHere();
        row(current);
    }
}

} // namespace db
