#pragma once
// The statement side of the shared module, with no window: runs statements
// and queries on the deliverable's connection and tells its caller of each
// failure. The kit's SharedModule shows those failures in message boxes and
// the hourglass around a query; a caller without windows reads them itself.
//
// Also the row rules every list and report shares: trimmed values and the
// placeholder rows.
#include "connection.h"
#include "recordset.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

namespace db {

class Row;

// One statement that did not run, as its caller is told of it.
struct StatementFailure {
    enum class Kind {
        NoConnection,   // no connection was set: a programming fault
        Action,         // an action statement (or BEGIN / COMMIT) failed
        Query,          // a query failed
    };
    Kind kind = Kind::Action;
    // The statement's text; values are bound and never part of it.
    QString sql;
    // The provider's errors of the failed call, in collection order.
    ErrorList errors;
};
using FailureReport = std::function<void(const StatementFailure &)>;

class Statements {
public:
    void setConnection(ConnectionPtr conn) { conn_ = std::move(conn); }
    ConnectionPtr connection() const { return conn_; }
    // Who is told of each failure (nobody by default).
    void setFailureReport(FailureReport report) { report_ = std::move(report); }

    // Runs one action statement with bound parameters; rowsAffected may be null.
    bool execute(const QString &sql, const QVariantList &params = {}, int *rowsAffected = nullptr);
    // Runs one action statement for each list of values, prepared once.
    bool executeEach(const QString &sql, const QList<QVariantList> &rows);
    // Runs one query and keeps its rows. No statement text gives no object; a
    // failed query comes back closed (State 0).
    RecordsetPtr open(const QString &sql, const QVariantList &params = {});
    // Runs one query and hands each row to `row` as it is read, with no copy
    // of the whole result kept. False on failure; rows already handed may
    // then be only part of the result.
    bool readRows(const QString &sql, const QVariantList &params, const std::function<void(const Row &)> &row);

    // Access value "0", "1" or "2" of the user on the screen; kAccessUnknown
    // when it could not be read (the file locked), with the reason in *why.
    // That failure is not told to the failure report: the caller says it.
    QString screenAccess(const QString &user, const QString &screen, QString *why = nullptr);

    // Tells the caller of the connection's last errors, for statements run
    // another way (BEGIN and COMMIT of a transaction).
    void failed(StatementFailure::Kind kind, const QString &sql);

private:
    bool runQuery(const QString &sql, const std::function<bool(Connection &)> &run);

    ConnectionPtr conn_;
    FailureReport report_;
};

// A right that could not be read: unknown, not none. It grants nothing until
// a later read finds it.
inline const QString kAccessUnknown = QStringLiteral("unknown");

// "" for null, else the text without leading and trailing blanks.
QString TrimNull(const QVariant &value);

// The placeholder rows, recognised by their whole names and never by a
// prefix ("None, spare" and "Noneman" are real names). Case and surrounding
// blanks do not matter.
// A department, job title or procedure named "NONE".
bool isPlaceholderName(const QString &name);
// The placeholder employee: last name "NONE", first name "NONE", middle name "N".
bool isPlaceholderEmployee(const QString &lastName, const QString &firstName, const QString &middleName);
// A list entry made from a placeholder row: its name alone ("NONE ") or the
// employee's display name ("NONE, NONE N ").
bool isPlaceholderEntry(const QString &entryText);
// SQL condition true for every employee row but the placeholder (code text, no values).
QString notPlaceholderEmployeeSql(const QString &alias = QString());
// SQL condition true for every row whose name column is not the placeholder's.
QString notPlaceholderNameSql(const QString &column);

} // namespace db
