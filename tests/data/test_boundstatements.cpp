// Statements built from the code's names with every value bound, and the
// held-value check of a save: what the data room builds, with no module run.
#include "data/boundstatements.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <string>
#include <gtest/gtest.h>

using namespace db;

namespace {

struct StatementCase {
    const char *name;
    db::BoundStatement statement;
    const char *sql;
    QVariantList params;
};

class BoundStatement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(BoundStatement, BuildsTextWithPlaceholdersOnly)
{
    const StatementCase &c = GetParam();
    EXPECT_EQ(c.statement.sql.toStdString(), std::string(c.sql));
    EXPECT_EQ(c.statement.params, c.params);
}

INSTANTIATE_TEST_SUITE_P(
    Data, BoundStatement,
    ::testing::Values(
        StatementCase{"Insert", insertInto("items", {{"code", "C'3"}, {"phone", QVariant()}}),
                      "INSERT INTO items (code, phone) VALUES (?, ?)", {"C'3", QVariant()}},
        StatementCase{"Update", updateWhere("items", {{"name", "x"}}, {{"code", "A1"}, {"phone", QVariant()}}),
                      "UPDATE items SET name = ? WHERE code = ? AND phone IS NULL", {"x", "A1"}},
        StatementCase{"Delete", deleteWhere("items", {{"code", "A1"}}), "DELETE FROM items WHERE code = ?", {"A1"}},
        StatementCase{"Select", selectWhere("items", {"code", "name"}, {}, "name"),
                      "SELECT code, name FROM items ORDER BY name", {}},
        StatementCase{"BadColumn", insertInto("items", {{"code); DROP TABLE items; --", 1}}), "", {}},
        StatementCase{"BadTable", deleteWhere("items x", {}), "", {}},
        StatementCase{"NothingToSet", updateWhere("items", {}, {{"code", "A1"}}), "", {}}),
    [](const ::testing::TestParamInfo<StatementCase> &i) { return std::string(i.param.name); });

// The statement names the changed columns alone, bound, and holds each to
// the value read; a column name that is no identifier builds nothing.
TEST(ChangedColumns, StatementSetsOnlyTheChangesAndComparesWhatWasRead)
{
    const db::BoundStatement s = updateChanged(QStringLiteral("items"),
                                      {{QStringLiteral("note"), QStringLiteral("x"), QVariant()},
                                       {QStringLiteral("name"), QStringLiteral("Bea"), QStringLiteral(" Ann ")}},
                                      {{QStringLiteral("code"), QStringLiteral("A1")}});
    EXPECT_EQ(s.sql.toStdString(), "UPDATE items SET note = ?, name = ? WHERE code = ? AND note IS ? COLLATE BINARY "
                                   "AND name IS ? COLLATE BINARY");
    EXPECT_EQ(s.params, (QVariantList{QStringLiteral("x"), QStringLiteral("Bea"), QStringLiteral("A1"), QVariant(),
                                      QStringLiteral(" Ann ")}));
    EXPECT_TRUE(updateChanged(QStringLiteral("items"), {{QStringLiteral("a b"), 1, 0}}, {{QStringLiteral("code"), 1}})
                    .sql.isEmpty());
    EXPECT_TRUE(updateChanged(QStringLiteral("items"), {{QStringLiteral("note"), 1, 0}}, {}).sql.isEmpty())
        << "never a write of every row";
}

// Values compare as stored: null is not empty, case and blanks count, a
// number is a number whatever its width, bytes are bytes and never text.
TEST(ChangedColumns, SameStoredComparesTypeAndValue)
{
    struct Pair {
        QVariant a, b;
        bool same;
    };
    const Pair pairs[] = {
        {QVariant(), QVariant(QMetaType::fromType<QString>()), true},
        {QVariant(), QStringLiteral(""), false},
        {QStringLiteral("Ann"), QStringLiteral("ann"), false},
        {QStringLiteral("Ann"), QStringLiteral("Ann "), false},
        {QStringLiteral("Ann"), QStringLiteral("Ann"), true},
        {1, qlonglong(1), true},
        {1, 1.0, true},
        {1, QStringLiteral("1"), false},
        {QByteArray("ab"), QByteArray("ab"), true},
        {QByteArray("ab"), QStringLiteral("ab"), false},
        {QByteArray(""), QVariant(), false},
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(p.a.toString().toStdString() + " / " + p.b.toString().toStdString());
        EXPECT_EQ(sameStored(p.a, p.b), p.same);
        EXPECT_EQ(sameStored(p.b, p.a), p.same);
    }
}

} // namespace
