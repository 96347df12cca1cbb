// The value rules on their own: which amounts, dates, periods and pictures
// pass, and the message that refuses the rest. The panels' own tables drive
// the same values through their boxes.
#include "kit/valuerules.h"

#include "tests/support/casename.h"
#include "tests/support/pictures.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// One amount and whether it fits. Units are ten-thousandths, so 520005000 is 52,000.5000 and 1234
// is 0.1234.
struct MoneyCase {
    const char *name;
    qint64 units;   // ten-thousandths
    bool fits;
};

class MoneyRule : public ::testing::TestWithParam<MoneyCase> {};

// By the cases, an amount fits with at most 14 digits before the point and at most 15 digits from
// the first whole digit to the last nonzero decimal. So 99,999,999,999,999.9 passes with 15, and
// one more decimal 9 makes 16 and fails. 99,999,999,999.9999 has 15 and passes;
// 100,000,000,000.0001 has 16 and fails.
TEST_P(MoneyRule, TakesOnlyWhatTheColumnReturnsExactly)
{
    const MoneyCase &c = GetParam();
    EXPECT_EQ(values::moneyFits(c.units), c.fits);
    // The same bounds hold for the negated amount, so each case checks both signs.
    EXPECT_EQ(values::moneyFits(-c.units), c.fits) << "negative amounts have the same bounds";
}

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyRule, ::testing::Values(
    MoneyCase{"Zero", 0, true},
    MoneyCase{"Cents", 520005000, true},
    MoneyCase{"FourPlaces", 1234, true},
    MoneyCase{"FourteenWholeDigits", 999999999999990000, true},
    MoneyCase{"FourteenDigitsAndATenth", 999999999999999000, true},
    MoneyCase{"FourteenDigitsAndCents", 999999999999999900, false},
    MoneyCase{"FifteenWholeDigits", 1000000000000000000, false},
    MoneyCase{"FifteenDigitsInAll", 999999999999999, true},      // 99,999,999,999.9999
    MoneyCase{"SixteenDigitsInAll", 1000000000000001, false},    // 100,000,000,000.0001
    MoneyCase{"TopOfTheInteger", std::numeric_limits<qint64>::max(), false}),
    testsupport::CaseName());

// The message is fixed text around the field name given, which appears twice.
TEST(MoneyRule, OverflowMessageNamesTheLargestAmount)
{
    EXPECT_EQ(values::moneyTooLarge(QStringLiteral("Current Salary")),
              QStringLiteral("Current Salary OverFlow.  The Current Salary may not have more than 14 digits before "
                             "the decimal. The largest amount allowed is $99,999,999,999,999.00; an amount with "
                             "cents may have 15 digits in all."));
}

// One- or two-digit months and days pass, leap days are checked against the year, and the year
// runs from 0001 to 9999. An unfilled mask, an empty text, a five-digit year, year 0000 and a
// number that is not a date are refused.
TEST(DateRule, RealDatesOfFourDigitYearsOnly)
{
    for (const char *ok : {"01/01/0001", "12/31/9999", "02/29/2024", "2/9/2024"})
        EXPECT_TRUE(values::dateOk(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"02/29/2023", "02/30/2024", "13/01/2024", "00/00/0000", "__/__/____", "", "12/31/10000",
                            "1e308", "01/01/0000"})
        EXPECT_FALSE(values::dateOk(QString::fromLatin1(bad))) << bad;
    EXPECT_EQ(values::invalidDate(QStringLiteral("The Date")),
              QStringLiteral("The Date is invalid.  Enter a valid date using the MM/DD/YYYY format."));
}

// Non-ASCII blank characters count as blank as well. A name with spaces around a letter, a quote,
// or characters outside Latin is not blank.
TEST(NameRule, BlanksOfAnyKindAreEmpty)
{
    for (const QString &blank : {QString(), QStringLiteral("   "), QStringLiteral("\t \n"), QString(QChar(0xA0)),
                                 QString(QChar(0x3000))})
        EXPECT_TRUE(values::isBlank(blank));
    for (const QString &name : {QStringLiteral(" a "), QStringLiteral("O'Brien"), QString::fromUtf8("\xD7\xA9\xD7\x9C"),
                                QString::fromUtf8("\xF0\x9F\x98\x80")})
        EXPECT_FALSE(values::isBlank(name));
}

// --- pictures ----------------------------------------------------------------

QByteArray encoded(const char *format)
{
    // The same patterned picture, written in the given format.
    return testing_support::imageBytes(testing_support::patternedImage(), format);
}

// Keeps the first two thirds: a 900-byte file keeps 600.
QByteArray cut(const QByteArray &b) { return b.left(b.size() * 2 / 3); }

// A JPEG whose frame header claims 12000 x 12000 pixels.
QByteArray hugeJpeg()
{
    QByteArray b = encoded("JPG");
    const int sof = int(b.indexOf(QByteArray("\xFF\xC0", 2)));
    // With no frame marker found, it gives empty bytes.
    if (sof < 0) return {};
    b[sof + 5] = char(0x2E); b[sof + 6] = char(0xE0);   // height 12000
    b[sof + 7] = char(0x2E); b[sof + 8] = char(0xE0);   // width 12000
    return b;
}

// The length is given because the literal holds zero bytes, which would otherwise end it at the
// first one.
const QByteArray kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                      "\x00\x02\x02\x44\x01\x00;",
                      35);

struct PictureCase {
    const char *name;
    // A function, so each case builds its bytes when its test runs.
    QByteArray (*bytes)();
    values::Picture verdict;
};

class PictureRule : public ::testing::TestWithParam<PictureCase> {};

// Complete files in an allowed format pass. A file cut short, even by its last byte, text and
// empty bytes are NotSupported. A frame too big, or a file over kMaxPictureBytes, is TooLarge.
TEST_P(PictureRule, DecodesTheWholeFileFirst)
{
    const PictureCase &c = GetParam();
    const QByteArray bytes = c.bytes();
    EXPECT_EQ(values::checkPicture(bytes, {"bmp", "jpeg", "gif", "png"}), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Files, PictureRule, ::testing::Values(
    PictureCase{"Jpeg", [] { return encoded("JPG"); }, values::Picture::Ok},
    PictureCase{"Bitmap", [] { return encoded("BMP"); }, values::Picture::Ok},
    PictureCase{"Png", [] { return encoded("PNG"); }, values::Picture::Ok},
    PictureCase{"Gif", [] { return kGif; }, values::Picture::Ok},
    PictureCase{"TruncatedJpeg", [] { return cut(encoded("JPG")); }, values::Picture::NotSupported},
    PictureCase{"JpegWithoutItsLastByte", [] { return encoded("JPG").chopped(1); }, values::Picture::NotSupported},
    PictureCase{"TruncatedBitmap", [] { return cut(encoded("BMP")); }, values::Picture::NotSupported},
    PictureCase{"TruncatedPng", [] { return cut(encoded("PNG")); }, values::Picture::NotSupported},
    PictureCase{"TruncatedGif", [] { return kGif.chopped(3); }, values::Picture::NotSupported},
    PictureCase{"Text", [] { return QByteArray("not a picture at all"); }, values::Picture::NotSupported},
    PictureCase{"Empty", [] { return QByteArray(); }, values::Picture::NotSupported},
    PictureCase{"HugeFrame", hugeJpeg, values::Picture::TooLarge},
    PictureCase{"HugeFile", [] { return QByteArray(values::kMaxPictureBytes + 1, 'x'); }, values::Picture::TooLarge}),
    testsupport::CaseName());

TEST(PictureRule, FormatComesFromTheContentNotTheName)
{
    // A PNG is a PNG whatever it is called; it passes only where PNG is taken.
    EXPECT_EQ(values::checkPicture(encoded("PNG"), {"bmp", "jpeg"}), values::Picture::NotSupported);
    // The same list takes a bitmap, so the PNG above was refused for its format alone.
    EXPECT_EQ(values::checkPicture(encoded("BMP"), {"bmp", "jpeg"}), values::Picture::Ok);
    EXPECT_EQ(values::pictureMessage(values::Picture::NotSupported), QStringLiteral("File type not supported."));
    // Only that a TooLarge message exists is checked, not its text.
    EXPECT_FALSE(values::pictureMessage(values::Picture::TooLarge).isEmpty());
}

} // namespace
