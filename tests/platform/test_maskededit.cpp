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

namespace {

// A stored value: shown in the mask when it fits, else as stored; written
// back to the byte until the user edits the field, then as shown.
struct StoredCase {
    const char *mask;
    QVariant stored;
    const char *shown;
    const char *typed;        // keys pressed at the end of the field; "" for none
    QVariant written;
};

TEST(MaskedEditTest, StoredValueShownAndWrittenBack)
{
    const StoredCase cases[] = {
        {"(###) ###-####", QStringLiteral("5551234567"), "(555) 123-4567", "", QStringLiteral("5551234567")},
        {"(###) ###-####", QStringLiteral("(555) 123-4567"), "(555) 123-4567", "", QStringLiteral("(555) 123-4567")},
        {"(###) ###-####", QStringLiteral("555-1234"), "555-1234", "", QStringLiteral("555-1234")},
        {"(###) ###-####", QStringLiteral("+44 20 7946 0958"), "+44 20 7946 0958", "",
         QStringLiteral("+44 20 7946 0958")},
        {"(###) ###-####", QVariant(), "(___) ___-____", "", QVariant()},
        {"(###) ###-####", QStringLiteral(""), "(___) ___-____", "", QStringLiteral("")},
        {"##:##", QStringLiteral("1:30"), "1:30", "", QStringLiteral("1:30")},
        {"##:##", QStringLiteral("90 min"), "90 min", "", QStringLiteral("90 min")},
        {"##:##", QStringLiteral("01:30"), "01:30", "", QStringLiteral("01:30")},
        // Edited: the mask comes back with the stored digits, then the keys.
        {"##:##", QStringLiteral("1:30"), "1:30", "5", QStringLiteral("13:05")},
        {"(###) ###-####", QStringLiteral("555-1234"), "555-1234", "99", QStringLiteral("(555) 123-499_")},
        {"(###) ###-####", QVariant(), "(___) ___-____", "2125550100", QStringLiteral("(212) 555-0100")},
    };
    for (const StoredCase &c : cases) {
        MaskedEdit edit(QString::fromUtf8(c.mask));
        edit.showStored(c.stored);
        const QString where = QStringLiteral("%1 <- \"%2\" + \"%3\"").arg(c.mask, c.stored.toString(), c.typed);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << where.toStdString();
        const QString typed = QString::fromUtf8(c.typed);
        if (!typed.isEmpty()) {
            edit.setCursorPosition(edit.text().size());
            if (edit.clipText().isEmpty()) edit.setCursorPosition(0);
            QTest::keyClicks(&edit, typed);
        }
        const QVariant written = edit.storedValue();
        EXPECT_EQ(written.isNull(), c.written.isNull()) << where.toStdString();
        EXPECT_EQ(written.toString(), c.written.toString()) << where.toStdString();
    }
}

TEST(MaskedEditTest, ALockedUnfittingValueStaysAsStored)
{
    MaskedEdit edit(QStringLiteral("##:##"));
    edit.showStored(QStringLiteral("90 min"));
    edit.setReadOnly(true);
    QTest::keyClicks(&edit, QStringLiteral("1"));
    EXPECT_EQ(edit.text(), "90 min");
    EXPECT_EQ(edit.storedValue().toString(), "90 min");
    edit.setText(QStringLiteral("0130"));   // set by code: the mask again
    EXPECT_EQ(edit.text(), "01:30");
    EXPECT_EQ(edit.storedValue().toString(), "01:30");
}

} // namespace
