#include "sqlitestatement.h"

#include "connection.h"

#include <QDateTime>
#include <QStringDecoder>
#include <QTime>

#include <sqlite3.h>

namespace db {

namespace {

// Shown as text: what the screen, a list and a report read of it.
bool registerTextBytes()
{
    return QMetaType::registerConverter<TextBytes, QString>([](const TextBytes &t) { return shownText(t.bytes); });
}

// Windows-1252 at 0x80-0x9F; the five bytes it leaves open keep their code
// point, as Windows itself reads them. Above 0x9F it is Latin-1.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The length of the well-formed UTF-8 sequence at p (at most `left` bytes),
// its code point in *cp; 0 when the bytes there are not one.
int utf8Sequence(const unsigned char *p, qsizetype left, char32_t *cp)
{
    const unsigned char b = p[0];
    int n = 0;
    char32_t c = 0, least = 0;
    if (b >= 0xC2 && b <= 0xDF) n = 2, c = b & 0x1F, least = 0x80;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, c = b & 0x0F, least = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, c = b & 0x07, least = 0x10000;
    else return 0;
    if (left < n) return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *cp = c;
    return n;
}

// Registered as the library loads: a TextBytes made in code reads as text too.
const bool g_textBytesRegistered = registerTextBytes();

} // namespace

QString shownText(QByteArrayView bytes)
{
    // Such text comes from files written on Windows. Each byte that is not
    // part of a UTF-8 sequence is read as Windows-1252; a sequence that is
    // stays as it is, so text joined in a statement from a UTF-8 column and
    // such a column reads as the two columns read apart.
    QString out;
    out.reserve(bytes.size());
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    for (qsizetype i = 0; i < bytes.size();) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out += QChar(char16_t(b));
            ++i;
            continue;
        }
        char32_t cp = 0;
        if (const int n = utf8Sequence(p + i, bytes.size() - i, &cp)) {
            const char32_t one[1] = {cp};
            out += QString::fromUcs4(one, 1);
            i += n;
            continue;
        }
        out += QChar(b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
        ++i;
    }
    return out;
}

bool isTextBytes(const QVariant &value) { return value.metaType() == QMetaType::fromType<TextBytes>(); }

QVariant textFromStored(const char *data, int size)
{
    Q_UNUSED(g_textBytesRegistered);
    if (size <= 0) return QString(QLatin1String(""));
    // Kept whole, a leading byte-order mark as well: the bytes are the value.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(QByteArrayView(data, size));
    if (!decoder.hasError()) return text;
    return QVariant::fromValue(TextBytes{QByteArray(data, size)});
}

SqliteStatement::SqliteStatement(Connection &conn) : conn_(conn) {}

SqliteStatement::~SqliteStatement()
{
    if (stmt_) sqlite3_finalize(stmt_);
}

bool SqliteStatement::fail(int code, const QString &message)
{
    sqlite3 *h = conn_.handle();
    const int extended = code ? code : (h ? sqlite3_extended_errcode(h) : SQLITE_ERROR);
    QString text = message;
    if (text.isEmpty() && h) text = QString::fromUtf8(sqlite3_errmsg(h));
    conn_.setError(errorFromSqlite(extended & 0xff, extended, text));
    conn_.noteFailure();
    failed_ = true;
    return false;
}

bool SqliteStatement::prepare(const QString &sql, const QVariantList &params, bool unboundAllowed)
{
    conn_.clearErrors();
    failed_ = false;
    if (!conn_.mayRun(sql)) {
        failed_ = true;
        return false;
    }
    sqlite3 *h = conn_.handle();
    if (!h) return fail(SQLITE_MISUSE, QStringLiteral("The connection is closed."));
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &stmt_, &tail) != SQLITE_OK) {
        stmt_ = nullptr;
        return fail(0);
    }
    // A text without a statement (empty, or a comment) fails as the driver had it.
    if (!stmt_) return fail(SQLITE_ERROR, QStringLiteral("No query"));
    if (tail && !QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty())
        return fail(SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"));
    if (params.isEmpty() && unboundAllowed) return true;
    const int marks = sqlite3_bind_parameter_count(stmt_);
    if (marks != params.size()) return fail(SQLITE_RANGE, QStringLiteral("Parameter count mismatch"));
    return bindAll(params);
}

bool SqliteStatement::rebind(const QVariantList &params)
{
    if (!stmt_) return fail(SQLITE_ERROR, QStringLiteral("No query"));
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    if (sqlite3_bind_parameter_count(stmt_) != params.size())
        return fail(SQLITE_RANGE, QStringLiteral("Parameter count mismatch"));
    return bindAll(params);
}

bool SqliteStatement::bindAll(const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        const int at = i + 1;
        int rc = SQLITE_OK;
        // As the Qt driver binds, but text as UTF-8 and text read by its
        // bytes as those bytes.
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(stmt_, at);
        } else if (isTextBytes(v)) {
            const QByteArray b = v.value<TextBytes>().bytes;
            rc = sqlite3_bind_text(stmt_, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            switch (v.typeId()) {
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(stmt_, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::Int:
            case QMetaType::Bool: rc = sqlite3_bind_int(stmt_, at, v.toInt()); break;
            case QMetaType::Double: rc = sqlite3_bind_double(stmt_, at, v.toDouble()); break;
            case QMetaType::UInt:
            case QMetaType::LongLong: rc = sqlite3_bind_int64(stmt_, at, v.toLongLong()); break;
            default: {
                QString s;
                if (v.typeId() == QMetaType::QDateTime) s = v.toDateTime().toString(Qt::ISODateWithMs);
                else if (v.typeId() == QMetaType::QTime) s = v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
                else s = v.toString();
                const QByteArray b = s.toUtf8();
                rc = sqlite3_bind_text(stmt_, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK) return fail(rc);
    }
    return true;
}

SqliteStatement::Step SqliteStatement::step()
{
    if (failed_) return Step::Failed;
    if (!stmt_) return Step::Failed;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return Step::Row;
    if (rc == SQLITE_DONE) return Step::Done;
    fail(0);
    return Step::Failed;
}

QStringList SqliteStatement::columnNames() const
{
    QStringList names;
    const int n = stmt_ ? sqlite3_column_count(stmt_) : 0;
    for (int i = 0; i < n; ++i) {
        // As the Qt driver names them: without double quotes.
        QString name = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        name.remove(QLatin1Char('"'));
        names << name;
    }
    return names;
}

QVariantList SqliteStatement::rowValues() const
{
    QVariantList row;
    const int n = columnCount();
    row.reserve(n);
    for (int i = 0; i < n; ++i) row << value(i);
    return row;
}

int SqliteStatement::columnIndex(const QString &name) const
{
    const int n = columnCount();
    for (int i = 0; i < n; ++i) {
        QString column = QString::fromUtf8(sqlite3_column_name(stmt_, i));
        column.remove(QLatin1Char('"'));
        if (column.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

bool SqliteStatement::readOnly() const { return !stmt_ || sqlite3_stmt_readonly(stmt_) != 0; }

void SqliteStatement::finish()
{
    if (!stmt_) return;
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

int SqliteStatement::columnCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QVariant SqliteStatement::value(int i) const
{
    if (!stmt_ || i < 0 || i >= sqlite3_column_count(stmt_)) return QVariant();
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, i)), sqlite3_column_bytes(stmt_, i)));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i));
        return textFromStored(text, sqlite3_column_bytes(stmt_, i));
    }
    }
}

int SqliteStatement::changes() const
{
    sqlite3 *h = conn_.handle();
    return h ? sqlite3_changes(h) : 0;
}

} // namespace db
