/*
 * Converts dates between three forms: typed M/D/YYYY text, stored ISO yyyy-MM-dd text, and
 * MM/dd/yyyy for display. parse is the one reader of typed text; text that fails it turns into
 * NULL for storage and SQL. fromStored accepts a QDate, a QDateTime, or text in either ISO or
 * typed form.
 */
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
    // QDate takes year, month, day; a matching but impossible date such as 13/1/2020 gives an
    // invalid QDate, so IsDate returns false.
    return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
}

bool IsDate(const QString &text) { return parse(text).isValid(); }

QString toIso(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString(); }

QVariant toStored(const QString &typed)
{
    const QDate d = parse(typed);
    // A null QVariant of string type, so the value is stored as NULL.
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
    // left(10) drops a time part, e.g. "2020-03-05 00:00:00" reads as 2020-03-05.
    QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) d = parse(s);
    return d;
}

QString toDisplay(const QVariant &stored)
{
    const QDate d = fromStored(stored);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QDate addRenewal(const QDate &from, int months)
{
    if (!from.isValid()) return {};
    // Caps the addition at 1200 months, that is 100 years.
    if (months > 1200) months = 1200;
    return from.addMonths(months);   // QDate clamps to the last day of a shorter month
}

} // namespace dates
