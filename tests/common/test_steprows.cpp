// Rows read straight from SQLite give what a QSqlQuery gives: the same texts
// and nulls, parameters bound the same way, and a failure reported in the
// same boxes.
#include "common/shared.h"
#include "common/steprows.h"
#include "tests/support/scriptedseam.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QTime>
#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace {

using db::Connection;
using db::SharedModule;

// Each row as its columns' texts, "<null>" for a null.
using Rows = QList<QStringList>;

// Each Reader owns an in-memory database whose table t holds seven rows. Column c has no declared
// type, so it keeps each value's own kind.
struct Reader {
    testing_support::ScriptedSeam seam;
    SharedModule module{QStringLiteral("Test")};

    Reader()
    {
        module.setConnection(Connection::openMemory());
        exec("CREATE TABLE t (id INTEGER PRIMARY KEY, a TEXT, b INTEGER, c)");
        // The rows cover blanks, empty text next to null, 2^62, several scripts, an embedded NUL,
        // a newline, and text that looks numeric beside a real integer in c.
        const QVariantList values[] = {
            {QStringLiteral("ADAMS, JOHN Q"), 7, QStringLiteral("x")},
            {QStringLiteral("  blanks around  "), -1, 0},
            {QStringLiteral(""), QVariant(), QStringLiteral("")},
            {QVariant(), qint64(1) << 62, QVariant()},
            {QStringLiteral("Ölçer, Zoë Ψαράς 山田 \U0001F600 Rene\u0301e"), 0, QStringLiteral("כהן, مريم")},
            {QString(QStringLiteral("nul") + QChar(0) + QStringLiteral("inside")), 12, QStringLiteral("two\nlines")},
            {QStringLiteral("123"), 45, 678},
        };
        // Rows are inserted through a QSqlQuery with positional binding, so the stored values are
        // what the query driver writes. SQLite assigns ids 1 to 7.
        QSqlQuery q(module.connection()->database());
        q.prepare(QStringLiteral("INSERT INTO t (a, b, c) VALUES (?, ?, ?)"));
        for (const QVariantList &row : values) {
            for (int i = 0; i < row.size(); ++i) q.bindValue(i, row.at(i));
            EXPECT_TRUE(q.exec());
        }
    }
    void exec(const char *sql) { EXPECT_TRUE(module.connection()->execute(QString::fromUtf8(sql))); }

    Rows stepped(const QString &sql, const QVariantList &params, bool *ok)
    {
        Rows rows;
        *ok = module.StepRows(sql, params, [&](const db::StepRow &r) {
            QStringList row;
            for (int c = 0; c < columns(sql); ++c) {
                row << (r.isNull(c) ? QStringLiteral("<null>") : r.text(c));
                // Every cell also checks that the borrowed view of the text equals the owned copy.
                EXPECT_EQ(r.textView(c), r.text(c));
            }
            rows << row;
        });
        return rows;
    }
    Rows queried(const QString &sql, const QVariantList &params, bool *ok)
    {
        Rows rows;
        *ok = module.ReadRows(sql, params, [&](const QSqlQuery &q) {
            QStringList row;
            for (int c = 0; c < columns(sql); ++c) row << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
            rows << row;
        });
        return rows;
    }
    // The statements here name their columns before FROM, or are a bare SELECT.
    static int columns(const QString &sql)
    {
        // The column count is the commas before " FROM " plus one. "SELECT id, a, b, c FROM t" has
        // 3 commas, giving 4. "SELECT typeof(?), quote(?)" has no FROM, so the whole statement
        // counts, giving 2.
        const QString head = sql.section(QStringLiteral(" FROM "), 0, 0);
        return int(head.count(QLatin1Char(','))) + 1;
    }
};

// What one reading gave on a database of its own: rows, result, boxes shown
// (each reading has the dialog seam to itself) and the connection's errors.
struct Outcome {
    Rows rows;
    bool ok = true;
    std::string boxes;
    db::ErrorList errors;
};

Outcome readOnce(bool step, const QString &sql, const QVariantList &params,
                 const std::function<void(SharedModule &)> &before = {})
{
    // A fresh Reader per reading keeps one reading's boxes and errors out of the other's.
    Reader r;
    if (before) before(r.module);
    Outcome o;
    o.rows = step ? r.stepped(sql, params, &o.ok) : r.queried(sql, params, &o.ok);
    o.boxes = r.seam.prompts().join(QStringLiteral(" | ")).toStdString();
    // When the connection was set to null there are no errors to read, and the list stays empty.
    if (r.module.connection()) o.errors = r.module.connection()->Errors();
    return o;
}

void expectSameFailure(const Outcome &stepped, const Outcome &queried)
{
    EXPECT_FALSE(stepped.ok);
    EXPECT_FALSE(queried.ok);
    EXPECT_TRUE(stepped.rows.isEmpty());
    // The query must have shown at least one box, so that matching boxes are not both empty.
    EXPECT_FALSE(queried.boxes.empty());
    EXPECT_EQ(stepped.boxes, queried.boxes);
    // Errors are compared field by field, and only after their counts match.
    ASSERT_EQ(stepped.errors.size(), queried.errors.size());
    for (int i = 0; i < stepped.errors.size(); ++i) {
        EXPECT_EQ(stepped.errors.at(i).Description, queried.errors.at(i).Description);
        EXPECT_EQ(stepped.errors.at(i).Number, queried.errors.at(i).Number);
        EXPECT_EQ(stepped.errors.at(i).NativeError, queried.errors.at(i).NativeError);
        EXPECT_EQ(stepped.errors.at(i).SQLState, queried.errors.at(i).SQLState);
    }
}

} // namespace

TEST(StepRows, ReadTextsAndNullsAsAQueryDoes)
{
    // One Reader serves all cases, since none of them is expected to fail or show a box.
    Reader r;
    struct Case {
        const char *sql;
        QVariantList params;
    };
    const Case cases[] = {
        {"SELECT id, a, b, c FROM t ORDER BY id", {}},
        {"SELECT a, b FROM t WHERE b > ? ORDER BY a", {0}},
        {"SELECT c, a FROM t WHERE a = ?", {QStringLiteral("  blanks around  ")}},
        {"SELECT a, b, c FROM t WHERE a IS NULL", {}},
        {"SELECT b, a FROM t WHERE id < 0", {}},
        {"SELECT b, id FROM t WHERE c = ? OR b = ?", {678, qint64(1) << 62}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        bool steppedOk = false, queriedOk = false;
        const Rows a = r.stepped(QString::fromUtf8(c.sql), c.params, &steppedOk);
        const Rows b = r.queried(QString::fromUtf8(c.sql), c.params, &queriedOk);
        EXPECT_TRUE(steppedOk);
        EXPECT_TRUE(queriedOk);
        EXPECT_EQ(a, b);
    }
    EXPECT_TRUE(r.seam.boxes.isEmpty());
}

// A text as stored and a whole number, read without a conversion to text,
// are the query's text in UTF-8 and its number.
TEST(StepRows, ReadStoredTextAndWholeNumbersAsAQueryDoes)
{
    Reader r;
    const QString sql = QStringLiteral("SELECT id, a, b FROM t ORDER BY id");
    QList<QVariantList> stepped, queried;
    EXPECT_TRUE(r.module.StepRows(sql, {}, [&](const db::StepRow &row) {
        // integer() and utf8() read values without a conversion to text. The query side converts
        // its string to UTF-8 to match.
        stepped << QVariantList{row.integer(0), row.isNull(1) ? QVariant() : QVariant(row.utf8(1).toByteArray()),
                                row.isNull(2) ? QVariant() : QVariant(row.integer(2))};
    }));
    EXPECT_TRUE(r.module.ReadRows(sql, {}, [&](const QSqlQuery &q) {
        queried << QVariantList{q.value(0).toLongLong(), q.value(1).isNull() ? QVariant() : QVariant(q.value(1).toString().toUtf8()),
                                q.value(2).isNull() ? QVariant() : QVariant(q.value(2).toLongLong())};
    }));
    // Seven rows confirm every inserted row was read, not merely that both sides agree.
    EXPECT_EQ(stepped.size(), 7);
    EXPECT_EQ(stepped, queried);
}

// Each kind of value a caller hands over reaches SQLite as the same kind and
// value through either reading.
TEST(StepRows, BindParametersAsAQueryDoes)
{
    Reader r;
    const QVariantList values = {
        QStringLiteral("text"),
        QString(),
        QStringLiteral(""),
        QStringLiteral("Ölçer \U0001F600"),
        5,
        -7,
        true,
        false,
        qint64(1) << 40,
        4000000000u,
        2.5,
        QByteArray("ab\0c", 4),
        QByteArray(),
        QDate(2024, 2, 29),
        QDate(),
        QDateTime(QDate(2024, 2, 29), QTime(13, 4, 5, 6)),
        QTime(7, 8, 9, 10),
        QVariant(),
        QVariant(QMetaType::fromType<QString>()),
        QVariant(QMetaType::fromType<int>()),
    };
    // typeof and quote expose the storage class and literal SQLite received. Each value is bound
    // twice because there are two placeholders.
    for (const QVariant &v : values) {
        SCOPED_TRACE(qPrintable(v.typeName() + QStringLiteral(" ") + v.toString()));
        bool steppedOk = false, queriedOk = false;
        const QString sql = QStringLiteral("SELECT typeof(?), quote(?)");
        const Rows a = r.stepped(sql, {v, v}, &steppedOk);
        const Rows b = r.queried(sql, {v, v}, &queriedOk);
        EXPECT_TRUE(steppedOk);
        EXPECT_TRUE(queriedOk);
        EXPECT_EQ(a, b);
    }
}

// A statement that cannot run is reported in the same boxes, and comes back
// false with the connection's errors filled, as through a query.
TEST(StepRows, ReportFailuresAsAQueryDoes)
{
    struct Case {
        const char *name;
        QString sql;
        QVariantList params;
    };
    const Case cases[] = {
        {"no such table", QStringLiteral("SELECT a FROM nowhere"), {}},
        {"syntax", QStringLiteral("SELEC a FROM t"), {}},
        {"two statements", QStringLiteral("SELECT a FROM t; SELECT b FROM t"), {}},
        {"too few values", QStringLiteral("SELECT a FROM t WHERE b = ? AND c = ?"), {1}},
        {"too many values", QStringLiteral("SELECT a FROM t WHERE b = ?"), {1, 2}},
        {"a NUL in the statement", QStringLiteral("SELECT a FROM t WHERE a = 'x") + QChar(0) + QStringLiteral("y'"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each side runs on its own fresh database through readOnce.
        expectSameFailure(readOnce(true, c.sql, c.params), readOnce(false, c.sql, c.params));
    }
}

// Without a connection, or with it closed, nothing is read and it says so.
TEST(StepRows, NothingIsReadWithoutAnOpenConnection)
{
    const std::function<void(SharedModule &)> takeAway[] = {
        [](SharedModule &m) { m.setConnection(nullptr); },
        [](SharedModule &m) { m.connection()->close(); },
    };
    for (const auto &before : takeAway) {
        const QString sql = QStringLiteral("SELECT a FROM t");
        expectSameFailure(readOnce(true, sql, {}, before), readOnce(false, sql, {}, before));
    }
}
