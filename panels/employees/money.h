#pragma once
// Money amounts of the private data: an exact count of ten-thousandths in a
// signed 64-bit number, never a float.
#include <QString>
#include <QVariant>
#include <optional>

namespace employees {

struct Money {
    qint64 units = 0;   // ten-thousandths
    bool operator==(const Money &o) const { return units == o.units; }
};

// The text an empty money box shows; it stands for "no amount".
inline const QString kNoAmount = QStringLiteral("$0.00");

enum class MoneyParse { Ok, NotAnAmount, Overflow };

// Reads a typed amount: optional "$", digits with optional "," groups, an
// optional decimal part (rounded half away from zero to four places), a
// negative amount in parentheses or with a minus sign.
MoneyParse parseMoney(const QString &text, Money *out);

// "$52,000.50", negative "($20.00)".
QString formatMoney(const Money &m);
// The bare decimal written to the database: "52000.5", "-20", "0.1234".
QString decimalText(const Money &m);
// A stored value (number or numeric text); nullopt for null or unreadable.
std::optional<Money> fromStored(const QVariant &stored);
// What the column gets: the bare decimal, or null for no amount (a zero
// amount is no amount, as the box shows it).
QVariant toColumn(const std::optional<Money> &m);
// What a money box shows for a stored value: the amount ("$52,000.50"), no
// amount for null or blank text, and a value it cannot read as an amount
// ("1,000.50 EUR", 1e308, one beyond the range) as stored, so nobody takes
// it for "$0.00".
QString shownAmount(const QVariant &stored);

} // namespace employees
