// Money boxes: what is read as an amount, what overflows, how it is shown and
// written.
#include "panels/employees/money.h"

#include "tests/support/casename.h"

#include <gtest/gtest.h>

namespace {

using employees::Money;
using employees::MoneyParse;

// One typed text with the outcome expected from parseMoney; units holds the expected amount scaled
// by 10000, and is zero where the outcome is a refusal.
struct ParseCase {
    const char *name;
    const char *text;
    MoneyParse result;
    qint64 units;   // ten-thousandths, when Ok
};

class MoneyParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MoneyParsing, ReadsTheTypedText)
{
    const ParseCase &c = GetParam();
    // Seeded with -1, which no Ok case expects, so an Ok result that never writes the amount still
    // fails.
    Money m{-1};
    EXPECT_EQ(employees::parseMoney(QString::fromUtf8(c.text), &m), c.result);
    // On a refusal nothing is claimed about what m holds afterwards.
    if (c.result == MoneyParse::Ok) EXPECT_EQ(m.units, c.units);
}

// Units are the amount times 10000: "52000.5" gives 520005000, "0.12345" gives 1234.5 and rounds
// up to 1235, and "922337203685477.5807" gives exactly the qint64 maximum, so one ten-thousandth
// more overflows.
INSTANTIATE_TEST_SUITE_P(Texts, MoneyParsing, ::testing::Values(
    ParseCase{"Plain", "52000.5", MoneyParse::Ok, 520005000},
    ParseCase{"Grouped", "1,234.5", MoneyParse::Ok, 12345000},
    ParseCase{"DollarSign", "$52,000.50", MoneyParse::Ok, 520005000},
    ParseCase{"Parentheses", "($20.00)", MoneyParse::Ok, -200000},
    ParseCase{"MinusSign", "-20", MoneyParse::Ok, -200000},
    ParseCase{"DollarMinus", "$-7.25", MoneyParse::Ok, -72500},
    ParseCase{"OnlyCents", ".5", MoneyParse::Ok, 5000},
    ParseCase{"RoundsToFourPlaces", "0.12345", MoneyParse::Ok, 1235},
    ParseCase{"RoundsDownBelowHalf", "0.12344", MoneyParse::Ok, 1234},
    ParseCase{"FifteenDigits", "922,337,203,685,477", MoneyParse::Ok, 9223372036854770000},
    ParseCase{"TopOfRange", "922337203685477.5807", MoneyParse::Ok, std::numeric_limits<qint64>::max()},
    ParseCase{"JustAboveRange", "922337203685477.5808", MoneyParse::Overflow, 0},
    ParseCase{"SixteenDigits", "1234567890123456", MoneyParse::Overflow, 0},
    ParseCase{"Letters", "abc", MoneyParse::NotAnAmount, 0},
    ParseCase{"DigitsThenLetters", "12a", MoneyParse::NotAnAmount, 0},
    ParseCase{"BadGroup", "1,23.00", MoneyParse::NotAnAmount, 0},
    ParseCase{"TwoPoints", "1.2.3", MoneyParse::NotAnAmount, 0},
    ParseCase{"DollarAlone", "$", MoneyParse::NotAnAmount, 0},
    ParseCase{"Blank", "  ", MoneyParse::NotAnAmount, 0}),
    testsupport::CaseName());

// One stored amount with two forms: the on-screen form, rounded to cents with dollar sign,
// grouping and parentheses for negatives, and the written form, which keeps up to four places and
// drops trailing zeros.
struct FormatCase {
    const char *name;
    qint64 units;
    const char *shown;
    const char *written;
};

class MoneyFormatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MoneyFormatting, ShowsAndWritesTheAmount)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(employees::formatMoney(Money{c.units}), QString::fromLatin1(c.shown));
    EXPECT_EQ(employees::decimalText(Money{c.units}), QString::fromLatin1(c.written));
    // What is shown reads back as the same amount to the cent.
    Money back;
    ASSERT_EQ(employees::parseMoney(QString::fromLatin1(c.shown), &back), MoneyParse::Ok);
    // Rounds the units half away from zero to whole cents; division truncates toward zero, so a
    // negative remainder needs its own check. Example: 1250 gives 12 with remainder 50, so 13
    // cents, 1300 units, matching "$0.13".
    const qint64 cents = c.units / 100 + (c.units % 100 >= 50 ? 1 : 0) - (c.units % 100 <= -50 ? 1 : 0);
    EXPECT_EQ(back.units, cents * 100);
}

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyFormatting, ::testing::Values(
    FormatCase{"Salary", 520005000, "$52,000.50", "52000.5"},
    FormatCase{"Zero", 0, "$0.00", "0"},
    FormatCase{"Negative", -200000, "($20.00)", "-20"},
    FormatCase{"FourPlaces", 1234, "$0.12", "0.1234"},
    FormatCase{"RoundsHalfUp", 1250, "$0.13", "0.125"},
    FormatCase{"Millions", 12345678900000, "$1,234,567,890.00", "1234567890"},
    FormatCase{"TopOfRange", std::numeric_limits<qint64>::max(), "$922,337,203,685,477.58", "922337203685477.5807"}),
    testsupport::CaseName());

// A null variant, even one typed as double, gives no amount; 0.1 as a double must give exactly
// 1000 units rather than a value off by the binary fraction.
TEST(MoneyStored, ReadsNumbersAndNumericTextExactly)
{
    EXPECT_FALSE(employees::fromStored(QVariant()).has_value());
    EXPECT_FALSE(employees::fromStored(QVariant(QMetaType(QMetaType::Double))).has_value());
    EXPECT_EQ(employees::fromStored(QVariant(52000.5))->units, 520005000);
    EXPECT_EQ(employees::fromStored(QVariant(qlonglong(1234)))->units, 12340000);
    EXPECT_EQ(employees::fromStored(QVariant(0.1))->units, 1000);   // no float residue
    EXPECT_EQ(employees::fromStored(QVariant(QStringLiteral("-20")))->units, -200000);
}

} // namespace
