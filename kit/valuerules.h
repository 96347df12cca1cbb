#pragma once
// The value rules: one per kind of stored field (code, name, money, date,
// renewal period, picture), each with its bounds and the message that refuses
// a value outside them. A panel runs the rule of every such field before it
// writes; a refused value is never written and stays on screen.
//
//   if (values::isBlank(name)) return refuse(kRequiredMessage);          // names
//   if (!values::dateOk(typed)) return refuse(values::invalidDate("Active From Date"));
//   const values::Renewal r = values::parseRenewal(text);               // 0..1200 months
//   const values::Picture p = values::checkPicture(bytes, {"bmp", "jpeg"});
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace values {

// --- codes and names -----------------------------------------------------
// A typed code or name is stored trimmed; one made only of blanks (any
// Unicode blank, the no-break space included) counts as empty.
bool isBlank(const QString &text);

// --- money -----------------------------------------------------------------
// Amounts are counted in ten-thousandths. The column keeps a whole amount as
// a 64-bit integer, an amount with a fraction as a double that holds fifteen
// significant digits; the box shows cents. An amount is taken only when the
// column returns it exactly: at most 14 digits before the decimal, and at most
// 15 digits in all when it has a fraction.
constexpr int kMoneyWholeDigits = 14;
constexpr int kMoneyDigits = 15;
bool moneyFits(qint64 tenThousandths);
// "Current Salary OverFlow. ..." naming the largest amount allowed.
QString moneyTooLarge(const QString &what);
// The largest amount, as the box shows it.
QString largestAmount();

// --- dates -----------------------------------------------------------------
// Typed dates are MM/DD/YYYY between 01/01/0001 and 12/31/9999.
inline const QDate kFirstDate{1, 1, 1};
inline const QDate kLastDate{9999, 12, 31};
// True for a real calendar date in that range.
bool dateOk(const QString &typed);
// "<what> is invalid.  Enter a valid date using the MM/DD/YYYY format."
QString invalidDate(const QString &what);

// --- renewal period --------------------------------------------------------
// Whole months from 0 to 1200: every renewal date is worked out with at
// most 1200 months, so a longer period is refused rather than stored.
constexpr int kMaxRenewal = 1200;
struct Renewal {
    enum Status { Ok, Negative, NotWhole, NotNumber, TooLarge };
    Status status = Ok;
    int months = 0;
    bool ok() const { return status == Ok; }
};
// An empty text is 0 months; blanks around the number are allowed; "12." and
// "12.0" are twelve months.
Renewal parseRenewal(const QString &text);
// The message for a refused period; empty for Ok.
QString renewalMessage(Renewal::Status status);

// --- pictures ----------------------------------------------------------------
// A picture is taken only when the whole file decodes (a cut-off JPEG or
// bitmap decodes partly and is refused), its format is among the accepted
// ones (by content, whatever the file is called) and it is no larger than
// kMaxPictureBytes and kMaxPicturePixels.
constexpr qint64 kMaxPictureBytes = 32 * 1024 * 1024;
constexpr qint64 kMaxPicturePixels = 40'000'000;
enum class Picture { Ok, NotSupported, TooLarge };
// accepted: lower-case Qt format names; empty takes any format Qt reads.
Picture checkPicture(const QByteArray &bytes, const QList<QByteArray> &accepted = {});
QString pictureMessage(Picture verdict);

} // namespace values
