// Value quoting, trimmed values, the placeholder rule, dates and renewal,
// passwords and the indexes of a database file.
#include "tests/support/queryrows.h"
#include "data/connection.h"
#include "data/dates.h"
#include "data/password.h"
#include "data/schema.h"
#include "data/sqltext.h"
#include "data/statements.h"
#include "tests/support/casename.h"
#include "tests/support/templatedb.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

// Each row gives the text, the null flag and the quote flag: single quotes are doubled whether or
// not the value is quoted, so "a''b" unquoted becomes "a''''b"; only an empty text with the null
// flag becomes NULL, blanks alone are kept and quoted, and an empty text without the flag stays
// empty even when quoting.
TEST(FormatSqlValue, CaseTable)
{
    struct Case { QString in; bool null, quote; QString out; };
    const Case cases[] = {
        {"O'Brien", false, true, "'O''Brien'"},
        {"a''b", false, false, "a''''b"},
        {"'", false, false, "''"},
        {"", true, false, "NULL"},
        {"", true, true, "NULL"},
        {"", false, true, ""},
        {"   ", true, true, "'   '"},
        {"plain", true, false, "plain"},
    };
    for (const Case &c : cases) {
        QString v = c.in;
        EXPECT_EQ(FormatSqlValue(v, c.null, c.quote), c.out) << c.in.toStdString();
        EXPECT_EQ(v, c.out) << "the variable passed is replaced too";
    }
}

TEST(TrimNull, Values)
{
    // Null values of either kind read as empty text, text is trimmed at both ends, and a number
    // reads as its digits.
    EXPECT_EQ(TrimNull(QVariant()), "");
    EXPECT_EQ(TrimNull(QVariant(QMetaType(QMetaType::QString))), "");
    EXPECT_EQ(TrimNull(QVariant("  x y ")), "x y");
    EXPECT_EQ(TrimNull(QVariant(12)), "12");
}

TEST(ListHelpers, PlaceholderRule)
{
    // An entry is the list form "Last, First Middle " with a trailing blank; it is a placeholder
    // only as NONE alone or NONE, NONE N, in any case and with outer blanks, so a missing comma
    // ("NONE NONE N ") or an extra letter ("NONE, NONE Nx ") fails.
    struct Case { const char *entry; bool placeholder; };
    // The whole name, never its first letters: "None, spare" and "Noneman" are real.
    for (const Case &c : {Case{"NONE ", true}, Case{"None ", true}, Case{"NONE, NONE N ", true}, Case{"NONE", true},
                          Case{" none ", true}, Case{"none, none n ", true}, Case{"Nonesuch ", false},
                          Case{"Noneman, Ann ", false}, Case{"Sales ", false}, Case{"NON ", false},
                          Case{"None, spare ", false}, Case{"NONE, Ned N ", false}, Case{"Noneman, Ned N ", false},
                          Case{"NONE, NONE Nx ", false}, Case{"NONE NONE N ", false}, Case{"", false}})
        EXPECT_EQ(isPlaceholderEntry(c.entry), c.placeholder) << c.entry;

    struct NameCase { const char *name; bool placeholder; };
    for (const NameCase &c : {NameCase{"NONE", true}, NameCase{" none ", true}, NameCase{"None, spare", false},
                              NameCase{"Nonesuch", false}, NameCase{"", false}})
        EXPECT_EQ(isPlaceholderName(c.name), c.placeholder) << c.name;

    struct EmployeeCase { const char *last, *first, *middle; bool placeholder; };
    // An employee is a placeholder only when last and first are NONE and middle is N, each trimmed
    // and in any case; an empty middle or swapped parts fail.
    for (const EmployeeCase &c : {EmployeeCase{"NONE", "NONE", "N", true}, EmployeeCase{"none ", " None", "n", true},
                                  EmployeeCase{"Noneman", "Ned", "N", false}, EmployeeCase{"NONE", "Ned", "N", false},
                                  EmployeeCase{"NONE", "NONE", "", false}, EmployeeCase{"NONE", "N", "NONE", false}})
        EXPECT_EQ(isPlaceholderEmployee(c.last, c.first, c.middle), c.placeholder) << c.last << "," << c.first;
}

TEST(Dates, TestConversionAndRenewal)
{
    struct Case { const char *typed; bool valid; const char *iso; };
    // Typed dates are month/day/four-digit year, with one or two digits for month and day; ISO
    // text, a two-digit year, the blank mask and days the calendar lacks (02/29/2023) are not
    // dates, and toStored gives null for each of them and ISO text otherwise.
    for (const Case &c : {Case{"01/31/2004", true, "2004-01-31"}, Case{"1/5/2010", true, "2010-01-05"},
                          Case{"02/30/2004", false, ""}, Case{"13/01/2004", false, ""}, Case{"__/__/____", false, ""},
                          Case{"", false, ""}, Case{"2004-01-31", false, ""}, Case{"01/31/04", false, ""},
                          Case{"01/01/0001", true, "0001-01-01"}, Case{"12/31/9999", true, "9999-12-31"},
                          Case{"02/29/2024", true, "2024-02-29"}, Case{"02/29/2023", false, ""},
                          Case{"00/00/0000", false, ""}, Case{"02/30/2024", false, ""}}) {
        EXPECT_EQ(dates::IsDate(c.typed), c.valid) << c.typed;
        const QVariant stored = dates::toStored(c.typed);
        EXPECT_EQ(stored.isNull(), !c.valid) << c.typed;
        if (c.valid) {
            EXPECT_EQ(stored.toString(), c.iso);
        }
    }
    EXPECT_TRUE(dates::isBlank("__/__/____"));
    // The blank mask becomes the literal null, and 3/4/2020 reads month first as '2020-03-04'.
    EXPECT_EQ(dates::sqlLiteral("__/__/____"), "null");
    EXPECT_EQ(dates::sqlLiteral("3/4/2020"), "'2020-03-04'");
    EXPECT_EQ(dates::toDisplay(QVariant("2020-03-04")), "03/04/2020");
    EXPECT_EQ(dates::toDisplay(QVariant()), "");

    struct Renewal { QDate from; int months; QDate want; };
    // A renewal landing past a month's last day falls back to it (2004-01-31 plus 1 gives
    // 2004-02-29, in 2003 the 28th); 1500 months gives the same day as 1200, and -12 from
    // 0001-01-01 leaves it unchanged.
    for (const Renewal &r : {Renewal{{2004, 1, 31}, 1, {2004, 2, 29}}, Renewal{{2003, 1, 31}, 1, {2003, 2, 28}},
                             Renewal{{2004, 1, 31}, 0, {2004, 1, 31}}, Renewal{{2000, 6, 15}, 1500, {2100, 6, 15}},
                             Renewal{{2000, 6, 15}, 1200, {2100, 6, 15}}, Renewal{{2004, 3, 31}, 13, {2005, 4, 30}},
                             // The edges of the calendar: a renewal past 9999 is its last day.
                             Renewal{{9999, 12, 31}, 12, {9999, 12, 31}}, Renewal{{9999, 12, 31}, 0, {9999, 12, 31}},
                             Renewal{{9950, 6, 15}, 1200, {9999, 12, 31}}, Renewal{{1, 1, 1}, 12, {2, 1, 1}},
                             Renewal{{1, 1, 1}, -12, {1, 1, 1}}, Renewal{{2024, 2, 29}, 12, {2025, 2, 28}},
                             Renewal{{2024, 2, 29}, 48, {2028, 2, 29}}, Renewal{{2023, 2, 28}, 12, {2024, 2, 28}}})
        EXPECT_EQ(dates::addRenewal(r.from, r.months), r.want) << qPrintable(r.from.toString()) << " + " << r.months;
    // Typed text at the calendar's edges and a leap day comes back unchanged through storing and
    // display.
    for (const char *typed : {"01/01/0001", "12/31/9999", "02/29/2024"})
        EXPECT_EQ(dates::toDisplay(dates::toStored(typed)), typed);
}

// Stored dates are read and written by hand in their stored form; every
// text reads, and every date writes, as Qt's format parser and writer do.
TEST(Dates, StoredFormReadAndWrittenAsQtDoes)
{
    for (const char *stored : {"2024-02-29", "2023-02-29", "0001-01-01", "9999-12-31", "2024-1-05", " 2024-01-05 ",
                               "2024-01-05 10:30:00", "2024-01-05T10:30", "abcd-ef-gh", "2024/01/05", "2024-13-01",
                               "2024-00-10", "2024-01-32", "01/05/2024", "", "2024-01-0"}) {
        // Qt reads the first ten characters after trimming, so "2024-01-05 10:30:00" must read as
        // 5 January 2024 here too.
        const QString s = QString::fromLatin1(stored).trimmed();
        const QDate qt = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        const QDate read = dates::fromStored(QVariant(QString::fromLatin1(stored)));
        // Where Qt's format reads no date the other parsers go on as before.
        if (qt.isValid()) {
            EXPECT_EQ(read, qt) << stored;
        }
    }
    // Each date, one past year 9999 and an invalid one included, must be written as Qt's
    // yyyy-MM-dd writer does, the invalid one as empty text.
    for (const QDate d : {QDate(1, 1, 1), QDate(9, 9, 9), QDate(999, 12, 31), QDate(2024, 2, 29), QDate(9999, 12, 31),
                          QDate(10000, 1, 1), QDate()})
        EXPECT_EQ(dates::toIso(d), d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString())
            << qPrintable(d.toString());
}

TEST(Password, HashesAndVerifies)
{
    // Two hashes of one password differ, verify is case-sensitive and rejects an empty password,
    // and generate makes exactly the length asked.
    const QString h = password::hash("Secret1");
    EXPECT_TRUE(password::looksHashed(h));
    EXPECT_FALSE(h.contains("Secret1"));
    EXPECT_NE(h, password::hash("Secret1")) << "salted";
    EXPECT_TRUE(password::verify(h, "Secret1"));
    EXPECT_FALSE(password::verify(h, "secret1"));
    EXPECT_FALSE(password::verify(h, ""));
    EXPECT_FALSE(password::verify("Secret1", "Secret1")) << "a clear-text value never verifies";
    EXPECT_EQ(password::generate(12).size(), 12);
}

namespace {

// One file setup per case; made says whether ensureIndexes must add the indexes.
struct IndexCase {
    const char *name;
    bool dropIndexes;      // a file made before the indexes were added
    const char *version;   // the file's version row
    bool readOnly;         // opened for reading only
    bool made;             // the indexes are made
};

class EnsureIndexes : public ::testing::TestWithParam<IndexCase> {};

// Index names sorted, without those SQLite names itself, so the list compares with the sorted
// expected names.
QStringList indexNames(Connection &conn)
{
    QStringList names;
    testing_support::ConnQuery q(conn);
    q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' ORDER BY 1"));
    while (q.next()) names << q.value(0).toString();
    return names;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_P(EnsureIndexes, AreMadeOnlyInAWritableFileOfThisVersionThatLacksThem)
{
    const IndexCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("Old.mde");
    ASSERT_TRUE(testing_support::copyTemplate(path));
    QStringList expected;
    // The expected names are every index the schema lists, sorted to compare with what the file
    // holds.
    for (const schema::IndexRow &i : schema::indexes()) expected << i.name;
    expected.sort();
    QString tablesBefore;
    {
        ConnectionPtr conn = Connection::open(path, nullptr);
        ASSERT_TRUE(conn);
        // Dropping every index and setting the version row prepares the file the case describes;
        // the connection closes at the end of this block, before the file's bytes are read.
        if (c.dropIndexes) {
            for (const QString &name : expected) {
                ASSERT_TRUE(conn->execute("DROP INDEX " + name));
            }
        }
        ASSERT_TRUE(conn->execute("UPDATE tblVersion SET VersionId = ?", {QString::fromLatin1(c.version)}));
        ASSERT_TRUE(conn->execute("VACUUM"));
    }
    const QByteArray before = fileBytes(path);
    // The indexes before the call are read on a connection closed before the tested open.
    const QStringList had = [&] {
        ConnectionPtr conn = Connection::open(path, nullptr);
        return indexNames(*conn);
    }();
    ConnectionPtr conn = Connection::open(path, nullptr, c.readOnly);
    ASSERT_TRUE(conn);
    const QStringList made = schema::ensureIndexes(conn);
    if (c.made) {
        // The names made are sorted before comparing, so the order ensureIndexes returns them in
        // does not matter.
        QStringList sortedMade = made;
        sortedMade.sort();
        EXPECT_EQ(sortedMade, expected);
        EXPECT_EQ(indexNames(*conn), expected);
        // The tested connection closes before a fresh one checks that the version set above, 23
        // reports, 1 user and 25 tables are still there.
        conn.reset();
        // Nothing but the indexes changed: the same tables and rows.
        ConnectionPtr again = Connection::open(path, nullptr);
        testing_support::ConnQuery q(*again);
        ASSERT_TRUE(q.exec("SELECT VersionId, (SELECT count(*) FROM tblReports), (SELECT count(*) FROM tblUsers), "
                           "(SELECT count(*) FROM sqlite_master WHERE type = 'table') FROM tblVersion"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.version));
        EXPECT_EQ(q.value(1).toInt(), 23);
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), 25);   // the 24 and SQLite's sequence table
    } else {
        EXPECT_TRUE(made.isEmpty());
        EXPECT_EQ(indexNames(*conn), had);
        // Closing first means any write, even one made on close, shows in the byte comparison.
        conn.reset();
        EXPECT_EQ(fileBytes(path), before) << "the file was written";
    }
}

// Only a writable file of version 1.4.0 that lacks the indexes gets them; one already indexed, one
// at 1.3.1 and one opened read-only are left as they were.
INSTANTIATE_TEST_SUITE_P(Files, EnsureIndexes, ::testing::Values(
    IndexCase{"MadeBeforeTheIndexes", true, "1.4.0", false, true},
    IndexCase{"AlreadyIndexed", false, "1.4.0", false, false},
    IndexCase{"AnOlderVersionWaitsForTheUpgrade", true, "1.3.1", false, false},
    IndexCase{"OpenedForReading", true, "1.4.0", true, false}),
    testsupport::CaseName());
