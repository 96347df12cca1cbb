/*
 * Checks typed values against their stored columns' bounds and builds the messages that refuse
 * them. Money is judged by counting the digits of its ten-thousandths, dates by parsing and range,
 * and renewal periods by a pattern match whose failures are ranked into statuses. Pictures are
 * decoded through QImageReader and then, for JPEG, bitmap and GIF, the bytes are checked for being
 * cut off. Each check returns a verdict that a matching message function turns into text, empty
 * for an accepted value.
 */
#include "valuerules.h"

#include "data/dates.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

namespace values {

// An empty text counts as blank; QChar::isSpace covers the Unicode blanks, the no-break space
// included.
bool isBlank(const QString &text)
{
    for (QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

// --- money -----------------------------------------------------------------

namespace {
constexpr qint64 kWholeLimit = 100'000'000'000'000;   // 10^14 units of currency
}

bool moneyFits(qint64 units)
{
    // The smallest qint64 has no positive counterpart, so negating it below would overflow.
    if (units == std::numeric_limits<qint64>::min()) return false;
    quint64 abs = quint64(units < 0 ? -units : units);
    // The whole part must stay under 10^14, so it has at most 14 digits.
    if (abs / 10000 >= quint64(kWholeLimit)) return false;
    if (abs % 10000 == 0) return true;   // whole: kept as an integer
    while (abs % 10 == 0) abs /= 10;
    // Trailing zeros are stripped first, so only significant digits count: 1234567890123.45 is
    // 12345678901234500 units, which becomes 123456789012345 (15 digits) and is taken;
    // 123456789012345678 units keeps 18 digits and is refused.
    return QString::number(abs).size() <= kMoneyDigits;
}

QString largestAmount() { return QStringLiteral("$99,999,999,999,999.00"); }

QString moneyTooLarge(const QString &what)
{
    return what + QStringLiteral(" OverFlow.  The ") + what + QStringLiteral(" may not have more than ")
           + QString::number(kMoneyWholeDigits) + QStringLiteral(" digits before the decimal. ")
           + QStringLiteral("The largest amount allowed is ") + largestAmount()
           + QStringLiteral("; an amount with cents may have ") + QString::number(kMoneyDigits)
           + QStringLiteral(" digits in all.");
}

// --- dates -----------------------------------------------------------------

bool dateOk(const QString &typed)
{
    const QDate d = dates::parse(typed);
    // The parse result must be a valid QDate inside kFirstDate..kLastDate, both ends included.
    return d.isValid() && d >= kFirstDate && d <= kLastDate;
}

QString invalidDate(const QString &what)
{
    return what + QStringLiteral(" is invalid.  Enter a valid date using the MM/DD/YYYY format.");
}

// --- renewal period --------------------------------------------------------

Renewal parseRenewal(const QString &text)
{
    // Blanks around the number are dropped; an empty result is 0 months with status Ok.
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // Group 1 is the sign, group 2 the whole digits, and group 3 the digits after a point or
    // comma.
    static const QRegularExpression number(QStringLiteral("^([+-]?)(\\d*)(?:[.,](\\d*))?$"));
    static const QRegularExpression nonZero(QStringLiteral("[1-9]"));
    const auto m = number.match(t);
    // Text outside the pattern, or text with no digit at all such as "." or "-", is not a number.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return {Renewal::NotNumber, 0};
    const bool negative = m.captured(1) == QLatin1String("-");
    // The sign is tested on the whole text before the fraction, so "-0.5" is Negative, while "-0"
    // and "-0.0" fall through as zero.
    if (negative && t.contains(nonZero)) return {Renewal::Negative, 0};
    // Only a nonzero fraction digit refuses, so "12.5" is NotWhole.
    if (m.captured(3).contains(nonZero)) return {Renewal::NotWhole, 0};
    // A fraction with no whole digits, such as ".0", is 0 months.
    if (m.captured(2).isEmpty()) return {};
    bool ok = false;
    const qlonglong months = m.captured(2).toLongLong(&ok);
    // Digits beyond the range of qlonglong make toLongLong fail and count as TooLarge, as does
    // 1201.
    if (!ok || months > kMaxRenewal) return {Renewal::TooLarge, 0};
    return {Renewal::Ok, int(months)};
}

QString renewalMessage(Renewal::Status status)
{
    switch (status) {
    case Renewal::Ok: return {};
    case Renewal::Negative: return QStringLiteral("You cannot have a negative number for the renewal months");
    case Renewal::NotWhole: return QStringLiteral("The number of months must be a whole number");
    case Renewal::NotNumber: return QStringLiteral("The number of months must be a number");
    case Renewal::TooLarge:
        return QStringLiteral("The number of months is too large: at most %1 months").arg(kMaxRenewal);
    }
    // Reached only for a status value that the switch does not name.
    return {};
}

// --- pictures ----------------------------------------------------------------

namespace {

quint32 le32(const QByteArray &b, int at)
{
    // Reads four bytes at `at` as a little-endian unsigned value; the caller must keep at+3 inside
    // the array.
    return quint32(uchar(b.at(at))) | quint32(uchar(b.at(at + 1))) << 8 | quint32(uchar(b.at(at + 2))) << 16
           | quint32(uchar(b.at(at + 3))) << 24;
}

// A JPEG decodes "successfully" when cut off, grey where the data ends: its
// markers are walked to the end-of-image marker instead.
bool jpegComplete(const QByteArray &b)
{
    const int n = int(b.size());
    // The bytes must open with the start-of-image marker and leave room for at least one more
    // marker.
    if (n < 4 || uchar(b[0]) != 0xFF || uchar(b[1]) != 0xD8) return false;
    int i = 2;
    while (i + 1 < n) {
        // Between segments, every position must hold a marker's 0xFF; anything else is refused.
        if (uchar(b[i]) != 0xFF) return false;
        const uchar marker = uchar(b[i + 1]);
        if (marker == 0xFF) { ++i; continue; }   // fill byte
        if (marker == 0xD9) return true;         // end of image
        // Restart markers and 0x01 stand alone with no length field, so only their two marker
        // bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { i += 2; continue; }
        if (i + 3 >= n) return false;
        // The big-endian length counts its own two bytes but not the marker's, so FF E0 00 10
        // spans 2 + 16 bytes; a length reaching past the end means the file is cut off.
        const int length = uchar(b[i + 2]) << 8 | uchar(b[i + 3]);
        if (length < 2 || i + 2 + length > n) return false;
        i += 2 + length;
        // Only the start-of-scan segment is followed by entropy-coded data.
        if (marker != 0xDA) continue;
        // Entropy-coded data runs to the next marker that is neither a
        // stuffed zero nor a restart marker.
        while (i + 1 < n) {
            if (uchar(b[i]) == 0xFF) {
                const uchar next = uchar(b[i + 1]);
                // An 0xFF followed by 0x00, by 0xFF or by a restart marker stays inside the data;
                // any other pair ends the scan, with i left on that 0xFF for the outer loop.
                if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) break;
            }
            ++i;
        }
    }
    // Running out of bytes before the end-of-image marker means the file is cut off.
    return false;
}

// A bitmap states its file size; a cut-off one decodes with rows missing.
bool bmpComplete(const QByteArray &b)
{
    if (b.size() < 14) return false;
    // The file size stated at offset 2. A stated 0 is accepted; otherwise a file shorter than the
    // stated size is refused, for example 1000 stated over 600 bytes.
    const quint32 declared = le32(b, 2);
    return declared == 0 || declared <= quint32(b.size());
}

// A GIF ends with its trailer byte.
bool gifComplete(const QByteArray &b)
{
    int end = int(b.size());
    while (end > 0 && b.at(end - 1) == '\0') --end;
    // Trailing zero bytes are skipped first; an empty or all-zero array is refused.
    return end > 0 && b.at(end - 1) == ';';
}

} // namespace

Picture checkPicture(const QByteArray &bytes, const QList<QByteArray> &accepted)
{
    if (bytes.isEmpty()) return Picture::NotSupported;
    // The byte limit is tested before anything is decoded.
    if (bytes.size() > kMaxPictureBytes) return Picture::TooLarge;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // QImageReader guesses the format from the bytes, so the file's name plays no part; the result
    // is lower-cased to match the accepted list.
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty()) return Picture::NotSupported;
    if (!accepted.isEmpty() && !accepted.contains(format)) return Picture::NotSupported;
    const QSize size = reader.size();
    // When the reader knows the dimensions from the header, an oversized picture is refused before
    // decoding. The test repeats after decoding for readers that report no size.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels) return Picture::TooLarge;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return Picture::NotSupported;
    if (qint64(image.width()) * image.height() > kMaxPicturePixels) return Picture::TooLarge;
    // A decoded JPEG, bitmap or GIF must also pass its completeness test; any other format is
    // taken once it decodes.
    if (format == "jpeg" || format == "jpg") return jpegComplete(bytes) ? Picture::Ok : Picture::NotSupported;
    if (format == "bmp" || format == "dib") return bmpComplete(bytes) ? Picture::Ok : Picture::NotSupported;
    if (format == "gif") return gifComplete(bytes) ? Picture::Ok : Picture::NotSupported;
    return Picture::Ok;
}

QString pictureMessage(Picture verdict)
{
    switch (verdict) {
    case Picture::Ok: return {};
    case Picture::NotSupported: return QStringLiteral("File type not supported.");
    case Picture::TooLarge:
        // Integer division prints the limits as 32 MB and 40 million pixels.
        return QStringLiteral("The picture is too large: at most %1 MB and %2 million pixels.")
            .arg(kMaxPictureBytes / (1024 * 1024))
            .arg(kMaxPicturePixels / 1'000'000);
    }
    return {};
}

} // namespace values
