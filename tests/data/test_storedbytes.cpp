// Values as another tool stores them: text that is not UTF-8 (a Windows-encoded
// list imported with the sqlite3 client) is read by its bytes on every read
// path, shown as Windows-1252 text, and bound back as the same text, so a key or a held value written
// with it finds its row and a copy of it is the stored value to the byte.
#include "data/connection.h"
#include "data/recordset.h"
#include "data/sqlitestatement.h"
#include "data/statements.h"
#include "tests/support/casename.h"

#include "data/row.h"
#include <gtest/gtest.h>

using namespace db;

namespace {

struct Case {
    const char *name;
    const char *stored;   // SQL literal, as an import leaves it
    enum Read { Text, Bytes, Blob, Null } read;
    const char *shown;    // what toString() gives the screen
};

class StoredBytes : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        conn = Connection::openMemory();
        ASSERT_TRUE(conn);
        ASSERT_TRUE(conn->execute("CREATE TABLE src (k TEXT COLLATE NOCASE, v TEXT)"));
        ASSERT_TRUE(conn->execute("CREATE TABLE copy (k TEXT COLLATE NOCASE, v TEXT)"));
        ASSERT_TRUE(conn->execute(QStringLiteral("INSERT INTO src VALUES (%1, %1)").arg(QString::fromUtf8(GetParam().stored))));
        ASSERT_TRUE(conn->execute("INSERT INTO src VALUES ('other', 'other')"));
    }

    // typeof and hex of a column, as the sqlite3 client shows them.
    QString stored(const QString &sql)
    {
        Recordset rs;
        EXPECT_TRUE(rs.open(sql, *conn));
        QStringList out;
        for (const QVariantList &row : rs.rows()) out << row.value(0).toString() + ":" + row.value(1).toString();
        return out.join(QLatin1Char(','));
    }

    void expectRead(const QVariant &v)
    {
        const Case &c = GetParam();
        switch (c.read) {
        case Case::Bytes: EXPECT_TRUE(isTextBytes(v)) << v.typeName(); break;
        case Case::Text: EXPECT_EQ(v.typeId(), QMetaType::QString); break;
        case Case::Blob: EXPECT_EQ(v.typeId(), QMetaType::QByteArray); break;
        case Case::Null: EXPECT_TRUE(v.isNull()); break;
        }
        EXPECT_EQ(v.toString().toUtf8(), QByteArray(c.shown));
    }

    ConnectionPtr conn;
};

TEST_P(StoredBytes, ReadOnEveryPathAndBoundBackToTheByte)
{
    const QString first = "SELECT k, v FROM src WHERE rowid = 1";
    Recordset rs;
    ASSERT_TRUE(rs.open(first, *conn));
    ASSERT_EQ(rs.RecordCount(), 1);
    const QVariant key = rs.field("k");
    expectRead(key);

    // A list or tree reads its rows one by one: the same value.
    Statements statements;
    statements.setConnection(conn);
    QVariant listed;
    ASSERT_TRUE(statements.readRows(first, {}, [&](const db::Row &q) { listed = q.value(0); }));
    expectRead(listed);
    EXPECT_EQ(listed, key);

    // As a key: finds its own row, and only it (a read and a write).
    const QString is = GetParam().read == Case::Null ? "k IS ?" : "k = ?";
    Recordset found;
    ASSERT_TRUE(found.open("SELECT rowid FROM src WHERE " + is, *conn, {key}));
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found.rows().first().first().toInt(), 1);
    int changed = -1;
    ASSERT_TRUE(conn->execute("UPDATE src SET v = v WHERE " + is, {key}, &changed));
    EXPECT_EQ(changed, 1);
    // As a held value compared to the byte.
    ASSERT_TRUE(conn->execute("UPDATE src SET v = v WHERE rowid = 1 AND v IS ? COLLATE BINARY", {key}, &changed));
    EXPECT_EQ(changed, 1);

    // Written again (alone and as a group's rows): the stored value, type and bytes.
    ASSERT_TRUE(conn->execute("INSERT INTO copy (k, v) VALUES (?, ?)", {key, rs.field("v")}));
    ASSERT_TRUE(conn->executeEach("INSERT INTO copy (k, v) VALUES (?, ?)", {{key, key}, {key, key}}));
    const QString original = stored("SELECT typeof(v), hex(v) FROM src WHERE rowid = 1");
    EXPECT_EQ(stored("SELECT typeof(k), hex(k) FROM copy"), QStringList(3, original).join(QLatin1Char(',')));
    EXPECT_EQ(stored("SELECT typeof(v), hex(v) FROM copy"), QStringList(3, original).join(QLatin1Char(',')));
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredBytes,
    ::testing::Values(Case{"Latin1Umlaut", "CAST(X'4DFC6C6C6572' AS TEXT)", Case::Bytes, "M\xC3\xBCller"},
                      Case{"LoneLeadByte", "CAST(X'C3' AS TEXT)", Case::Bytes, "\xC3\x83"},
                      Case{"TrailingFF", "CAST(X'41FF' AS TEXT)", Case::Bytes, "A\xC3\xBF"},
                      // Windows-1252 where it differs from Latin-1: the euro sign, quotes, a dash.
                      Case{"Cp1252Punctuation", "CAST(X'8093948A' AS TEXT)", Case::Bytes, "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D\xC5\xA0"},
                      Case{"Cp1252Unassigned", "CAST(X'81' AS TEXT)", Case::Bytes, "\xC2\x81"},
                      // Joined in a statement with a UTF-8 column: each part reads as it reads alone.
                      Case{"JoinedWithUtf8", "CAST(X'4DFC6C6C65722C204AC3BC7267656E' AS TEXT)", Case::Bytes,
                           "M\xC3\xBCller, J\xC3\xBCrgen"},
                      Case{"OverlongIsNoSequence", "CAST(X'C0AF' AS TEXT)", Case::Bytes, "\xC3\x80\xC2\xAF"},
                      Case{"SurrogateIsNoSequence", "CAST(X'EDA080' AS TEXT)", Case::Bytes, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
                      Case{"FourByteKept", "CAST(X'F09F9982FC' AS TEXT)", Case::Bytes, "\xF0\x9F\x99\x82\xC3\xBC"},
                      Case{"Utf8Umlaut", "'M\xC3\xBCller'", Case::Text, "M\xC3\xBCller"},
                      Case{"ByteOrderMarkKept", "CAST(X'EFBBBF41' AS TEXT)", Case::Text, "\xEF\xBB\xBF" "A"},
                      Case{"EmptyText", "''", Case::Text, ""},
                      Case{"BytesAsBlob", "X'4DFC'", Case::Blob, "M\xEF\xBF\xBD"},
                      Case{"Null", "NULL", Case::Null, ""},
                      Case{"NumberInATextColumn", "12", Case::Text, "12"}),
    testsupport::CaseName());

TEST(StoredBytesErrors, FailuresSayWhatSQLiteSays)
{
    ConnectionPtr conn = Connection::openMemory();
    ASSERT_TRUE(conn->execute("CREATE TABLE u (k TEXT UNIQUE)"));
    ASSERT_TRUE(conn->execute("INSERT INTO u VALUES (?)", {QVariant::fromValue(TextBytes{"\xFC"})}));
    EXPECT_FALSE(conn->execute("INSERT INTO u VALUES (CAST(X'FC' AS TEXT))"));
    ASSERT_EQ(conn->Errors().size(), 1);
    EXPECT_EQ(conn->Errors().first().NativeError, 2067);   // SQLITE_CONSTRAINT_UNIQUE
    EXPECT_EQ(conn->Errors().first().SQLState, QStringLiteral("23000"));
    EXPECT_TRUE(conn->Errors().first().Description.contains("UNIQUE constraint failed")) << conn->Errors().first().Description.toStdString();
    Recordset rs;
    EXPECT_FALSE(rs.open("SELECT nothing FROM u WHERE k = ?", *conn, {1}));
    EXPECT_EQ(conn->Errors().first().SQLState, QStringLiteral("42000"));
    EXPECT_FALSE(rs.open("SELECT k FROM u WHERE k = ?", *conn, {}));
    EXPECT_FALSE(conn->execute("SELECT 1; SELECT 2"));
}

} // namespace
