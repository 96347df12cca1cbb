#pragma once
// A QSqlQuery's rows stepped from a SqliteStatement, read forward only: what
// Statements::readRows hands its callers, so a list or tree reads its rows
// as a recordset does (text that is not UTF-8 by its bytes, TextBytes).
#include <QSqlResult>
#include <QStringList>
#include <QVariantList>

namespace db {

class SqliteStatement;

class SteppedResult : public QSqlResult {
public:
    // The statement is prepared and outlives the query made on this result.
    SteppedResult(const QSqlDriver *driver, SqliteStatement &statement);

protected:
    QVariant data(int i) override { return row_.value(i); }
    bool isNull(int i) override { return row_.value(i).isNull(); }
    bool reset(const QString &) override { return false; }
    bool fetch(int i) override { return i == at() + 1 && fetchNext(); }
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetchNext() override;
    bool fetchLast() override { return false; }
    int size() override { return -1; }
    int numRowsAffected() override { return 0; }
    QSqlRecord record() const override;

private:
    SqliteStatement &statement_;
    QStringList names_;
    QVariantList row_;
};

} // namespace db
