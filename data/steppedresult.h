#pragma once
// A QSqlQuery's rows stepped from a SqliteStatement, read forward only: what
// Statements::readRows hands its callers, so a list or tree reads its rows
// as a recordset does (text that is not UTF-8 by its bytes, TextBytes).
#include <QSqlResult>
#include <QStringList>

namespace db {

class SqliteStatement;

class SteppedResult : public QSqlResult {
public:
    // The statement is prepared and outlives the query made on this result.
    SteppedResult(const QSqlDriver *driver, SqliteStatement &statement);

protected:
    // Each value is read from the statement when it is asked for: a row is
    // not copied whole.
    QVariant data(int i) override;
    bool isNull(int i) override { return data(i).isNull(); }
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
    bool onRow_ = false;   // the statement stands on a row
};

} // namespace db
