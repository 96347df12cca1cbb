#pragma once
// What every upgrade routine shares: the upgrade's own connection, the log,
// the error text of the latest statement and the error flag, plus the one
// statement runner and the two table routines of the catalogue steps.
#include "data/connection.h"
#include "data/recordset.h"
#include "data/sqlitestatement.h"

#include <QString>
#include <QVariantList>

namespace upgrade {

inline const QString kCrLf = QStringLiteral("\r\n");

// Thrown by the first failed statement or read: the run stops there, as
// nothing after it could be kept (and SQLite may have ended the transaction).
struct UpgradeStopped {};

// Statement text with its bound values written in, for the log only.
QString renderSql(const QString &sql, const QVariantList &params);

class UpgradeSession {
public:
    explicit UpgradeSession(db::ConnectionPtr conn) : UpgradeConn(std::move(conn)) {}

    db::Connection &conn() { return *UpgradeConn; }

    // Runs one statement; on failure adds its error line(s) to ErrorText,
    // sets ErrorFlag and throws UpgradeStopped. logText replaces the statement
    // in the error line when given (so a secret value never reaches the log).
    bool sendSQL1(const QString &sql, const QVariantList &params = {}, const QString &logText = QString(),
                  int *rowsAffected = nullptr);

    // After a statement: moves ErrorText into the log, or appends the success line.
    bool report(const QString &successLine);
    void log(const QString &line) { LogText += line + kCrLf; }
    void fail() { ErrorFlag = 1; }

    // A read that is not a change. A failed read is logged and stops the run.
    bool read(db::Recordset &rs, const QString &sql, const QVariantList &params = {});

    void DeleteAllRecords(const QString &tableName);
    void PrintAllRecords(const QString &tableName);

    db::ConnectionPtr UpgradeConn;
    QString LogText;
    QString ErrorText;
    int ErrorFlag = 0;

    // Appends the error line(s) of a failed statement and stops the run.
    [[noreturn]] void stopAt(const QString &shownSql, int errorCount);
};

// One statement prepared once and run many times (back-fills, reseeding),
// on SQLite itself: a key read by its bytes is bound as those bytes.
class PreparedStatement {
public:
    PreparedStatement(UpgradeSession &session, const QString &sql);
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Same contract as sendSQL1.
    bool run(const QVariantList &params, int *rowsAffected = nullptr);
    // For a write aimed at one row: true when it changed exactly one. A
    // failure stops the run as run() does; no row changed is false, for the
    // caller to log as not done.
    bool runOne(const QVariantList &params);

private:
    UpgradeSession &session_;
    QString sql_;
    db::SqliteStatement statement_;
    bool prepared_ = false;
};

// A value read from the file as the log shows it: text that is not UTF-8 as
// its bytes in SQL's hex form (X'4DFC3031'), so the line names the row meant.
QString logValue(const QVariant &value);

} // namespace upgrade
