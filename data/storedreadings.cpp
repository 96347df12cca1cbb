#include "storedreadings.h"

#include "dates.h"

#include <QByteArray>
#include <QStringBuilder>
#include <cmath>
#include <cstdlib>

namespace db {

namespace {
// The blanks SQLite itself skips before a number: the same set is trimmed in
// the SQL below.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\v' || u == '\f' || u == '\r';
}

QStringView trimBlanks(QStringView t)
{
    while (!t.isEmpty() && isBlank(t.front())) t = t.mid(1);
    while (!t.isEmpty() && isBlank(t.back())) t.chop(1);
    return t;
}

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// The number a text begins with, as SQLite's CAST(text AS REAL) reads it:
// sign, digits, a decimal point and an exponent, the rest ignored; 0 when
// it begins with none.
double leadingNumber(QStringView t)
{
    QByteArray n;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) n += char(t[i++].unicode());
    int digits = 0;
    while (i < t.size() && isDigit(t[i])) n += char(t[i++].unicode()), ++digits;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        n += '.';
        ++i;
        while (i < t.size() && isDigit(t[i])) n += char(t[i++].unicode()), ++digits;
    }
    if (digits == 0) return 0;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QByteArray e("e");
        if (j < t.size() && (t[j] == QLatin1Char('+') || t[j] == QLatin1Char('-'))) e += char(t[j++].unicode());
        if (j < t.size() && isDigit(t[j])) {
            while (j < t.size() && isDigit(t[j])) e += char(t[j++].unicode());
            n += e;
        }
    }
    return std::strtod(n.constData(), nullptr);
}

bool isYesWord(QStringView t)
{
    for (const char *word : {"true", "yes", "t", "y"})
        if (t.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool textSet(QStringView text)
{
    const QStringView t = trimBlanks(text);
    if (isYesWord(t)) return true;
    const double n = leadingNumber(t);
    return n != 0 && !std::isnan(n);
}
} // namespace

bool flagSet(const QVariant &stored)
{
    if (!stored.isValid() || stored.isNull()) return false;
    switch (stored.typeId()) {
    case QMetaType::Bool: return stored.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return stored.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float: return stored.toDouble() != 0;
    case QMetaType::QByteArray: return textSet(QString::fromUtf8(stored.toByteArray()));
    default: return textSet(stored.toString());
    }
}

namespace {
// The whole reading of a stored flag: text (or bytes) read as above, a
// yes-word, else its leading number; 'False', 'No', '' and unknown words
// have none and read as 0.
QString fullFlagSql(const QString &column)
{
    return QStringLiteral("(CASE typeof(%1) WHEN 'integer' THEN %1 <> 0 WHEN 'null' THEN 0 WHEN 'real' THEN %1 <> 0 "
                          "ELSE (CASE lower(trim(CAST(%1 AS TEXT), char(32, 9, 10, 11, 12, 13))) "
                          "WHEN 'true' THEN 1 WHEN 'yes' THEN 1 WHEN 't' THEN 1 WHEN 'y' THEN 1 "
                          "ELSE CAST(CAST(%1 AS TEXT) AS REAL) <> 0 END) END)")
        .arg(column);
}
} // namespace

QString flagSql(const QString &column)
{
    // The 0 and 1 this program writes answered by one compare each; the
    // column's affinity makes '0' in a text column equal 0 as well.
    return QStringLiteral("(CASE WHEN %1 = 0 THEN 0 WHEN %1 = 1 THEN 1 ELSE %2 END)").arg(column, fullFlagSql(column));
}

QString flagClearSql(const QString &column)
{
    // The plain term first, answering what this program writes; the planner
    // is told the filter keeps about half the rows, as it assumes of a plain
    // "Inactive = 0", so it joins in the order it would without the reading.
    return QStringLiteral("likelihood(%1 = 0 OR %2 = 0, 0.5)").arg(column, fullFlagSql(column));
}

QString latestTrainingSql(const QString &employee, const QString &procedure)
{
    // The latest date read first, then the highest key holding it: the same
    // training ORDER BY STORED_DATE(CertifiedDate) DESC, TrainingDetailID DESC
    // would pick, with no sort (IS: all undated, the undated ones compete).
    // The unary + keeps both steps on the index that holds the dates.
    return QStringLiteral(
               "(SELECT max(+latest.TrainingDetailID) FROM tblTrainingDetail latest "
               "WHERE latest.EmployeeID = %1 AND latest.ProcedureID = %2 AND %3(latest.CertifiedDate) IS "
               "(SELECT max(%3(latest.CertifiedDate)) FROM tblTrainingDetail latest "
               "WHERE latest.EmployeeID = %1 AND latest.ProcedureID = %2))")
        .arg(employee, procedure, QLatin1String(dates::kSqlReading));
}

int renewalMonths(const QVariant &stored)
{
    constexpr qint64 cap = 1200;
    if (!stored.isValid() || stored.isNull()) return 0;
    qint64 n = 0;
    switch (stored.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = stored.toDouble();
        n = std::isnan(d) ? 0 : d >= cap ? cap : d <= 0 ? 0 : qint64(d);
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool: n = stored.toLongLong(); break;
    case QMetaType::ULong:
    case QMetaType::ULongLong: n = stored.toULongLong() > quint64(cap) ? cap : stored.toLongLong(); break;
    default: {
        // The number a text begins with, as CAST(text AS REAL) reads it,
        // whole months of it: a real shown as text ("1e+300") reads as the
        // real itself.
        const QString text = stored.typeId() == QMetaType::QByteArray ? QString::fromUtf8(stored.toByteArray())
                                                                       : stored.toString();
        const double d = leadingNumber(trimBlanks(text));
        n = std::isnan(d) ? 0 : d >= cap ? cap : d <= 0 ? 0 : qint64(d);
    }
    }
    return int(qBound<qint64>(0, n, cap));
}

QString renewalMonthsSql(const QString &column)
{
    return QStringLiteral("IFNULL(max(min(CAST(CAST(%1 AS REAL) AS INTEGER), 1200), 0), 0)").arg(column);
}

QString personNameSql(const QString &alias)
{
    const QString p = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    return QStringLiteral("ifnull(%1LastName, '') || ', ' || ifnull(%1FirstName, '') || ' ' || ifnull(%1MiddleName, '')")
        .arg(p);
}

QString personName(QStringView last, QStringView first, QStringView middle)
{
    // Built in one allocation: trees make one for every employee and trainer.
    return last % QLatin1String(", ") % first % QLatin1Char(' ') % middle;
}

} // namespace db
