// The data layer: connections, recordsets and transactions.
#include "data/connection.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "tests/support/memorydb.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;
using testing_support::memoryDb;

// A missing path and a file of 4096 'x' bytes must each give a null connection with exactly one
// error; since the list still holds one entry after the second failure, that open leaves only its
// own error rather than adding to the earlier one.
TEST(Connection, OpensExistingDatabasesOnly)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.mde");
    ErrorList errs;
    EXPECT_EQ(Connection::open(missing, &errs), nullptr);
    ASSERT_EQ(errs.size(), 1);
    EXPECT_FALSE(QFile::exists(missing)) << "opening must not create the file";

    const QString junk = dir.filePath("junk.mde");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(Connection::open(junk, &errs), nullptr);
    ASSERT_EQ(errs.size(), 1);
    EXPECT_EQ(errs.at(0).SQLState, "08001");

    const QString good = dir.filePath("good.mde");
    QString why;
    // Two connections on one created file both open, so an open does not keep a second one out.
    ASSERT_TRUE(schema::createDatabase(good, "pw", &why)) << why.toStdString();
    ConnectionPtr a = Connection::open(good, &errs);
    ConnectionPtr b = Connection::open(good, &errs);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isOpen() && b->isOpen());
}

// Field names match without regard to case ("NAME", "Pic"); State is 1 on an open recordset and 0
// after a failed open.
TEST(Recordset, StatesAndFields)
{
    ConnectionPtr c = memoryDb();
    Recordset rs;
    ASSERT_TRUE(rs.open("SELECT id, name, pic FROM t ORDER BY id", *c));
    EXPECT_EQ(rs.State(), 1);
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs.FieldCount(), 3);
    EXPECT_EQ(rs.field("NAME").toString(), "O'Brien");
    EXPECT_TRUE(rs.isNull("Pic"));
    rs.MoveNext();
    EXPECT_EQ(rs.blob("pic"), QByteArray::fromHex("00ff10"));
    EXPECT_EQ(rs[0].toInt(), 2);
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());

    // A query with no rows still opens, and sits at BOF and EOF at once.
    Recordset empty;
    ASSERT_TRUE(empty.open("SELECT * FROM t WHERE id = 99", *c));
    EXPECT_EQ(empty.State(), 1);
    EXPECT_TRUE(empty.BOF() && empty.isEOF());

    Recordset bad;
    EXPECT_FALSE(bad.open("SELEC nonsense", *c));
    EXPECT_EQ(bad.State(), 0);
    EXPECT_EQ(c->Errors().size(), 1);
    EXPECT_EQ(c->Errors().at(0).SQLState, "42000");

    // Only one statement per call: trailing text after ";" is refused.
    Recordset two;
    EXPECT_FALSE(two.open("SELECT 1; DELETE FROM t", *c));
    // The count of 2 read here shows the refused DELETE never ran.
    Recordset count;
    ASSERT_TRUE(count.open("SELECT count(*) FROM t", *c));
    EXPECT_EQ(count[0].toInt(), 2);
}

TEST(Transaction, RollsBackUnlessCommittedAndNests)
{
    ConnectionPtr c = memoryDb();
    {
        // Leaving this scope without commit undoes the DELETE, so the count below is still 2.
        Transaction tx(c);
        ASSERT_TRUE(tx.ok());
        c->execute("DELETE FROM t");
    }
    Recordset rs;
    rs.open("SELECT count(*) FROM t", *c);
    EXPECT_EQ(rs[0].toInt(), 2);
    {
        Transaction outer(c);
        c->execute("INSERT INTO t (id, name) VALUES (3, 'kept')");
        {
            // Only this uncommitted inner insert of 4 is undone; the outer commit keeps 3, giving
            // 1,2,3.
            Transaction inner(c);
            c->execute("INSERT INTO t (id, name) VALUES (4, 'dropped')");
        }
        EXPECT_TRUE(outer.commit());
    }
    rs.open("SELECT group_concat(id) FROM t", *c);
    EXPECT_EQ(rs[0].toString(), "1,2,3");
}
