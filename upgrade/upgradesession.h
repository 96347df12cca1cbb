#pragma once
// What every upgrade routine shares: the upgrade's own connection, the log,
// the error text of the latest statement and the error flag, plus the one
// statement runner and the two table routines of the catalogue steps.
#include "data/connection.h"
#include "data/recordset.h"

#include <QSqlQuery>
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

// One statement prepared once and run many times (back-fills, reseeding).
class PreparedStatement {
public:
    PreparedStatement(UpgradeSession &session, const QString &sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement &) = delete;
    PreparedStatement &operator=(const PreparedStatement &) = delete;

    // Same contract as sendSQL1.
    bool run(const QVariantList &params, int *rowsAffected = nullptr);

private:
    UpgradeSession &session_;
    QString sql_;
    QSqlQuery query_;
    bool prepared_ = false;
};

} // namespace upgrade
