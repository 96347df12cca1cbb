#include "platform/inifile.h"

#include "platform/boundedread.h"

#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform {

namespace {

struct IniLine {
    QByteArray raw;   // as found in the file, without its line end
    QString text;     // decoded, for comparing only
};

QString decodeLine(const QByteArray &raw)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(raw);
    if (utf8.hasError())
        s = QString::fromLatin1(raw);   // older files written in the ANSI code page
    return s;
}

// Splits on LF, CR LF or a lone CR.
QList<IniLine> splitLines(QByteArray data)
{
    QList<IniLine> lines;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    int start = 0;
    const int n = data.size();
    for (int i = 0; i < n; ++i) {
        const char c = data.at(i);
        if (c == '\n' || c == '\r') {
            const QByteArray raw = data.mid(start, i - start);
            lines.append({raw, decodeLine(raw)});
            if (c == '\r' && i + 1 < n && data.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n) {
        const QByteArray raw = data.mid(start);
        lines.append({raw, decodeLine(raw)});
    }
    return lines;
}

bool readLines(const QString &file, QList<IniLine> *lines)
{
    const BoundedRead read = readBounded(file, kMaxIniBytes);
    if (!read.ok())
        return false;
    *lines = splitLines(read.bytes);
    return true;
}

// "[name]" -> name (trimmed); false for any other line.
bool sectionName(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.lastIndexOf(QLatin1Char(']'));
    if (close < 1)
        return false;
    *name = t.mid(1, close - 1).trimmed();
    return true;
}

// "key = value" -> key and value, both trimmed; false for lines without '='.
bool keyLine(const QString &line, QString *key, QString *value)
{
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index range of the first [section]: header line and one past its last line.
bool findSection(const QList<IniLine> &lines, const QString &section, int *header, int *end)
{
    const QString wanted = section.trimmed();
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (!sectionName(lines.at(i).text, &name) || !sameName(name, wanted))
            continue;
        int j = i + 1;
        QString other;
        while (j < lines.size() && !sectionName(lines.at(j).text, &other))
            ++j;
        *header = i;
        *end = j;
        return true;
    }
    return false;
}

int findKey(const QList<IniLine> &lines, int from, int to, const QString &key, QString *value)
{
    const QString wanted = key.trimmed();
    for (int i = from; i < to; ++i) {
        QString name;
        if (keyLine(lines.at(i).text, &name, value) && sameName(name, wanted))
            return i;
    }
    return -1;
}

QString unquote(const QString &v)
{
    if (v.size() >= 2) {
        const QChar first = v.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && v.back() == first)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

QString trimTrailingBlanks(QString s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    s.truncate(n);
    return s;
}

} // namespace

QString iniFileProblem(const QString &file)
{
    const BoundedRead read = readBounded(file, kMaxIniBytes);
    return read.status == BoundedRead::Status::Missing ? QString() : read.message;
}

QString ReadIniValue(const QString &section, const QString &key, const QString &file)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return QString();
    QList<IniLine> lines;
    if (!readLines(file, &lines))
        return QString();
    int header = 0, end = 0;
    if (!findSection(lines, section, &header, &end))
        return QString();
    QString value;
    if (findKey(lines, header + 1, end, key, &value) < 0)
        return QString();
    // Read whole: a database path may be longer than any fixed buffer.
    return trimTrailingBlanks(unquote(value));
}

bool WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file, QString *why)
{
    const auto refuse = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    const auto unwritable = [&](const QString &error) {
        return refuse(QStringLiteral("\"%1\" cannot be written: %2.").arg(file, error));
    };
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    if (sec.isEmpty() || k.isEmpty())
        return refuse(QStringLiteral("No section or key was named."));

    // A file that is there but cannot be read whole (no ordinary file, too
    // large, no answer) is left exactly as it is. Asked of the reader, not
    // looked up here: even a look at a file out of reach may never return.
    QList<IniLine> lines;
    const BoundedRead read = readBounded(file, kMaxIniBytes);
    if (read.ok())
        lines = splitLines(read.bytes);
    else if (read.status != BoundedRead::Status::Missing)
        return refuse(read.message);
    else if (QFileInfo(file).isSymLink())
        return refuse(QStringLiteral("\"%1\" is a link to a file that is not there.").arg(file));

    const QString entry = k + QLatin1Char('=') + value;
    const IniLine newLine{entry.toUtf8(), entry};

    int header = 0, end = 0;
    if (findSection(lines, sec, &header, &end)) {
        const int at = findKey(lines, header + 1, end, k, nullptr);
        if (at >= 0) {
            // Keep the key's spelling as found; only the value changes.
            QString name;
            keyLine(lines.at(at).text, &name, nullptr);
            const QString replaced = name + QLatin1Char('=') + value;
            lines[at] = {replaced.toUtf8(), replaced};
        } else {
            // After the section's last non-blank line, so the blank line
            // before the next section stays where it was.
            int pos = end;
            while (pos > header + 1 && lines.at(pos - 1).text.trimmed().isEmpty())
                --pos;
            lines.insert(pos, newLine);
        }
    } else {
        if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
            lines.append({QByteArray(), QString()});
        const QString head = QLatin1Char('[') + sec + QLatin1Char(']');
        lines.append({head.toUtf8(), head});
        lines.append(newLine);
    }

    QByteArray out;
    for (const IniLine &l : lines) {
        out += l.raw;
        out += "\r\n";
    }
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return unwritable(f.errorString());
    if (f.write(out) != out.size()) {
        const QString error = f.errorString();
        f.cancelWriting();
        return unwritable(error);
    }
    if (!f.commit())
        return unwritable(f.errorString());
    return true;
}

} // namespace platform
