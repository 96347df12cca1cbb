// One reading of a stored flag and of a person's name, the same in C++ (what
// a screen shows) and in SQL (what a list filters and a report counts), for
// values as older releases and the sqlite3 client store them.
#include "tests/support/queryrows.h"
#include "data/connection.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/storedreadings.h"

#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

struct FlagCase {
    const char *literal;   // SQL literal, as the sqlite3 client writes it
    bool set;
};

const FlagCase kFlags[] = {
    {"NULL", false},         {"0", false},          {"1", true},           {"-1", true},
    {"2", true},             {"0.0", false},        {"0.5", true},         {"''", false},
    {"'   '", false},        {"'True'", true},      {"'true'", true},      {"' TRUE '", true},
    {"'Yes'", true},         {"'T'", true},         {"'y'", true},         {"'False'", false},
    {"'No'", false},         {"'F'", false},        {"'n'", false},        {"'0'", false},
    {"' 0 '", false},        {"'1'", true},         {"' -1 '", true},      {"'2'", true},
    {"'0.0'", false},        {"'-0'", false},       {"'1e3'", true},       {"'.5'", true},
    {"'1e-400'", false},     {"'2nd'", true},       {"'x'", false},        {"'maybe'", false},
    {"'on'", false},         {"'yes please'", false}, {"char(9) || 'Yes' || char(13, 10)", true},
    {"x'54727565'", true},   {"x'30'", false},      {"x''", false},        {"'0x1A'", false},
    // Forms the shortcuts for 0 and 1 must not misread.
    {"' 0'", false},         {"'1 '", true},        {"1.0", true},         {"-0.0", false},
    {"'1.0'", true},         {"'00'", false},       {"'01'", true},        {"'+1'", true},
    {"'0 '", false},         {"x'31'", true},       {"'-1'", true},        {"'0e5'", false},
    {"9223372036854775807", true}, {"'NULL'", false}, {"1e-300", true},    {"'1x'", true},
};

// Both column kinds a file may have: an INTEGER column (which
// turns '1' into 1 on the way in) and a column another tool made untyped.
class FlagReading : public ::testing::TestWithParam<const char *> {};

TEST_P(FlagReading, ScreenAndStatementReadEveryStoredValueAlike)
{
    db::ConnectionPtr conn = db::Connection::openMemory();
    ASSERT_TRUE(conn->execute(QStringLiteral("CREATE TABLE f (id INTEGER PRIMARY KEY, Inactive %1)")
                                  .arg(QString::fromLatin1(GetParam()))));
    int id = 0;
    for (const FlagCase &c : kFlags)
        ASSERT_TRUE(conn->execute(QStringLiteral("INSERT INTO f VALUES (%1, %2)").arg(++id).arg(QString::fromLatin1(c.literal))))
            << c.literal;
    testing_support::ConnQuery q(*conn);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT id, Inactive, %1, %2, typeof(%1) FROM f ORDER BY id")
                           .arg(db::flagSql(QStringLiteral("Inactive")), db::flagClearSql(QStringLiteral("Inactive")))));
    id = 0;
    while (q.next()) {
        const FlagCase &c = kFlags[id++];
        EXPECT_EQ(db::flagSet(q.value(1)), c.set) << c.literal;
        EXPECT_EQ(q.value(2).toInt(), c.set ? 1 : 0) << c.literal;
        EXPECT_EQ(q.value(3).toInt(), c.set ? 0 : 1) << c.literal;
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("integer")) << c.literal << ": never null";
    }
    EXPECT_EQ(id, int(std::size(kFlags)));
}

// A filter of clear flags keeps exactly the rows the screens read as clear,
// and a flag read in a list is the screens' reading, on every column kind a
// file may have (a text column turns 0 into '0', a real one 1 into 1.0).
TEST_P(FlagReading, FilterOfClearFlagsKeepsTheRowsTheScreensReadAsClear)
{
    db::ConnectionPtr conn = db::Connection::openMemory();
    ASSERT_TRUE(conn->execute(QStringLiteral("CREATE TABLE f (id INTEGER PRIMARY KEY, Inactive %1)")
                                  .arg(QString::fromLatin1(GetParam()))));
    int id = 0;
    for (const FlagCase &c : kFlags)
        ASSERT_TRUE(conn->execute(QStringLiteral("INSERT INTO f VALUES (%1, %2)").arg(++id).arg(QString::fromLatin1(c.literal))));
    db::Recordset all, clear;
    ASSERT_TRUE(all.open(QStringLiteral("SELECT id, Inactive, %1 FROM f ORDER BY id").arg(db::flagSql("Inactive")), *conn));
    ASSERT_TRUE(clear.open(QStringLiteral("SELECT id FROM f WHERE %1 ORDER BY id").arg(db::flagClearSql("Inactive")), *conn));
    QList<int> wanted, kept;
    for (const QVariantList &row : all.rows()) {
        const FlagCase &c = kFlags[row.at(0).toInt() - 1];
        // The value as this column holds it, read by the screens' reading.
        const bool set = db::flagSet(row.at(1));
        EXPECT_EQ(row.at(2).toInt(), set ? 1 : 0) << c.literal << " stored as " << row.at(1).toString().toStdString();
        if (!set) wanted << row.at(0).toInt();
    }
    for (const QVariantList &row : clear.rows()) kept << row.at(0).toInt();
    EXPECT_EQ(kept, wanted);
}

std::string columnKind(const ::testing::TestParamInfo<const char *> &info)
{
    static const char *const names[] = {"Integer", "Untyped", "Text", "Real", "Numeric"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(Columns, FlagReading, ::testing::Values("INTEGER", "", "TEXT", "REAL", "NUMERIC"), columnKind);

TEST(FlagReading, ValuesMadeInCodeAreReadAsStored)
{
    EXPECT_FALSE(db::flagSet(QVariant()));
    EXPECT_FALSE(db::flagSet(QVariant(QMetaType(QMetaType::LongLong))));   // a null integer column
    EXPECT_TRUE(db::flagSet(QVariant(true)));
    EXPECT_FALSE(db::flagSet(QVariant(false)));
    EXPECT_TRUE(db::flagSet(QVariant(qlonglong(-1))));
    EXPECT_FALSE(db::flagSet(QVariant(0.0)));
    EXPECT_TRUE(db::flagSet(QVariant(QStringLiteral("1"))));
    EXPECT_FALSE(db::flagSet(QVariant(QString())));
}

TEST(PersonName, ANullPartReadsAsEmptyText)
{
    db::ConnectionPtr conn = db::Connection::openMemory();
    ASSERT_TRUE(conn->execute(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY, LastName TEXT, FirstName TEXT, "
                                             "MiddleName TEXT)")));
    ASSERT_TRUE(conn->execute(QStringLiteral(
        "INSERT INTO p VALUES (1, 'Lee', 'Ann', 'B'), (2, 'Lee', 'Ann', NULL), (3, 'Lee', NULL, 'B'), "
        "(4, NULL, 'Ann', 'B'), (5, NULL, NULL, NULL), (6, 'O''Brien', 'Cy', ''), (7, ' Lee ', 'Ann', 'B')")));
    const QStringList wanted = {"Lee, Ann B", "Lee, Ann ", "Lee,  B", ", Ann B", ",  ", "O'Brien, Cy ", " Lee , Ann B"};
    testing_support::ConnQuery q(*conn);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT %1, %2 FROM p x ORDER BY id")
                           .arg(db::personNameSql(QStringLiteral("x")), db::personNameSql())));
    QStringList read, bare;
    while (q.next()) {
        read << q.value(0).toString();
        bare << q.value(1).toString();
        EXPECT_FALSE(q.value(0).isNull());
    }
    EXPECT_EQ(read, wanted);
    EXPECT_EQ(bare, wanted);
    EXPECT_EQ(db::personName(u"Lee", u"Ann", u""), QStringLiteral("Lee, Ann "));
    EXPECT_EQ(db::personName(u"", u"", u""), QStringLiteral(",  "));
}

} // namespace

namespace {

// A stored date as the program, an older release and other tools leave it:
// the screen's reading (fromStored), the statements' (STORED_DATE) and the
// shown text agree on every one, whatever the column's type.
struct DateCase {
    const char *literal;   // SQL literal, as the sqlite3 client writes it
    const char *iso;       // the date it reads as; "" for none
    const char *shown;     // what a date box and a report cell show
};

const DateCase kDates[] = {
    {"'2026-12-01'", "2026-12-01", "12/01/2026"},
    {"'2026-12-01 08:30:00'", "2026-12-01", "12/01/2026"},
    {"'2026-12-01T08:30'", "2026-12-01", "12/01/2026"},
    {"' 2026-12-01 '", "2026-12-01", "12/01/2026"},
    {"'2024-02-30'", "", "2024-02-30"},
    {"'2024-13-01'", "", "2024-13-01"},
    {"'12/01/2026'", "2026-12-01", "12/01/2026"},      // month first, as the screens read it
    {"'1/2/2026'", "2026-01-02", "01/02/2026"},
    {"'12-01-2026'", "2026-12-01", "12/01/2026"},
    {"'31/12/2024'", "2024-12-31", "12/31/2024"},      // day first: the only reading that is a date
    {"'31.12.2024'", "2024-12-31", "12/31/2024"},
    {"'13/13/2024'", "", "13/13/2024"},
    {"'12/01-2026'", "", "12/01-2026"},
    {"'12 January 2026'", "2026-01-12", "01/12/2026"},
    {"'January 12, 2026'", "2026-01-12", "01/12/2026"},
    {"'12-Jan-2026'", "2026-01-12", "01/12/2026"},
    {"'Mon, 12 Jan 2026'", "2026-01-12", "01/12/2026"},
    {"'Sept 3 2025'", "2025-09-03", "09/03/2025"},
    {"'31 February 2026'", "", "31 February 2026"},
    {"'soon'", "", "soon"},
    {"'next May'", "", "next May"},
    {"'12 2026'", "", "12 2026"},
    {"''", "", ""},
    {"NULL", "", ""},
    {"20261201", "", "20261201"},
    {"CAST(X'31322F30312F32303236' AS TEXT)", "2026-12-01", "12/01/2026"},
};

class DateReading : public ::testing::TestWithParam<const char *> {};

TEST_P(DateReading, ScreenAndStatementReadEveryStoredDateAlike)
{
    db::ConnectionPtr conn = db::Connection::openMemory();
    ASSERT_TRUE(conn->execute(QStringLiteral("CREATE TABLE d (id INTEGER PRIMARY KEY, CertifiedDate %1)")
                                  .arg(QString::fromLatin1(GetParam()))));
    int id = 0;
    for (const DateCase &c : kDates)
        ASSERT_TRUE(conn->execute(QStringLiteral("INSERT INTO d VALUES (%1, %2)").arg(++id).arg(QString::fromLatin1(c.literal))))
            << c.literal;
    db::Recordset rs;
    ASSERT_TRUE(rs.open(QStringLiteral("SELECT id, CertifiedDate, STORED_DATE(CertifiedDate) FROM d ORDER BY id"), *conn));
    ASSERT_EQ(rs.RecordCount(), int(std::size(kDates)));
    for (const QVariantList &row : rs.rows()) {
        const DateCase &c = kDates[row.at(0).toInt() - 1];
        const QDate screen = dates::fromStored(row.at(1));
        EXPECT_EQ(dates::toIso(screen).toStdString(), c.iso) << c.literal;
        EXPECT_EQ(row.at(2).isNull() ? std::string() : row.at(2).toString().toStdString(), c.iso) << c.literal;
        EXPECT_EQ(dates::shownAsStored(row.at(1)).toStdString(), c.shown) << c.literal;
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, DateReading, ::testing::Values("TEXT", "DATE", ""),
                         [](const auto &info) { return std::string(info.index == 0 ? "Text" : info.index == 1 ? "Date" : "Untyped"); });

TEST(DateReading, LatestByTheReadingNotByTheText)
{
    // The order every "latest training" takes: by the date read, one no
    // reading places last.
    db::ConnectionPtr conn = db::Connection::openMemory();
    ASSERT_TRUE(conn->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, CertifiedDate TEXT)"));
    ASSERT_TRUE(conn->execute("INSERT INTO t VALUES (1, '2023-06-01'), (2, '12/01/2026'), (3, 'soon'), (4, '31/12/2024')"));
    db::Recordset rs;
    ASSERT_TRUE(rs.open("SELECT id FROM t ORDER BY STORED_DATE(CertifiedDate) DESC, id DESC", *conn));
    QStringList order;
    for (const QVariantList &row : rs.rows()) order << row.at(0).toString();
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("2,4,1,3"));
}

// The latest training the reports pick (LATEST_TRAINING) is the one the
// screens' date reading picks: the latest date read, an undated one last,
// the higher key first among equals; for each employee and procedure.
struct LatestCase {
    const char *dates;   // the pair's stored completions, '|' between rows, "NULL" for null
};

const LatestCase kLatest[] = {
    {"2023-06-01|12/01/2026"},           {"12/01/2026|2023-06-01"},          {"2024-01-05|01/05/2024"},
    {"01/05/2024|2024-01-05"},           {"soon|2020-01-01"},                {"2020-01-01|soon"},
    {"NULL|soon|"},                      {"|NULL"},                          {"NULL|NULL"},
    {"2024-02-30|2020-01-01"},           {"2024-01-05 10:00|2024-01-05"},    {"2024-01-05|2024-01-05 10:00"},
    {"31/12/2024|2024-12-30|2024-12-31"}, {"12 January 2026|2026-01-11"},    {"2026-01-12|12 January 2026|NULL"},
    {"2021-03-03"},                      {"soon"},                          {" 2022-01-01|2021-12-31"},
    {"2022-01-01|2022-01-01|2022-01-01"}, {"20261201|2020-01-01"},           {"2019-05-05|2019-05-06|2019-05-04"},
};

TEST(DateReading, LatestTrainingIsTheOneTheScreensReadingPicks)
{
    db::ConnectionPtr conn = db::Connection::openMemory();
    ASSERT_TRUE(conn->execute("CREATE TABLE tblTrainingDetail (TrainingDetailID INTEGER PRIMARY KEY, ProcedureID TEXT "
                              "COLLATE NOCASE, EmployeeID TEXT COLLATE NOCASE, CertifiedDate TEXT)"));
    ASSERT_TRUE(conn->execute("CREATE INDEX idxLatest ON tblTrainingDetail (EmployeeID, ProcedureID, CertifiedDate "
                              "DESC, TrainingDetailID DESC)"));
    // Rows of every pair interleaved and numbered in an order unlike their dates.
    QMap<int, qlonglong> wanted;
    QMap<int, QList<QPair<qlonglong, QVariant>>> rows;
    qlonglong key = 1000;
    for (int round = 0; round < 3; ++round)
        for (int pair = 0; pair < int(std::size(kLatest)); ++pair) {
            const QStringList dates = QString::fromLatin1(kLatest[pair].dates).split(QLatin1Char('|'));
            if (round >= dates.size()) continue;
            const QString d = dates.at(round);
            const QVariant stored = d == QLatin1String("NULL") ? QVariant()
                                    : d == QLatin1String("20261201") ? QVariant(20261201) : QVariant(d);
            key += (round % 2 ? -37 : 53);
            rows[pair] << qMakePair(key, stored);
            ASSERT_TRUE(conn->execute("INSERT INTO tblTrainingDetail VALUES (?, 'P', ?, ?)",
                                      {key, QStringLiteral("E%1").arg(pair), stored}));
        }
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
        qlonglong best = -1;
        QDate bestDate;
        for (const auto &row : it.value()) {
            const QDate d = dates::fromStored(row.second);
            const bool later = best < 0 || (d.isValid() && (!bestDate.isValid() || d > bestDate))
                               || (d == bestDate && row.first > best);
            if (later) best = row.first, bestDate = d;
        }
        wanted[it.key()] = best;
    }
    db::Recordset rs;
    ASSERT_TRUE(rs.open(QStringLiteral("SELECT p.EmployeeID, %1 FROM (SELECT DISTINCT EmployeeID, ProcedureID FROM "
                                       "tblTrainingDetail) p")
                            .arg(db::latestTrainingSql("p.EmployeeID", "p.ProcedureID")),
                        *conn));
    ASSERT_EQ(rs.RecordCount(), int(std::size(kLatest)));
    for (const QVariantList &row : rs.rows()) {
        const int pair = row.at(0).toString().mid(1).toInt();
        EXPECT_EQ(row.at(1).toLongLong(), wanted.value(pair)) << kLatest[pair].dates;
    }
}

TEST(DateReading, EveryConnectionHasItAndThePlannerMayFoldIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.db");
    {
        db::ConnectionPtr made = db::Connection::openMemory();
        ASSERT_TRUE(made->execute(QStringLiteral("VACUUM INTO '%1'").arg(path)));
    }
    db::ErrorList errors;
    for (bool readOnly : {false, true}) {
        db::ConnectionPtr conn = db::Connection::open(path, &errors, readOnly);
        ASSERT_TRUE(conn);
        db::Recordset rs;
        ASSERT_TRUE(rs.open("SELECT STORED_DATE('1 March 2020')", *conn));
        EXPECT_EQ(rs.rows().first().first().toString(), QStringLiteral("2020-03-01"));
    }
}

// A renewal period as stored, read alike by the qualification and training
// screens (renewalMonths) and by the reports (RENEWAL_MONTHS).
struct MonthsCase {
    const char *literal;
    int months;
};

const MonthsCase kMonths[] = {
    {"12", 12},           {"'12'", 12},          {"12.5", 12},        {"'12.5'", 12},     {"'12 months'", 12},
    {"' 6 '", 6},         {"'+3'", 3},           {"0", 0},            {"-5", 0},          {"'-5'", 0},
    {"''", 0},            {"'x'", 0},            {"NULL", 0},         {"1500", 1200},     {"'99999999999999999999'", 1200},
    {"1e300", 1200},      {"'1e3'", 1000},      {"'1e1 months'", 10},          {"'.5'", 0},         {"0.9", 0},         {"x'3132'", 12},
};

TEST(RenewalMonths, ScreenAndStatementReadEveryStoredPeriodAlike)
{
    db::ConnectionPtr conn = db::Connection::openMemory();
    ASSERT_TRUE(conn->execute("CREATE TABLE p (id INTEGER PRIMARY KEY, Renewal)"));
    int id = 0;
    for (const MonthsCase &c : kMonths)
        ASSERT_TRUE(conn->execute(QStringLiteral("INSERT INTO p VALUES (%1, %2)").arg(++id).arg(QString::fromLatin1(c.literal))));
    db::Recordset rs;
    ASSERT_TRUE(rs.open(QStringLiteral("SELECT id, Renewal, %1 FROM p ORDER BY id").arg(db::renewalMonthsSql("Renewal")), *conn));
    for (const QVariantList &row : rs.rows()) {
        const MonthsCase &c = kMonths[row.at(0).toInt() - 1];
        EXPECT_EQ(db::renewalMonths(row.at(1)), c.months) << c.literal;
        EXPECT_EQ(row.at(2).toInt(), c.months) << c.literal;
        // As a screen holds it: the text of the value read.
        EXPECT_EQ(db::renewalMonths(row.at(1).toString()), c.months) << c.literal;
    }
}

} // namespace
