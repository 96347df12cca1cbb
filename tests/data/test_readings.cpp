// One reading of a stored flag and of a person's name, the same in C++ (what
// a screen shows) and in SQL (what a list filters and a report counts), for
// values as older releases and the sqlite3 client store them.
#include "tests/support/queryrows.h"
#include "data/connection.h"
#include "data/storedreadings.h"

#include <QSqlQuery>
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

INSTANTIATE_TEST_SUITE_P(Columns, FlagReading, ::testing::Values("INTEGER", ""),
                         [](const auto &info) { return std::string(info.index == 0 ? "Integer" : "Untyped"); });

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
