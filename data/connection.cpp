#include "connection.h"

#include "sqlitestatement.h"

#include "sqlfunctions.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace db {

namespace {
// How long a statement waits for a file another connection holds.
constexpr int kBusyTimeoutMs = 5000;

// SQLite primary result codes used below.
enum { kError = 1, kAbort = 4, kBusy = 5, kLocked = 6, kCantOpen = 14, kConstraint = 19, kNotADb = 26 };

QString sqlStateFor(int primary)
{
    switch (primary) {
    case kError: return QStringLiteral("42000");
    case kConstraint: return QStringLiteral("23000");
    case kBusy:
    case kLocked: return QStringLiteral("HYT00");
    case kCantOpen:
    case kNotADb: return QStringLiteral("08001");
    default: return QStringLiteral("HY000");
    }
}

// A file that cannot be opened as a database reports the generic failure number.
ProviderError connectError(int primary, int extended, const QString &message)
{
    ProviderError e = errorFromSqlite(primary, extended, message);
    e.Number = kConnectFailure;
    e.SQLState = QStringLiteral("08001");
    return e;
}
} // namespace

ProviderError errorFromSqlite(int primary, int extended, const QString &message)
{
    ProviderError e;
    e.Description = message;
    e.Number = primary > 0 ? -(2147217900 + primary) : -2147467259;
    e.NativeError = extended;
    e.SQLState = sqlStateFor(primary);
    return e;
}

bool Connection::openHandle(const QString &target, int flags, ErrorList *errors)
{
    const QByteArray name = target.toUtf8();
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
        const int extended = h ? sqlite3_extended_errcode(h) : rc;
        sqlite3_close_v2(h);   // a handle is given even when the open fails
        if (errors) *errors = {connectError(rc & 0xff, extended, why)};
        return false;
    }
    sqlite3_extended_result_codes(h, 1);
    // Another program's save holds the file for a moment: wait for it, up to a bound.
    sqlite3_busy_timeout(h, kBusyTimeoutMs);
    if (!registerSqlFunctions(h)) {
        if (errors) *errors = {connectError(kError, sqlite3_extended_errcode(h), QString::fromUtf8(sqlite3_errmsg(h)))};
        sqlite3_close_v2(h);
        return false;
    }
    handle_ = h;
    return true;
}

ConnectionPtr Connection::open(const QString &path, ErrorList *errors, bool readOnly)
{
    auto fail = [&](int primary, const QString &msg) -> ConnectionPtr {
        if (errors) *errors = {connectError(primary, primary, msg)};
        return nullptr;
    };
    QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists())
        return fail(kCantOpen, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!fi.isFile())
        return fail(kCantOpen, QStringLiteral("'%1' is not a file.").arg(path));
    if (fi.size() == 0)
        return fail(kNotADb, QStringLiteral("'%1' is not a database file.").arg(path));

    ConnectionPtr c(new Connection);
    c->path_ = fi.absoluteFilePath();
    // An existing file only: never created here.
    if (!c->openHandle(c->path_, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, errors)) return nullptr;
    // SQLite opens anything lazily; the first read tells whether it is a database.
    SqliteStatement probe(*c);
    if (!probe.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"), {})
        || probe.step() == SqliteStatement::Step::Failed) {
        if (errors) {
            const ProviderError err = c->Errors().value(0);
            const int code = err.NativeError;
            const int primary = code ? (code & 0xff) : kNotADb;
            // A file another program holds is no wrong pick: keep SQLite's own error for it.
            *errors = {primary == kBusy || primary == kLocked ? errorFromSqlite(primary, code, err.Description)
                                                              : connectError(primary, code, err.Description)};
        }
        return nullptr;
    }
    if (errors) errors->clear();
    return c;
}

ConnectionPtr Connection::openNew(const QString &path, ErrorList *errors)
{
    const QFileInfo fi(path);
    if (!fi.isFile() || fi.size() != 0) {
        if (errors) *errors = {connectError(kCantOpen, kCantOpen, QStringLiteral("'%1' is not a new, empty file.").arg(path))};
        return nullptr;
    }
    ConnectionPtr c(new Connection);
    c->path_ = fi.absoluteFilePath();
    if (!c->openHandle(c->path_, SQLITE_OPEN_READWRITE, errors)) return nullptr;
    return c;
}

ConnectionPtr Connection::openMemory(ErrorList *errors)
{
    ConnectionPtr c(new Connection);
    c->path_ = QStringLiteral(":memory:");
    if (!c->openHandle(c->path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, errors))
        return nullptr;
    return c;
}

Connection::~Connection() { close(); }

void Connection::close()
{
    if (!handle_) return;
    // _v2: a statement still open (a report being read) ends the handle when it is finalized.
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

void Connection::setError(const ProviderError &err) { errors_ = {err}; }

bool Connection::transactionOpen() const
{
    sqlite3 *h = handle();
    return h && sqlite3_get_autocommit(h) == 0;
}

bool Connection::mayRun()
{
    if (!isOpen()) {
        errors_ = {errorFromSqlite(kCantOpen, kCantOpen, QStringLiteral("The connection is closed."))};
        return false;
    }
    if (!transactionLost()) return true;
    // Run now, the statement would take effect on its own, outside the
    // transaction that was meant to hold it.
    noteFailure();
    const QString cause = lostBy_.isEmpty() ? QString() : lostBy_.first().Description;
    errors_ = {errorFromSqlite(kAbort, kAbort,
                               QStringLiteral("The database ended the transaction after an earlier error%1; "
                                              "nothing of it was saved.")
                                   .arg(cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + QLatin1Char(')')))};
    return false;
}

void Connection::noteFailure()
{
    if (lostBy_.isEmpty() && transactionLost()) lostBy_ = errors_;
}

bool Connection::isReadOnly() const
{
    if (!isOpen()) return false;
    sqlite3 *h = handle();
    if (h && sqlite3_db_readonly(h, "main") == 1) return true;
    // Without a writable folder SQLite cannot make its journal, so no save works.
    const QFileInfo file(path_);
    return path_ != QLatin1String(":memory:") && (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable());
}

bool Connection::mayRun(const QString &sql)
{
    if (!mayRun()) return false;
    // SQLite's tokenizer stops at a NUL inside statement text ("unrecognized token").
    if (!sql.contains(QChar(0))) return true;
    errors_ = {errorFromSqlite(kError, kError,
                               QStringLiteral("A value holds a NUL character, which cannot be stored. "
                                              "Remove it and try again."))};
    return false;
}

bool Connection::execute(const QString &sql, const QVariantList &params, int *rowsAffected)
{
    // Through SQLite itself, so a value read by its bytes is bound as those bytes.
    SqliteStatement statement(*this);
    if (!statement.prepare(sql, params, true) || statement.step() == SqliteStatement::Step::Failed) return false;
    if (rowsAffected) *rowsAffected = statement.changes();
    return true;
}

bool Connection::executeEach(const QString &sql, const QList<QVariantList> &rows)
{
    SqliteStatement statement(*this);
    if (rows.isEmpty()) return statement.prepare(sql, {}, true);
    if (!statement.prepare(sql, rows.first())) return false;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (r > 0 && !statement.rebind(rows.at(r))) return false;
        if (statement.step() == SqliteStatement::Step::Failed) return false;
    }
    return true;
}

bool Connection::hasTable(const QString &name)
{
    // A question, not a statement of the caller's: its errors stay as they were.
    const ErrorList keep = errors_;
    bool found = false;
    {
        SqliteStatement q(*this);
        found = q.prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                          {name})
                && q.step() == SqliteStatement::Step::Row;
    }
    errors_ = keep;
    return found;
}

namespace {
int heldTransactions = 0;
} // namespace

Transaction::Transaction(const ConnectionPtr &conn) : conn_(conn)
{
    if (!conn_ || !conn_->isOpen()) return;
    if (conn_->txDepth_ == 0) {
        begun_ = conn_->execute(QStringLiteral("BEGIN IMMEDIATE"));
        if (begun_) ++heldTransactions;
    } else {
        savepoint_ = QStringLiteral("sp%1").arg(conn_->txDepth_);
        begun_ = conn_->execute(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    if (begun_) ++conn_->txDepth_;
}

int Transaction::held() { return heldTransactions; }

Transaction::~Transaction()
{
    if (begun_ && !done_) rollback();
}

bool Transaction::active() const { return begun_ && !done_ && !conn_->transactionLost(); }

bool Transaction::commit()
{
    if (!begun_ || done_) return false;
    if (!conn_->mayRun()) {   // lost: there is nothing left to commit
        ErrorList keep = conn_->Errors();
        rollback();
        conn_->errors_ = keep;
        return false;
    }
    bool ok = savepoint_.isEmpty() ? conn_->execute(QStringLiteral("COMMIT"))
                                   : conn_->execute(QStringLiteral("RELEASE ") + savepoint_);
    if (!ok) {
        ErrorList keep = conn_->Errors();
        rollback();
        conn_->errors_ = keep;
        return false;
    }
    end();
    return true;
}

void Transaction::rollback()
{
    if (!begun_ || done_) return;
    ErrorList keep = conn_->Errors();
    // A transaction SQLite has ended already has nothing left to undo.
    if (!conn_->transactionLost()) {
        if (savepoint_.isEmpty()) {
            conn_->execute(QStringLiteral("ROLLBACK"));
        } else {
            conn_->execute(QStringLiteral("ROLLBACK TO ") + savepoint_);
            conn_->execute(QStringLiteral("RELEASE ") + savepoint_);
        }
    }
    conn_->errors_ = keep;
    end();
}

void Transaction::end()
{
    done_ = true;
    if (--conn_->txDepth_ == 0) {
        conn_->lostBy_.clear();
        --heldTransactions;
    }
}

} // namespace db
