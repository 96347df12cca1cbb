#include "platform/maskededit.h"
#include "platform/registry.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using platform::MaskedEdit;

namespace {

struct MaskCase {
    const char *mask;
    const char *input;
    const char *shown;
    const char *digits;
};

TEST(MaskedEditTest, TextsForEachMask)
{
    const MaskCase cases[] = {
        {"##/##/####", "", "__/__/____", ""},
        {"##/##/####", "01/02/2023", "01/02/2023", "01022023"},
        {"##/##/####", "01022023", "01/02/2023", "01022023"},
        {"##/##/####", "0102", "01/02/____", "0102"},
        {"##/##/####", "01/__/____", "01/__/____", "01"},
        {"##/##/####", "__/__/____", "__/__/____", ""},
        {"##/##/####", "1/2/2023", "12/20/23__", "122023"},
        {"##/##/####", "010220239999", "01/02/2023", "01022023"},
        {"(###) ###-####", "", "(___) ___-____", ""},
        {"(###) ###-####", "5551234567", "(555) 123-4567", "5551234567"},
        {"(###) ###-####", "(555) 123-4567", "(555) 123-4567", "5551234567"},
        {"(###) ###-####", "(555) 12", "(555) 12_-____", "55512"},
        {"##:##", "", "__:__", ""},
        {"##:##", "0130", "01:30", "0130"},
        {"##:##", "01:30", "01:30", "0130"},
        {"##:##", "2", "2_:__", "2"},
        {"", "free text", "free text", "free text"},
    };
    for (const MaskCase &c : cases) {
        MaskedEdit edit(QString::fromUtf8(c.mask));
        edit.setText(QString::fromUtf8(c.input));
        const QString where = QStringLiteral("%1 <- \"%2\"").arg(c.mask, c.input);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << where.toStdString();
        EXPECT_EQ(edit.clipText(), QString::fromUtf8(c.digits)) << where.toStdString();
        EXPECT_EQ(edit.isEmpty(), edit.text() == edit.emptyText()) << where.toStdString();
    }
}

TEST(MaskedEditTest, EmptyTextAndLateBoundText)
{
    MaskedEdit edit(QStringLiteral("##/##/####"));
    EXPECT_EQ(edit.emptyText(), "__/__/____");
    EXPECT_TRUE(edit.isEmpty());
    EXPECT_TRUE(platform::late::put(&edit, "Text", QStringLiteral("12312024")));
    EXPECT_EQ(platform::late::get(&edit, "text").toString(), "12/31/2024");
    EXPECT_FALSE(edit.isEmpty());
    edit.setText(edit.emptyText());
    EXPECT_TRUE(edit.isEmpty());
}

TEST(MaskedEditTest, ChangesByCodeAndUserAreSignalled)
{
    MaskedEdit edit(QStringLiteral("##/##/####"));
    QSignalSpy spy(&edit, &QLineEdit::textChanged);
    edit.setText(QStringLiteral("01/02/2023"));
    EXPECT_EQ(spy.count(), 1);
    edit.setText(QStringLiteral("__/__/____"));
    EXPECT_EQ(spy.count(), 2);

    spy.clear();
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, QStringLiteral("03152024"));
    EXPECT_EQ(edit.text(), "03/15/2024");
    EXPECT_GE(spy.count(), 8);

    QTest::keyClicks(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), "03/15/2024") << "letters are refused";
}

TEST(MaskedEditTest, ChangingTheMaskKeepsTheDigits)
{
    MaskedEdit edit;
    edit.setMask(QStringLiteral("##:##"));
    edit.setText(QStringLiteral("0945"));
    edit.setMask(QStringLiteral("##/##/####"));
    EXPECT_EQ(edit.text(), "09/45/____");
}

} // namespace

namespace {

// Panels set a maximum length on masked fields too (30 on the phone fields).
TEST(MaskedEditTest, MaxLengthLeavesTheMaskAlone)
{
    for (int max : {10, 14, 30}) {
        MaskedEdit phone(QStringLiteral("(###) ###-####"));
        phone.setMaxLength(max);
        phone.setText(QStringLiteral("5551234567"));
        EXPECT_EQ(phone.text(), "(555) 123-4567") << max;
    }
}

} // namespace
