#include "dates.h"

#include <QRegularExpression>

namespace dates {

bool isBlank(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == kEmptyMask;
}

QDate parse(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

bool IsDate(const QString &text) { return parse(text).isValid(); }

QString toIso(const QDate &d)
{
    if (!d.isValid()) return QString();
    // Written by hand for the years the stored text holds: an upgrade writes
    // a hundred thousand of them, and the format parser is slow.
    if (d.year() < 1 || d.year() > 9999) return d.toString(QStringLiteral("yyyy-MM-dd"));
    QString out(10, Qt::Uninitialized);
    QChar *c = out.data();
    auto put = [&c](int n, int digits) {
        for (int i = digits - 1; i >= 0; --i, n /= 10) c[i] = QChar(u'0' + n % 10);
        c += digits;
    };
    put(d.year(), 4);
    *c++ = QLatin1Char('-');
    put(d.month(), 2);
    *c++ = QLatin1Char('-');
    put(d.day(), 2);
    return out;
}

QVariant toStored(const QString &typed)
{
    const QDate d = parse(typed);
    if (!d.isValid()) return QVariant(QMetaType(QMetaType::QString));
    return toIso(d);
}

QString sqlLiteral(const QString &typed)
{
    const QDate d = parse(typed);
    if (!d.isValid()) return QStringLiteral("null");
    return QLatin1Char('\'') + toIso(d) + QLatin1Char('\'');
}

QDate fromStored(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid()) return {};
    if (stored.metaType().id() == QMetaType::QDate) return stored.toDate();
    if (stored.metaType().id() == QMetaType::QDateTime) return stored.toDateTime().date();
    const QString s = stored.toString().trimmed();
    // The stored form "yyyy-MM-dd" read by hand: an upgrade reads a hundred
    // thousand of them, and the format parser is slow. Any other text goes
    // to the parsers as before.
    const QStringView head = QStringView(s).left(10);
    if (head.size() == 10 && head.at(4) == QLatin1Char('-') && head.at(7) == QLatin1Char('-')) {
        int n[3] = {0, 0, 0};
        bool digits = true;
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            const char16_t c = head.at(i).unicode();
            digits = digits && c >= u'0' && c <= u'9';
            const int part = i < 4 ? 0 : i < 7 ? 1 : 2;
            n[part] = n[part] * 10 + (c - u'0');
        }
        if (digits && QDate::isValid(n[0], n[1], n[2])) return QDate(n[0], n[1], n[2]);
    }
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = parse(s);
    return d;
}

namespace {
// "yyyy-MM-dd..." sliced into MM/dd/yyyy without a date parser: reports show
// many thousands of stored dates, and the stored form is fixed.
bool isoToDisplay(const QString &s, QString *out)
{
    if (s.size() < 10 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-'))
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!s.at(i).isDigit()) return false;
    if (s.size() > 10 && s.at(10) != QLatin1Char(' ') && s.at(10) != QLatin1Char('T')) return false;
    if (!QDate::isValid(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt())) return false;
    *out = s.mid(5, 2) + QLatin1Char('/') + s.mid(8, 2) + QLatin1Char('/') + s.left(4);
    return true;
}
} // namespace

QString toDisplay(const QVariant &stored)
{
    QString shown;
    if (stored.typeId() == QMetaType::QString && isoToDisplay(stored.toString(), &shown)) return shown;
    const QDate d = fromStored(stored);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QDate addRenewal(const QDate &from, int months)
{
    if (!from.isValid()) return {};
    if (months > 1200) months = 1200;
    // QDate clamps to the last day of a shorter month. Past 9999 the year no
    // longer fits MM/dd/yyyy nor the stored text: such a renewal is the last day.
    const QDate first(1, 1, 1), last(9999, 12, 31);
    const QDate due = from.addMonths(months);
    if (!due.isValid() || due < first) return months < 0 ? first : last;
    return due > last ? last : due;
}

} // namespace dates
