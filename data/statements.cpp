#include "statements.h"

#include "row.h"
#include "sqlitestatement.h"

namespace db {

void Statements::failed(StatementFailure::Kind kind, const QString &sql)
{
    if (!report_) return;
    StatementFailure f;
    f.kind = kind;
    f.sql = sql;
    if (kind != StatementFailure::Kind::NoConnection && conn_) f.errors = conn_->Errors();
    report_(f);
}

bool Statements::execute(const QString &sql, const QVariantList &params, int *rowsAffected)
{
    if (!conn_) {
        failed(StatementFailure::Kind::NoConnection, sql);
        return false;
    }
    if (conn_->execute(sql, params, rowsAffected)) return true;
    failed(StatementFailure::Kind::Action, sql);
    return false;
}

bool Statements::executeEach(const QString &sql, const QList<QVariantList> &rows)
{
    if (!conn_) {
        failed(StatementFailure::Kind::NoConnection, sql);
        return false;
    }
    if (conn_->executeEach(sql, rows)) return true;
    failed(StatementFailure::Kind::Action, sql);
    return false;
}

RecordsetPtr Statements::open(const QString &sql, const QVariantList &params)
{
    if (sql.isNull()) return nullptr;
    auto rs = std::make_shared<Recordset>();
    if (!conn_)
        failed(StatementFailure::Kind::NoConnection, sql);
    else if (!rs->open(sql, *conn_, params))
        failed(StatementFailure::Kind::Query, sql);
    return rs;
}

bool Statements::readRows(const QString &sql, const QVariantList &params,
                          const std::function<void(const Row &)> &row)
{
    return runQuery(sql, [&](Connection &conn) {
        // Read through SQLite itself, each row handed on as it is stepped to,
        // values as a recordset holds them (text that is not UTF-8 by its bytes).
        SqliteStatement statement(conn);
        if (!statement.prepare(sql, params)) return false;
        const Row current(statement);
        SqliteStatement::Step step;
        while ((step = statement.step()) == SqliteStatement::Step::Row) row(current);
        return step != SqliteStatement::Step::Failed;
    });
}

bool Statements::runQuery(const QString &sql, const std::function<bool(Connection &)> &run)
{
    if (sql.isNull()) return false;
    if (!conn_) {
        failed(StatementFailure::Kind::NoConnection, sql);
        return false;
    }
    const bool ok = run(*conn_);
    if (!ok) failed(StatementFailure::Kind::Query, sql);
    return ok;
}

QString Statements::screenAccess(const QString &user, const QString &screen, QString *why)
{
    // The user name comes from the login box: bound, never spliced into the text.
    const QString sql = QStringLiteral("select access from tblusers u, tblUserAccess a"
                                       " where a.Username = ? and screen = ? and a.Username = u.Username");
    if (!conn_) {
        failed(StatementFailure::Kind::NoConnection, sql);
        return QStringLiteral("0");
    }
    auto rs = std::make_shared<Recordset>();
    if (!rs->open(sql, *conn_, {user, screen})) {
        // Not read is not "no right": a later read may find it.
        if (why) *why = conn_->Errors().isEmpty() ? QString() : conn_->Errors().first().Description;
        return kAccessUnknown;
    }
    if (hasRow(rs))
        return TrimNull(rs->field(0));
    return QStringLiteral("0");
}

QString TrimNull(const QVariant &value)
{
    if (value.isNull() || !value.isValid()) return QString(QLatin1String(""));
    return value.toString().trimmed();
}

namespace {
const QString kNone = QStringLiteral("NONE");
bool reads(const QString &text, const QString &word)
{
    return text.trimmed().compare(word, Qt::CaseInsensitive) == 0;
}
} // namespace

bool isPlaceholderName(const QString &name) { return reads(name, kNone); }

bool isPlaceholderEmployee(const QString &lastName, const QString &firstName, const QString &middleName)
{
    return reads(lastName, kNone) && reads(firstName, kNone) && reads(middleName, QStringLiteral("N"));
}

bool isPlaceholderEntry(const QString &entryText)
{
    // Asked for every entry of a long list, and most do not start with the
    // word at all: that is found before any copy is made.
    const QStringView t = QStringView(entryText).trimmed();
    if (!t.startsWith(kNone, Qt::CaseInsensitive)) return false;
    if (t.size() == kNone.size()) return true;
    // "Last, First Middle" of the placeholder employee.
    const int comma = t.indexOf(QLatin1Char(','));
    if (comma < 0) return false;
    const QStringView last = t.left(comma);
    const QStringView rest = t.mid(comma + 1).trimmed();
    const int blank = rest.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) return false;
    return isPlaceholderEmployee(last.toString(), rest.left(blank).toString(), rest.mid(blank + 1).toString());
}

QString notPlaceholderEmployeeSql(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // coalesce: a row with a name missing is never the placeholder, and still listed.
    return QStringLiteral("NOT (lower(trim(coalesce(%1LastName, ''))) = 'none' "
                          "AND lower(trim(coalesce(%1FirstName, ''))) = 'none' "
                          "AND lower(trim(coalesce(%1MiddleName, ''))) = 'n')")
        .arg(p);
}

QString notPlaceholderNameSql(const QString &column)
{
    return QStringLiteral("lower(trim(coalesce(%1, ''))) <> 'none'").arg(column);
}

} // namespace db
