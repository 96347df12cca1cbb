// Transactions that SQLite ends by itself (a full disk here): the scope
// knows, nothing more runs in it, and nothing of it is kept. Then the data
// layer's other refusals: NUL characters in statement text, read-only files.
#include "data/connection.h"
#include "data/recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

class LostTransaction : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The file needs a first page before it opens as a database.
            ConnectionPtr make = Connection::openMemory();
            ASSERT_TRUE(make->execute("VACUUM INTO ?", {path}));
        }
        c = Connection::open(path, nullptr);
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, pic BLOB)"));
        Recordset pages;
        ASSERT_TRUE(pages.open("PRAGMA page_count", *c));
        // Room for a few small rows, not for a large one.
        ASSERT_TRUE(c->execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages[0].toInt() + 4)));
    }
    int rows()
    {
        Recordset rs;
        EXPECT_TRUE(rs.open("SELECT count(*) FROM t", *c));
        return rs[0].toInt();
    }
    bool fillDisk() { return c->execute("INSERT INTO t (id, pic) VALUES (2, zeroblob(200000))"); }

    QTemporaryDir dir;
    QString path = dir.filePath("full.mde");
    ConnectionPtr c;
};

} // namespace

TEST_F(LostTransaction, NothingRunsAfterItAndNothingIsKept)
{
    {
        Transaction tx(c);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(c->execute("INSERT INTO t (id) VALUES (1)"));
        EXPECT_FALSE(fillDisk());
        EXPECT_TRUE(c->Errors().first().Description.contains("full")) << c->Errors().first().Description.toStdString();
        ASSERT_TRUE(c->transactionLost());
        EXPECT_FALSE(tx.active());

        // Run now, this row would be committed on its own.
        EXPECT_FALSE(c->execute("INSERT INTO t (id) VALUES (3)"));
        EXPECT_TRUE(c->Errors().first().Description.startsWith("The database ended the transaction after an earlier "
                                                               "error (database or disk is full)"))
            << c->Errors().first().Description.toStdString();
        Recordset rs;
        EXPECT_FALSE(rs.open("SELECT count(*) FROM t", *c));
        {
            Transaction inner(c);   // a routine that joins the lost one cannot begin
            EXPECT_FALSE(inner.ok());
        }
        EXPECT_FALSE(tx.commit());
        EXPECT_TRUE(c->Errors().first().Description.contains("ended the transaction"));
    }
    EXPECT_FALSE(c->transactionLost());
    EXPECT_EQ(rows(), 0);
    // The connection works again once the scope is over.
    EXPECT_TRUE(c->execute("INSERT INTO t (id) VALUES (4)"));
    EXPECT_EQ(rows(), 1);
}

TEST_F(LostTransaction, NestedScopesAllFail)
{
    Transaction outer(c);
    ASSERT_TRUE(c->execute("INSERT INTO t (id) VALUES (1)"));
    {
        Transaction inner(c);
        ASSERT_TRUE(inner.ok());
        EXPECT_FALSE(fillDisk());
        EXPECT_FALSE(inner.commit());
    }
    EXPECT_TRUE(c->transactionLost());
    EXPECT_FALSE(outer.commit());
    EXPECT_FALSE(c->transactionLost());
    EXPECT_EQ(rows(), 0);
}

TEST_F(LostTransaction, AnOrdinaryErrorLeavesTheTransactionOpen)
{
    {
        Transaction tx(c);
        ASSERT_TRUE(c->execute("INSERT INTO t (id) VALUES (1)"));
        EXPECT_FALSE(c->execute("INSERT INTO t (id) VALUES (1)"));   // duplicate key
        EXPECT_TRUE(tx.active());
        EXPECT_TRUE(c->execute("INSERT INTO t (id) VALUES (2)"));
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(rows(), 2);
}

// The same small file for the data layer's other refusals.
class DataLayer : public LostTransaction {};

// A NUL pasted into a field: stored whole as a bound value, refused with a
// plain message inside statement text (never SQLite's "unrecognized token").
TEST_F(DataLayer, ANulCharacterIsStoredWhenBoundAndRefusedInText)
{
    ASSERT_TRUE(c->execute("CREATE TABLE n (body TEXT)"));
    const QString withNul = QStringLiteral("before") + QChar(0) + QStringLiteral("after");
    ASSERT_TRUE(c->execute("INSERT INTO n (body) VALUES (?)", {withNul}));
    Recordset rs;
    ASSERT_TRUE(rs.open("SELECT length(CAST(body AS BLOB)) FROM n", *c));
    EXPECT_EQ(rs[0].toInt(), withNul.size());

    for (const bool query : {false, true}) {
        const QString sql = query ? QStringLiteral("SELECT * FROM n WHERE body = '") + withNul + QLatin1Char('\'')
                                  : QStringLiteral("INSERT INTO n (body) VALUES ('") + withNul + QStringLiteral("')");
        Recordset read;
        EXPECT_FALSE(query ? read.open(sql, *c) : c->execute(sql));
        ASSERT_EQ(c->Errors().size(), 1);
        EXPECT_EQ(c->Errors().first().Description,
                  QStringLiteral("A value holds a NUL character, which cannot be stored. Remove it and try again."));
    }
}

TEST_F(DataLayer, AReadOnlyConnectionSaysSo)
{
    EXPECT_FALSE(c->isReadOnly());
    ConnectionPtr reader = Connection::open(path, nullptr, true);
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->isReadOnly());
}
