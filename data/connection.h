#pragma once
// The data layer: one open database file, its provider errors and scoped
// transactions. Stands where the system had an ADO connection over Jet.
// The connection opens the file on SQLite itself and owns the handle; every
// statement runs through SqliteStatement on it.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;

namespace db {

// One record of the provider's error collection after a call.
//
// How SQLite's result maps onto it:
//   Number      = -(2147217900 + primary result code), the negative HRESULT-like
//                 value callers expect (e.g. SQLITE_ERROR 1 -> -2147217901);
//                 0x80004005-style connection failures use -2147467259.
//   NativeError = SQLite's extended result code (e.g. 2067 SQLITE_CONSTRAINT_UNIQUE).
//   SQLState    = "42000" syntax/schema errors (SQLITE_ERROR), "23000" constraint
//                 violations, "HYT00" busy/locked, "08001" cannot open,
//                 "HY000" anything else.
//   Description = SQLite's message text.
// Number of every failure to open a database file (the provider's unspecified failure).
constexpr qint32 kConnectFailure = -2147467259;

struct ProviderError {
    QString Description;
    qint32 Number = 0;
    qint32 NativeError = 0;
    QString SQLState;
};
using ErrorList = QList<ProviderError>;

class Connection;
using ConnectionPtr = std::shared_ptr<Connection>;

class Connection {
public:
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing database file only: a missing file or a file that is
    // not a SQLite database gives nullptr and the reason in *errors.
    // readOnly opens it for reading only (reports).
    static ConnectionPtr open(const QString &path, ErrorList *errors, bool readOnly = false);
    // A file just made empty for a new database (schema::createDatabase),
    // read-write; never created here either.
    static ConnectionPtr openNew(const QString &path, ErrorList *errors);
    // A private in-memory database (tests, fixtures).
    static ConnectionPtr openMemory(ErrorList *errors = nullptr);

    bool isOpen() const { return handle_ != nullptr; }
    void close();
    QString path() const { return path_; }
    // SQLite's own handle, null once closed: for the data room's statements
    // and for tests that watch what runs on it.
    sqlite3 *handle() const { return handle_; }

    // Errors of the last call made through this connection.
    const ErrorList &Errors() const { return errors_; }
    void clearErrors() { errors_.clear(); }

    // Runs one statement with positional ('?') parameters.
    // Returns false and fills Errors() on failure. rowsAffected may be null.
    bool execute(const QString &sql, const QVariantList &params = {}, int *rowsAffected = nullptr);
    // Runs one statement once for each list of values, prepared once (a
    // group's records). Stops at the first failure, Errors() filled; the
    // rows before it stay written unless the caller's transaction rolls back.
    bool executeEach(const QString &sql, const QList<QVariantList> &rows);

    void setError(const ProviderError &err);
    // The whole collection at once (a provider may report several records).
    void setErrors(const ErrorList &errs) { errors_ = errs; }

    // Whether the database has the table; names compare without regard to case.
    bool hasTable(const QString &name);

    // Whether SQLite holds an open transaction on this connection right now.
    bool transactionOpen() const;
    // True while a Transaction scope is alive whose transaction SQLite has
    // already ended by itself (full disk, I/O error, interrupt): its work is
    // gone, and no statement may run until that scope ends.
    bool transactionLost() const { return txDepth_ > 0 && !transactionOpen(); }
    // Whether a statement may run now; when not, Errors() say why. Every
    // statement of the program (here, in Recordset, prepared loops) asks first.
    bool mayRun();
    // The same, for this statement text (refused when it holds a NUL character).
    bool mayRun(const QString &sql);
    // Whether saves cannot work: the file or its folder is read-only.
    bool isReadOnly() const;
    // After a failed statement: notes when it ended the transaction held.
    void noteFailure();

private:
    Connection() = default;
    // Opens `target` (a path or ":memory:") with SQLite's flags; false with *errors filled.
    bool openHandle(const QString &target, int flags, ErrorList *errors);
    friend class Transaction;
    friend class SqliteStatement;
    sqlite3 *handle_ = nullptr;
    QString path_;
    ErrorList errors_;
    ErrorList lostBy_;   // the failure that ended the held transaction
    int txDepth_ = 0;
};

// Scoped transaction: rolls back unless commit() was called. Nested scopes
// join the outer one (savepoints), so a routine can use one whatever its caller does.
class Transaction {
public:
    explicit Transaction(const ConnectionPtr &conn);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    bool ok() const { return begun_; }   // false when BEGIN failed
    // Begun, not yet ended, and still held by SQLite.
    bool active() const;
    // False (and nothing kept) when the transaction was already lost.
    bool commit();
    void rollback();
    // How many connections of this process hold a write transaction now.
    static int held();
private:
    void end();
    ConnectionPtr conn_;
    QString savepoint_;
    bool begun_ = false;
    bool done_ = false;
};

ProviderError errorFromSqlite(int primary, int extended, const QString &message);

} // namespace db

Q_DECLARE_METATYPE(db::ConnectionPtr)
