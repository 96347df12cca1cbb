// The statement side of the shared module without windows: each failure
// reaches its caller with its kind, its text and the provider's errors, and
// nothing else is told.
#include "data/connection.h"
#include "data/recordset.h"
#include "data/sqlitestatement.h"
#include "data/statements.h"
#include "tests/support/memorydb.h"

#include <QList>
#include "data/row.h"
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace db;
using testing_support::memoryDb;

namespace {

// Holds a Statements on one connection and collects each failure its report callback receives, in
// the order told, so a test can count and inspect them.
struct Told {
    Statements statements;
    QList<StatementFailure> failures;
    explicit Told(ConnectionPtr conn)
    {
        statements.setConnection(std::move(conn));
        // The callback holds this, so failures land in this object's list only while it stays
        // where it was built.
        statements.setFailureReport([this](const StatementFailure &f) { failures << f; });
    }
};

using Kind = StatementFailure::Kind;

// One row of the table-driven test: whether a connection is given, what runs, what it should
// return and what failure, if any, is told.
struct Case {
    const char *name;
    bool connected;
    // Runs the statement; true when it says it ran.
    std::function<bool(Statements &)> run;
    bool ran;
    // The failure told, when one is.
    bool told;
    // Checked only when told is true, like sql and sqlState.
    Kind kind;
    QString sql;
    // Tested only by its first character, so an empty literal selects the branch that expects no
    // provider errors at all.
    const char *sqlState;   // of the one provider error, "" for none
};

// The seeded table already holds ids 1 and 2, so binding either is refused by the key while fresh
// ids are written.
const QString kDuplicate = QStringLiteral("INSERT INTO t (id, name) VALUES (?, ?)");
// Names a table the seeded database lacks, so the statement fails when run.
const QString kNowhere = QStringLiteral("SELECT * FROM nowhere WHERE id = ?");

} // namespace

TEST(Statements, EachFailureReachesTheCallerWithItsTextAndErrors)
{
    // Each runner binds 7 to the placeholder and ignores the rows; only the returned flag is
    // compared with ran.
    auto readAll = [](const QString &sql) {
        return [sql](Statements &s) { return s.readRows(sql, {7}, [](const db::Row &) {}); };
    };
    auto opened = [](const QString &sql) {
        // Converts the recordset pointer from open into a flag with isOpen.
        return [sql](Statements &s) { return isOpen(s.open(sql, {7})); };
    };
    // Cases without a connection get nullptr, so the kind is NoConnection with no provider errors,
    // yet the failure still carries the statement text.
    const Case cases[] = {
        {"an action that runs", true, [](Statements &s) { return s.execute("UPDATE t SET name = ? WHERE id = 1", {"x"}); },
         true, false, Kind::Action, {}, ""},
        {"an action refused by a key", true, [](Statements &s) { return s.execute(kDuplicate, {1, "secret value"}); },
         false, true, Kind::Action, kDuplicate, "23000"},
        {"a query that runs", true, opened("SELECT * FROM t WHERE id <> ?"), true, false, Kind::Query, {}, ""},
        {"a query of a missing table", true, opened(kNowhere), false, true, Kind::Query, kNowhere, "42000"},
        {"rows read of a missing table", true, readAll(kNowhere), false, true, Kind::Query, kNowhere, "42000"},
        {"rows read", true, readAll("SELECT * FROM t WHERE id <> ?"), true, false, Kind::Query, {}, ""},
        {"an action without a connection", false, [](Statements &s) { return s.execute(kDuplicate, {1, "x"}); },
         false, true, Kind::NoConnection, kDuplicate, ""},
        {"an action for each row", true, [](Statements &s) { return s.executeEach(kDuplicate, {{5, "a"}, {6, "b"}}); },
         true, false, Kind::Action, {}, ""},
        {"an action for each row, one refused by a key", true,
         [](Statements &s) { return s.executeEach(kDuplicate, {{5, "a"}, {2, "secret value"}, {6, "b"}}); }, false, true,
         Kind::Action, kDuplicate, "23000"},
        {"an action for each row without a connection", false,
         [](Statements &s) { return s.executeEach(kDuplicate, {{5, "a"}}); }, false, true, Kind::NoConnection, kDuplicate,
         ""},
        {"a query without a connection", false, opened(kNowhere), false, true, Kind::NoConnection, kNowhere, ""},
        {"rows read without a connection", false, readAll(kNowhere), false, true, Kind::NoConnection, kNowhere, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new Told per case keeps each case's failure list starting empty.
        Told t(c.connected ? memoryDb() : nullptr);
        EXPECT_EQ(c.run(t.statements), c.ran);
        // An assertion here ends the whole test, since first() below needs exactly one element
        // when a failure is expected.
        ASSERT_EQ(t.failures.size(), c.told ? 1 : 0);
        if (!c.told) continue;
        const StatementFailure &f = t.failures.first();
        EXPECT_EQ(f.kind, c.kind);
        // The expected text keeps its placeholders, so bound values such as "secret value" never
        // appear in the failure.
        EXPECT_EQ(f.sql, c.sql) << "the text as run, its values bound apart";
        // For example, the key refusal expects exactly one provider error with state "23000" and a
        // non-empty description.
        if (*c.sqlState) {
            ASSERT_EQ(f.errors.size(), 1);
            EXPECT_EQ(f.errors.first().SQLState, QString::fromLatin1(c.sqlState));
            EXPECT_FALSE(f.errors.first().Description.isEmpty());
        } else {
            EXPECT_TRUE(f.errors.isEmpty());
        }
    }
}

// Each list of values is written in turn, with its own values, up to the
// first that fails; nothing after it.
TEST(Statements, AnActionForEachRowWritesEveryRowUpToAFailure)
{
    Told t(memoryDb());
    // A null QVariant binds as SQL NULL, read back below as "<null>" through coalesce; the quote
    // in "O'Hare" is bound, so it needs no escaping.
    ASSERT_TRUE(t.statements.executeEach(kDuplicate, {{10, "ten"}, {11, QVariant()}, {12, "O'Hare"}}));
    // Id 1 exists, so 20 is written, 1 is refused and 21 is never tried; the false return reports
    // the refusal while 20 stays.
    ASSERT_FALSE(t.statements.executeEach(kDuplicate, {{20, "twenty"}, {1, "taken"}, {21, "never"}}));
    QStringList rows;
    t.statements.readRows("SELECT id, coalesce(name, '<null>') FROM t ORDER BY id", {}, [&](const db::Row &q) {
        rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    });
    // In id order: the two seeded rows, the three of the first batch and the one written before
    // the refusal.
    EXPECT_EQ(rows, QStringList({"1 O'Brien", "2 smith", "10 ten", "11 <null>", "12 O'Hare", "20 twenty"}));
}

TEST(Statements, NoTextRunsNothingAndTellsNothing)
{
    Told t(memoryDb());
    // A null QString counts as no statement: open gives nullptr, readRows false, and nothing is
    // reported.
    EXPECT_EQ(t.statements.open(QString()), nullptr);
    EXPECT_FALSE(t.statements.readRows(QString(), {}, [](const db::Row &) {}));
    EXPECT_TRUE(t.failures.isEmpty());
    // An empty text is a statement, and fails as one.
    EXPECT_EQ(t.statements.open(QStringLiteral(""))->State(), Recordset::adStateClosed);
    EXPECT_EQ(t.failures.size(), 1);
}

TEST(Statements, WithoutAReportFailuresAreReadFromTheConnection)
{
    Statements s;
    s.setConnection(memoryDb());
    // Without setFailureReport nothing is called back; the connection's Errors keep what the
    // provider said.
    EXPECT_FALSE(s.execute(kDuplicate, {2, "dup"}));
    ASSERT_EQ(s.connection()->Errors().size(), 1);
    EXPECT_EQ(s.connection()->Errors().first().SQLState, "23000");
}

TEST(Statements, AnEarlierStatementsErrorsAreToldAgainOnRequest)
{
    // BEGIN and COMMIT run on the connection itself; their failure is told as an action's.
    Told t(memoryDb());
    // Places errors on the connection as a failed statement would leave them, so failed has
    // something to copy.
    t.statements.connection()->setErrors({ProviderError{"first", -1, 7, "S1"}, ProviderError{"second", 5, -3, "S2"}});
    // failed reports every connection error in order under the given kind and text, so the second
    // keeps its description.
    t.statements.failed(Kind::Action, QStringLiteral("COMMIT"));
    ASSERT_EQ(t.failures.size(), 1);
    EXPECT_EQ(t.failures.first().sql, "COMMIT");
    ASSERT_EQ(t.failures.first().errors.size(), 2);
    EXPECT_EQ(t.failures.first().errors.at(1).Description, "second");
}

TEST(Statements, ScreenAccessIsReadByTheBoundUserName)
{
    Told t(memoryDb());
    ConnectionPtr c = t.statements.connection();
    ASSERT_TRUE(c->execute("CREATE TABLE tblUsers (Username TEXT)"));
    ASSERT_TRUE(c->execute("CREATE TABLE tblUserAccess (Username TEXT, Screen TEXT, Access INTEGER)"));
    ASSERT_TRUE(c->execute("INSERT INTO tblUsers VALUES ('O''Hara')"));
    ASSERT_TRUE(c->execute("INSERT INTO tblUserAccess VALUES ('O''Hara', 'QCOTCO', 1), ('gone', 'QCOTCO', 2)"));
    struct Access { const char *user, *screen, *want; };
    // Values are bound: the quoted name matches its row, a screen without a row gives "0", "gone"
    // has a right but no tblUsers row and gives "0", and a name made of quotes and OR matches
    // nothing.
    for (const Access &k : {Access{"O'Hara", "QCOTCO", "1"}, Access{"O'Hara", "QCOTDE", "0"}, Access{"gone", "QCOTCO", "0"},
                            Access{"x' OR '1'='1", "QCOTCO", "0"}})
        EXPECT_EQ(t.statements.screenAccess(k.user, k.screen), k.want) << k.user << " " << k.screen;
    // None of these lookups reports a failure.
    EXPECT_TRUE(t.failures.isEmpty());
}

TEST(Statements, AnAccessThatCouldNotBeReadIsUnknownNotNone)
{
    // Another program holds the file locked: the right is unknown, with why,
    // and read as stored once the lock has ended.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("locked.mde"));
    {
        ConnectionPtr made = memoryDb();
        ASSERT_TRUE(made->execute("CREATE TABLE tblUsers (Username TEXT)"));
        ASSERT_TRUE(made->execute("CREATE TABLE tblUserAccess (Username TEXT, Screen TEXT, Access INTEGER)"));
        ASSERT_TRUE(made->execute("INSERT INTO tblUsers VALUES ('dbo')"));
        ASSERT_TRUE(made->execute("INSERT INTO tblUserAccess VALUES ('dbo', 'QEMTEP', 2)"));
        // Writes the in-memory database to the file so two connections can open it.
        ASSERT_TRUE(made->execute("VACUUM INTO ?", {path}));
    }
    ConnectionPtr c = Connection::open(path, nullptr);
    ASSERT_TRUE(c);
    // With no busy wait, a read meeting the lock fails at once instead of retrying.
    ASSERT_TRUE(c->execute("PRAGMA busy_timeout = 0"));
    Told t(c);
    ConnectionPtr other = Connection::open(path, nullptr);
    ASSERT_TRUE(other);
    // An exclusive transaction on the second connection keeps the first from reading the file.
    ASSERT_TRUE(other->execute("BEGIN EXCLUSIVE"));
    QString why;
    // The read failed, so the right is kAccessUnknown rather than "0", and the reason is written
    // into why.
    EXPECT_EQ(t.statements.screenAccess("dbo", "QEMTEP", &why), kAccessUnknown);
    EXPECT_TRUE(why.contains(QStringLiteral("locked"))) << why.toStdString();
    // The lookup cannot tell a missing row from a failed read while locked, so this also gives
    // kAccessUnknown.
    EXPECT_EQ(t.statements.screenAccess("dbo", "QEMTDE"), kAccessUnknown) << "a screen without a row is not known either";
    EXPECT_TRUE(t.failures.isEmpty()) << "the caller says it, once";
    // Ending the lock lets the same Statements read again with no reopening.
    ASSERT_TRUE(other->execute("ROLLBACK"));
    EXPECT_EQ(t.statements.screenAccess("dbo", "QEMTEP"), "2");
    EXPECT_EQ(t.statements.screenAccess("dbo", "QEMTDE"), "0");
}

TEST(Statements, ARowReadOneByOneGivesEachValueAsItIsStoredHoweverOftenAsked)
{
    // Each value is read from SQLite when asked for: asked twice, out of
    // order or past the last column, a row still gives what a recordset
    // reads of it.
    ConnectionPtr conn = memoryDb();
    ASSERT_TRUE(conn->execute("CREATE TABLE v (a, b, c, d, e, f)"));
    // Row one holds integer, real, text, text with a NUL byte, NULL and a blob; row two text that
    // is not UTF-8, UTF-8 text and two empty strings.
    ASSERT_TRUE(conn->execute("INSERT INTO v VALUES (7, 2.5, 'Smith', CAST(X'41004243' AS TEXT), NULL, X'00FF'), "
                              "(-1, 0.0, CAST(X'4DFC' AS TEXT), 'M\xC3\xBCller', '', '')"));
    const QString sql = QStringLiteral("SELECT a, b, c, d, e, f FROM v ORDER BY rowid");
    Recordset rs;
    // The recordset reads every row at once and serves as the reference each value is compared
    // with.
    ASSERT_TRUE(rs.open(sql, *conn));
    Statements statements;
    statements.setConnection(conn);
    QList<QVariantList> asked;
    ASSERT_TRUE(statements.readRows(sql, {}, [&](const db::Row &q) {
        QVariantList row;
        // Columns are read last to first, then read again below in order, so every value is asked
        // twice and out of order.
        for (int i = 5; i >= 0; --i) row.prepend(q.value(i));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(q.value(i), row.at(i)) << i;
        EXPECT_EQ(q.isNull(4), row.at(4).isNull());
        // An index past the last column gives an invalid QVariant, not an error.
        EXPECT_FALSE(q.value(6).isValid());
        asked << row;
    }));
    ASSERT_EQ(asked.size(), 2);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 6; ++i) {
            const QVariant &mine = asked.at(r).at(i), stored = rs.rows().at(r).at(i);
            // Both type and value must match, so a blob read as text or text read as bytes would
            // fail here.
            EXPECT_EQ(mine.metaType(), stored.metaType()) << r << ',' << i;
            EXPECT_EQ(mine, stored) << r << ',' << i;
        }
    // Text with a NUL byte is read whole; text that is not UTF-8 by its bytes.
    EXPECT_EQ(asked.at(0).at(3).toString(), QString::fromLatin1("A\0BC", 4));
    // isTextBytes marks text whose bytes are not valid UTF-8.
    EXPECT_TRUE(isTextBytes(asked.at(1).at(2)));
    EXPECT_EQ(asked.at(1).at(3).toString(), QString::fromUtf8("M\xC3\xBCller"));
    EXPECT_TRUE(asked.at(0).at(4).isNull());
    // An empty string stays distinct from NULL.
    EXPECT_FALSE(asked.at(1).at(4).isNull());
}
