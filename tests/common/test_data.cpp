// The data layer and the statement/recordset routines with their error report.
#include "common/connection.h"
#include "common/recordset.h"
#include "common/schema.h"
#include "common/shared.h"
#include "platform/pointer.h"
#include "tests/support/scriptedseam.h"
#include "tests/support/seedrows.h"
#include "tests/support/templatedb.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

// Each call makes a fresh in-memory database with table t. Row 1's name contains an apostrophe and
// its picture is null; row 2 has a three-byte blob. Names compare without regard to case.
ConnectionPtr memoryDb()
{
    ConnectionPtr c = Connection::openMemory();
    c->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE, pic BLOB)");
    c->execute("INSERT INTO t (id, name, pic) VALUES (1, 'O''Brien', NULL), (2, 'smith', x'00ff10')");
    return c;
}

} // namespace

TEST(Connection, OpensExistingDatabasesOnly)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.mde");
    ErrorList errs;
    // A missing file gives null and one error, and the file is not created.
    EXPECT_EQ(Connection::open(missing, &errs), nullptr);
    ASSERT_EQ(errs.size(), 1);
    EXPECT_FALSE(QFile::exists(missing)) << "opening must not create the file";

    const QString junk = dir.filePath("junk.mde");
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' are not a database, so open fails. errs still holds one entry, so each
    // open replaces the list rather than adding to it.
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_EQ(Connection::open(junk, &errs), nullptr);
    ASSERT_EQ(errs.size(), 1);
    EXPECT_EQ(errs.at(0).SQLState, "08001");

    const QString good = dir.filePath("good.mde");
    QString why;
    ASSERT_TRUE(schema::createDatabase(good, "pw", &why)) << why.toStdString();
    // Two connections to the same file can be open side by side.
    ConnectionPtr a = Connection::open(good, &errs);
    ConnectionPtr b = Connection::open(good, &errs);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isOpen() && b->isOpen());
}

TEST(Recordset, StatesAndFields)
{
    ConnectionPtr c = memoryDb();
    Recordset rs;
    ASSERT_TRUE(rs.open("SELECT id, name, pic FROM t ORDER BY id", *c));
    // State is 1 after a successful open and 0 after a failed one.
    EXPECT_EQ(rs.State(), 1);
    EXPECT_FALSE(rs.BOF());
    EXPECT_EQ(rs.FieldCount(), 3);
    // Fields are found by name regardless of case ("NAME", "Pic").
    EXPECT_EQ(rs.field("NAME").toString(), "O'Brien");
    EXPECT_TRUE(rs.isNull("Pic"));
    rs.MoveNext();
    EXPECT_EQ(rs.blob("pic"), QByteArray::fromHex("00ff10"));
    // rs[0] reads by column index: the id of the second row.
    EXPECT_EQ(rs[0].toInt(), 2);
    rs.MoveNext();
    EXPECT_TRUE(rs.isEOF());

    Recordset empty;
    ASSERT_TRUE(empty.open("SELECT * FROM t WHERE id = 99", *c));
    EXPECT_EQ(empty.State(), 1);
    // A query with no rows still opens, with BOF and EOF both true.
    EXPECT_TRUE(empty.BOF() && empty.isEOF());

    Recordset bad;
    EXPECT_FALSE(bad.open("SELEC nonsense", *c));
    EXPECT_EQ(bad.State(), 0);
    // A syntax error leaves exactly one error on the connection, with SQLState "42000".
    EXPECT_EQ(c->Errors().size(), 1);
    EXPECT_EQ(c->Errors().at(0).SQLState, "42000");

    // Only one statement per call: trailing text after ";" is refused.
    Recordset two;
    EXPECT_FALSE(two.open("SELECT 1; DELETE FROM t", *c));
    Recordset count;
    ASSERT_TRUE(count.open("SELECT count(*) FROM t", *c));
    EXPECT_EQ(count[0].toInt(), 2);
}

TEST(Transaction, RollsBackUnlessCommittedAndNests)
{
    ConnectionPtr c = memoryDb();
    {
        // Leaving scope without commit rolls the transaction back, so the DELETE is undone and the
        // count below is still 2.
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
            // The inner transaction ends uncommitted and undoes only row 4; the outer commit keeps
            // row 3, giving "1,2,3".
            Transaction inner(c);
            c->execute("INSERT INTO t (id, name) VALUES (4, 'dropped')");
        }
        EXPECT_TRUE(outer.commit());
    }
    rs.open("SELECT group_concat(id) FROM t", *c);
    EXPECT_EQ(rs[0].toString(), "1,2,3");
}

TEST(SharedModule, ExecuteSqlReportsEachErrorWithItsStatement)
{
    testing_support::ScriptedSeam seam;
    SharedModule m("Velmora");
    m.setConnection(memoryDb());
    EXPECT_TRUE(m.ExecuteSQL("UPDATE t SET name = 'x' WHERE id = 1"));
    // A statement that succeeds shows no box at all.
    EXPECT_TRUE(seam.boxes.isEmpty());

    const QString bad = "INSERT INTO t (id, name) VALUES (1, 'dup')";
    // Id 1 already exists, so the primary key refuses the row. That gives two boxes: the details
    // (style 64, titled with the module's name), then the statement itself (style 0).
    EXPECT_FALSE(m.ExecuteSQL(bad));
    ASSERT_EQ(seam.boxes.size(), 2);
    const QString details = seam.boxes.at(0).prompt;
    EXPECT_EQ(seam.boxes.at(0).style, 64);
    EXPECT_EQ(seam.boxes.at(0).title, "Velmora");
    EXPECT_TRUE(details.startsWith("Error !!\r\n\r\nDescription: "));
    // The details are tab-separated: error number, native error 1555 and SQLState 23000 for the
    // key conflict.
    EXPECT_TRUE(details.contains("\r\n\r\nError Number: -2147217919\tNative Error:  1555\tSQLState: 23000"))
        << details.toStdString();
    EXPECT_TRUE(details.endsWith("\r\n\r\nMODIFICATIONS TO DATABASE HAVE NOT BEEN MADE!"));
    EXPECT_EQ(seam.boxes.at(1).prompt, bad);
    EXPECT_EQ(seam.boxes.at(1).style, 0);

    // Two provider errors: details and statement for each, in collection order.
    seam.clear();
    // setErrors fills the connection's error list directly, so ReportLastError is checked on two
    // errors without running a failing statement.
    m.connection()->setErrors({ProviderError{"first", -1, 7, "S1"}, ProviderError{"second", 5, -3, "S2"}});
    m.ReportLastError(bad);
    ASSERT_EQ(seam.boxes.size(), 4);
    EXPECT_TRUE(seam.boxes.at(0).prompt.contains("Description: first\r\n\r\nError Number: -1\tNative Error:  7\tSQLState: S1"))
        << seam.boxes.at(0).prompt.toStdString();
    EXPECT_EQ(seam.boxes.at(1).prompt, bad);
    // A number without a minus sign gets an extra space in its place: "Error Number:  5" against
    // "-1", and "Native Error:  7" against "-3".
    EXPECT_TRUE(seam.boxes.at(2).prompt.contains("Description: second\r\n\r\nError Number:  5\tNative Error: -3\tSQLState: S2"))
        << seam.boxes.at(2).prompt.toStdString();
    EXPECT_EQ(seam.boxes.at(3).prompt, bad);
    for (int i : {0, 2}) EXPECT_EQ(seam.boxes.at(i).style, 64);
    for (int i : {1, 3}) EXPECT_EQ(seam.boxes.at(i).style, 0);
}

TEST(SharedModule, OpenRecordsetRestoresPointerAndReportsFailures)
{
    testing_support::ScriptedSeam seam;
    // The second argument is named in the failure text as the one to contact; the first is the box
    // title.
    SharedModule m("Company", "Velmora Support");
    m.setConnection(memoryDb());
    platform::setMousePointer(platform::vbHourglass);
    RecordsetPtr ok = m.OpenRecordset("SELECT * FROM t");
    // A successful open leaves the pointer exactly as the caller set it.
    EXPECT_EQ(platform::mousePointer(), platform::vbHourglass);
    platform::setMousePointer(platform::vbDefault);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->State(), 1);

    RecordsetPtr bad = m.OpenRecordset("SELECT * FROM nowhere");
    // The failed open also leaves the pointer as it was before the call.
    EXPECT_EQ(platform::mousePointer(), platform::vbDefault);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->State(), 0);
    ASSERT_EQ(seam.boxes.size(), 2);
    EXPECT_TRUE(seam.boxes.at(0).prompt.endsWith(
        "\r\n\r\nContact Velmora Support to resolve this issue.\r\n\r\nStatement: SELECT * FROM nowhere"));
    EXPECT_EQ(seam.boxes.at(0).title, "Company");

    // A null QString gives no recordset at all, while an empty but non-null one is run, fails and
    // shows the usual two boxes.
    EXPECT_EQ(m.OpenRecordset(QString()), nullptr) << "an absent statement gives no object";
    seam.clear();
    RecordsetPtr empty = m.OpenRecordset(QString(""));
    EXPECT_EQ(empty->State(), 0) << "an empty statement is run and fails";
    EXPECT_EQ(seam.boxes.size(), 2);
}

TEST(SharedModule, OpenRecordsetRunsNoWaitingEvent)
{
    // A panel reads several queries in a row: a paint or timer run between
    // them would show it half filled.
    testing_support::ScriptedSeam seam;
    SharedModule m("Company");
    m.setConnection(memoryDb());
    bool ran = false;
    // A zero-time timer is queued before the query; it must not fire inside OpenRecordset, only at
    // the next processEvents.
    QTimer::singleShot(0, [&] { ran = true; });
    ASSERT_TRUE(hasRow(m.OpenRecordset("SELECT * FROM t")));
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(SharedModule, GetScreenAccess)
{
    testing_support::ScriptedSeam seam;
    QTemporaryDir dir;
    SharedModule m("Velmora");
    m.setConnection(testing_support::openTemplateCopy(dir));
    auto c = m.connection();
    ASSERT_TRUE(c);
    testing_support::addUser(*c, "O'Hara", "x", {{"QCOTCO", 1}});
    // Rights left behind by a user who is gone.
    testing_support::execOrFail(*c, "INSERT INTO tblUserAccess (Username, Screen, Access) VALUES ('gone', 'QCOTCO', 2)");
    struct Case { const char *user, *screen, *want; };
    // dbo gets "2" on any screen, whatever the case of either name. A listed user gets its stored
    // value. An unlisted screen, a removed user and a name whose quotes would change an unescaped
    // query all give "0".
    for (const Case &k : {Case{"dbo", "DBAADM", "2"}, Case{"DBO", "qcotco", "2"}, Case{"O'Hara", "QCOTCO", "1"},
                          Case{"O'Hara", "QCOTDE", "0"}, Case{"gone", "QCOTCO", "0"}, Case{"x' OR '1'='1", "QCOTCO", "0"}})
        EXPECT_EQ(m.GetScreenAccess(k.user, "ignored", k.screen), k.want) << k.user << " " << k.screen;
    // No error boxes appear, so the apostrophes in the names did not break any statement.
    EXPECT_TRUE(seam.boxes.isEmpty());
}
