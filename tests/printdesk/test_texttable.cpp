// The compact row store: every text comes back as it went in, however many
// distinct texts there are and however long one is.
#include "printdesk/texttable.h"

#include <gtest/gtest.h>

using namespace printdesk;

TEST(TextTable, KeepsEveryTextAndNumbersEqualTextsAlike)
{
    TextTable table;
    const QString longText = QString("long text ").repeated(5000);   // larger than a buffer
    QVector<QStringList> rows;
    for (int i = 0; i < 30000; ++i)   // enough distinct texts to grow the index several times
        rows << QStringList{QStringLiteral("Name %1").arg(i), QStringLiteral("Shared %1").arg(i % 7),
                            i % 3 ? QString() : QStringLiteral("")};
    rows[123][0] = longText;
    rows << QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")};
    for (const QStringList &row : rows)
        table << row;

    ASSERT_EQ(table.size(), rows.size());
    for (int r = 0; r < rows.size(); ++r)
        ASSERT_EQ(table.value(r), rows[r]) << r;
    EXPECT_EQ(table.textId(0, 1), table.textId(7, 1));      // "Shared 0" stored once
    EXPECT_NE(table.textId(0, 1), table.textId(1, 1));
    EXPECT_EQ(table.textId(0, 2), 0);                        // empty text
    EXPECT_EQ(table.text(123, 0), longText);
    EXPECT_TRUE(table.text(5, 9).isEmpty());                 // no such column
    EXPECT_TRUE(table.value(rows.size()).isEmpty());         // no such row

    table.setText(1, 0, QStringLiteral("Shared 0"));
    EXPECT_EQ(table.textId(1, 0), table.textId(0, 1));
    EXPECT_EQ(table.text(2, 0), QStringLiteral("Name 2"));
}
