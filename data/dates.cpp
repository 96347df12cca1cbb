#include "dates.h"

#include "sqlitestatement.h"

#include <QRegularExpression>
#include <QVector>

#include <sqlite3.h>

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

namespace {
// Numbers and words of a stored text, in order; anything else separates them.
struct Token {
    bool word;
    QStringView text;
};

QVector<Token> tokens(QStringView s)
{
    QVector<Token> out;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        qsizetype j = i;
        if (c.isDigit() && c.unicode() < 128) {
            while (j < s.size() && s.at(j).isDigit() && s.at(j).unicode() < 128) ++j;
            out.push_back({false, s.mid(i, j - i)});
        } else if (c.isLetter()) {
            while (j < s.size() && s.at(j).isLetter()) ++j;
            out.push_back({true, s.mid(i, j - i)});
        } else {
            ++j;
        }
        i = j;
    }
    return out;
}

// 1-12 for an English month name or its first three letters ("Sept" too), else 0.
int monthOfWord(QStringView w)
{
    static const char *const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    if (w.size() < 3) return 0;
    for (int m = 0; m < 12; ++m) {
        const QLatin1String name(names[m]);
        if (w.size() <= name.size() && name.startsWith(w, Qt::CaseInsensitive)) return m + 1;
    }
    return 0;
}

int number(QStringView digits) { return digits.size() > 4 ? -1 : digits.toInt(); }

// M/D/YYYY as the screens read it, else D/M/YYYY where the first cannot be a
// month; separators '/', '-' and '.' alike, each used once throughout.
QDate numericDate(QStringView s)
{
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})([/.-])(\\d{1,2})\\2(\\d{4})$"));
    const auto m = re.match(s.toString());
    if (!m.hasMatch()) return {};
    const int a = m.capturedView(1).toInt(), b = m.capturedView(3).toInt(), y = m.capturedView(4).toInt();
    if (QDate::isValid(y, a, b)) return QDate(y, a, b);
    if (a > 12 && QDate::isValid(y, b, a)) return QDate(y, b, a);
    return {};
}

// A month in words, a day of one or two digits and a four-digit year, in
// any order, with nothing else but a weekday.
QDate wordsDate(QStringView s)
{
    int month = 0, day = 0, year = 0;
    for (const Token &t : tokens(s)) {
        if (t.word) {
            const int m = monthOfWord(t.text);
            if (m && !month) month = m;
            else if (m || t.text.size() < 3) return {};
            else {
                static const char *const days[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
                bool weekday = false;
                for (const char *d : days) weekday = weekday || QLatin1String(d).startsWith(t.text, Qt::CaseInsensitive);
                if (!weekday) return {};
            }
        } else if (t.text.size() == 4 && !year) {
            year = number(t.text);
        } else if (t.text.size() <= 2 && !day) {
            day = number(t.text);
        } else {
            return {};
        }
    }
    if (!month || !day || !year || !QDate::isValid(year, month, day)) return {};
    return QDate(year, month, day);
}
} // namespace

QDate fromStored(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid()) return {};
    if (stored.metaType().id() == QMetaType::QDate) return stored.toDate();
    if (stored.metaType().id() == QMetaType::QDateTime) return stored.toDateTime().date();
    const QString s = stored.toString().trimmed();
    // The stored form "yyyy-MM-dd" read by hand: an upgrade reads a hundred
    // thousand of them, and the format parser is slow.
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
        if (digits) return QDate::isValid(n[0], n[1], n[2]) ? QDate(n[0], n[1], n[2]) : QDate();
    }
    const QDate d = numericDate(s);
    return d.isValid() ? d : wordsDate(s);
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

QString shownAsStored(const QVariant &stored)
{
    const QString shown = toDisplay(stored);
    return shown.isEmpty() && !stored.isNull() ? stored.toString() : shown;
}

namespace {
void sqlReading(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_value *v = argv[0];
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    const int size = sqlite3_value_bytes(v);
    if (!text) return sqlite3_result_null(ctx);
    // The stored form answered without a QString: reports read many.
    if (size == 10 && text[4] == '-' && text[7] == '-') {
        int n[3] = {0, 0, 0};
        bool digits = true;
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            digits = digits && text[i] >= '0' && text[i] <= '9';
            n[i < 4 ? 0 : i < 7 ? 1 : 2] = n[i < 4 ? 0 : i < 7 ? 1 : 2] * 10 + (text[i] - '0');
        }
        if (digits) {
            if (!QDate::isValid(n[0], n[1], n[2])) return sqlite3_result_null(ctx);
            return sqlite3_result_text(ctx, text, size, SQLITE_TRANSIENT);
        }
    }
    const QDate d = fromStored(db::textFromStored(text, size));
    if (!d.isValid()) return sqlite3_result_null(ctx);
    const QByteArray iso = toIso(d).toLatin1();
    sqlite3_result_text(ctx, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}
} // namespace

bool registerSqlReading(sqlite3 *handle)
{
    // Deterministic and innocuous: the planner may fold it, a schema or a
    // view may name it.
    return handle
        && sqlite3_create_function_v2(handle, kSqlReading, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, sqlReading, nullptr, nullptr, nullptr)
               == SQLITE_OK;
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
