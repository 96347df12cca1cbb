/*
 * Converts money between text and an exact count of ten-thousandths. parseMoney is the one reader:
 * it strips the sign forms, checks the whole part's comma grouping, then accumulates digits with
 * an overflow test before each step. fromStored reads stored values through it, shownAmount falls
 * back to the raw value when that fails, and both formatters put the sign back in their own form.
 */
#include "money.h"

#include <QLocale>

#include <limits>

namespace employees {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Strips the sign forms; true when the amount is negative.
bool takeSign(QString &t)
{
    // Example: "($1,000)" sets negative and leaves "$1,000", then the "$" goes.
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-'))) {
        if (negative) return negative;   // "(-5)" is left for the digit test to refuse
        negative = true;
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1Char('$'))) t = t.mid(1).trimmed();
    if (!negative && t.startsWith(QLatin1Char('-'))) {   // "$-5"
        negative = true;
        t = t.mid(1).trimmed();
    }
    return negative;
}

// Groups of three after the first, separated by ",", or no separators at all.
bool wholePartOk(const QString &whole)
{
    // Empty is accepted so ".5" reads; "1,000" passes, "1,00" and ",100" fail.
    if (whole.isEmpty()) return true;
    const QStringList groups = whole.split(QLatin1Char(','));
    for (int i = 0; i < groups.size(); ++i) {
        const QString &g = groups.at(i);
        if (g.isEmpty()) return false;
        if (i > 0 && g.size() != 3) return false;
        for (QChar c : g)
            if (!c.isDigit()) return false;
    }
    return true;
}

} // namespace

MoneyParse parseMoney(const QString &text, Money *out)
{
    QString t = text.trimmed();
    const bool negative = takeSign(t);
    const int point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    const QString frac = point < 0 ? QString() : t.mid(point + 1);
    if (whole.isEmpty() && frac.isEmpty()) return MoneyParse::NotAnAmount;
    if (!wholePartOk(whole)) return MoneyParse::NotAnAmount;
    for (QChar c : frac)
        if (!c.isDigit()) return MoneyParse::NotAnAmount;

    // Whole units, checked against the range digit by digit.
    qint64 units = 0;
    for (QChar c : whole) {
        if (c == QLatin1Char(',')) continue;
        const int d = c.digitValue();
        // Rearranged from units*10+d <= kMax, so no overflowing product is ever formed.
        if (units > (kMax - d) / 10) return MoneyParse::Overflow;
        units = units * 10 + d;
    }
    if (units > kMax / 10000) return MoneyParse::Overflow;
    units *= 10000;
    qint64 fraction = 0;
    // Four fraction digits, padded with zeros: ".5" gives 5000, ".12" gives 1200.
    for (int i = 0; i < 4; ++i) fraction = fraction * 10 + (i < frac.size() ? frac.at(i).digitValue() : 0);
    // Only the fifth digit rounds, on the magnitude, so away from zero: "0.12345" gives 1235 and
    // "0.99995" carries to 10000.
    if (frac.size() > 4 && frac.at(4).digitValue() >= 5) ++fraction;
    if (units > kMax - fraction) return MoneyParse::Overflow;
    units += fraction;
    // With a null out the call only checks the text.
    if (out) out->units = negative ? -units : units;
    return MoneyParse::Ok;
}

namespace {
QString grouped(quint64 whole)
{
    QString digits = QString::number(whole);
    // Example: "1234567" gets a comma before "567", then before "234": "1,234,567".
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    return digits;
}
} // namespace

QString formatMoney(const Money &m)
{
    // Two places shown, rounded half away from zero, as the display format does.
    const bool negative = m.units < 0;
    // Negating units + 1 and adding one back keeps the smallest qint64 from overflowing.
    const quint64 abs = negative ? quint64(-(m.units + 1)) + 1 : quint64(m.units);
    // 1234550 ten-thousandths: 12345 cents plus one for the remainder 50, shown "$123.46".
    const quint64 cents = abs / 100 + (abs % 100 >= 50 ? 1 : 0);
    const QString body = QLatin1Char('$') + grouped(cents / 100) + QLatin1Char('.')
                         + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    return negative ? QLatin1Char('(') + body + QLatin1Char(')') : body;
}

QString decimalText(const Money &m)
{
    const bool negative = m.units < 0;
    const quint64 abs = negative ? quint64(-(m.units + 1)) + 1 : quint64(m.units);
    QString s = QString::number(abs / 10000);
    QString frac = QStringLiteral("%1").arg(abs % 10000, 4, 10, QLatin1Char('0'));
    while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    // 520005000 gives "52000" and "5000", trimmed to "5", written "52000.5"; whole amounts get no
    // point.
    if (!frac.isEmpty()) s += QLatin1Char('.') + frac;
    return negative ? QLatin1Char('-') + s : s;
}

std::optional<Money> fromStored(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid()) return std::nullopt;
    QString text;
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // The column keeps fifteen significant digits: read back as many, not
        // the binary fraction's noise beyond them (99999999999999.9, not ...9062).
        text = QString::number(stored.toDouble(), 'g', 15);
        break;
    default:
        text = stored.toString().trimmed();
    }
    Money m;
    if (parseMoney(text, &m) != MoneyParse::Ok) return std::nullopt;
    return m;
}

QVariant toColumn(const std::optional<Money> &m)
{
    // Zero and no amount both give a string-typed variant with no value, so the column gets null,
    // not 0.
    return m && m->units != 0 ? QVariant(decimalText(*m)) : QVariant(QMetaType(QMetaType::QString));
}

QString shownAmount(const QVariant &stored)
{
    if (const std::optional<Money> m = fromStored(stored)) return formatMoney(*m);
    if (stored.isNull() || !stored.isValid()) return kNoAmount;
    switch (stored.typeId()) {
    case QMetaType::Double:
    // An unreadable number such as 1e308 shows in its shortest form rather than as "$0.00".
    case QMetaType::Float: return QString::number(stored.toDouble(), 'g', QLocale::FloatingPointShortest);
    default: break;
    }
    const QString text = stored.toString();
    // Unreadable text shows as stored, untrimmed.
    return text.trimmed().isEmpty() ? kNoAmount : text;
}

} // namespace employees
