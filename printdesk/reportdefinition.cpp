/*
 * Reads a JSON report definition into a ReportDefinition and turns its query into SQL the engine
 * can run. scanSql is the shared lexer: it splits SQL into code and non-code spans (quoted texts,
 * quoted names, comments), and both isSingleSelect and positionalSql build on it, so that quotes
 * and comments never count. parseDefinition expands the renewal and stored-reading macros into
 * plain SQL once, at parse time. openReport then checks the result with isSingleSelect, and run
 * turns each ":name" into "?" with positionalSql, binding it through bareFormulaName to a formula
 * whose value applyKeys may have set.
 */
#include "printdesk/reportdefinition.h"

#include "data/dates.h"
#include "data/statements.h"
#include "data/storedreadings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

namespace printdesk {

namespace {

// Walks SQL text and reports, for every character, whether it lies in code
// (not in a quoted text, a quoted name or a comment).
template <typename Visit>
void scanSql(const QString &sql, Visit visit)
{
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // Quoted spans are ' and " texts and ` and [ ] names; each runs to its matching close.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')
            || c == QLatin1Char('[')) {
            // A bracketed name closes at the first ']', because only the other three quotes double
            // to escape.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    // A doubled quote stays inside the text.
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // j is n when no close was found, so an unclosed quote runs to the end: "'ab" (n=3) is
            // visited as 0..3, not code.
            const int end = qMin(j + 1, n);
            visit(i, end, false);
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // A line comment stops before its newline, which is then visited as code.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            visit(i, j, false);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            visit(i, j, false);
            i = j;
        } else {
            // Code is visited one character at a time, so callers see runs of single-character
            // visits.
            visit(i, i + 1, true);
            ++i;
        }
    }
}

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Trimmed and case-insensitive; empty means Text, and an unknown name sets *ok false, which
// parseDefinition reports as an error.
CellFormat formatFrom(const QString &s, bool *ok)
{
    *ok = true;
    const QString f = s.trimmed().toLower();
    if (f.isEmpty() || f == QLatin1String("text"))
        return CellFormat::Text;
    if (f == QLatin1String("date"))
        return CellFormat::Date;
    if (f == QLatin1String("money"))
        return CellFormat::Money;
    if (f == QLatin1String("number"))
        return CellFormat::Number;
    if (f == QLatin1String("yesno"))
        return CellFormat::YesNo;
    if (f == QLatin1String("code"))
        return CellFormat::Code;
    *ok = false;
    return CellFormat::Text;
}

// A query may be one string or an array of lines joined by newlines, so a "--" comment ends with
// its line; any other JSON value reads as empty.
QString sqlText(const QJsonValue &v)
{
    if (v.isArray()) {
        QStringList lines;
        for (const QJsonValue &line : v.toArray())
            lines << line.toString();
        return lines.join(QLatin1Char('\n'));
    }
    return v.toString();
}

} // namespace

bool parseDefinition(const QByteArray &text, ReportDefinition *def, QString *error)
{
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &perr);
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (perr.error != QJsonParseError::NoError)
        return fail(QStringLiteral("The report file is not a valid definition (%1 at offset %2).")
                        .arg(perr.errorString())
                        .arg(perr.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("The report file is not a valid definition."));
    const QJsonObject o = doc.object();

    // Built in a local copy, so *def is written only after every check below has passed.
    ReportDefinition d;
    d.title = o.value(QStringLiteral("title")).toString();
    d.landscape = o.value(QStringLiteral("orientation")).toString().compare(
                      QStringLiteral("landscape"), Qt::CaseInsensitive) == 0;
    // Macros are expanded here, so later checks, parameter numbering and the run all see plain
    // SQL.
    d.sql = expandStoredReadings(expandRenewalRule(sqlText(o.value(QStringLiteral("sql")))));
    d.emptyText = o.value(QStringLiteral("empty")).toString();
    if (d.emptyText.isEmpty())
        d.emptyText = QStringLiteral("No records match the selection.");
    if (d.title.isEmpty())
        return fail(QStringLiteral("The report definition has no title."));
    if (d.sql.trimmed().isEmpty())
        return fail(QStringLiteral("The report definition has no query."));

    // Formula entries are not checked here; a non-object entry yields an empty name, which
    // applyKeys later refuses as too short.
    for (const QJsonValue &v : o.value(QStringLiteral("formulas")).toArray()) {
        const QJsonObject f = v.toObject();
        FormulaField field;
        field.name = f.value(QStringLiteral("name")).toString();
        field.value = f.value(QStringLiteral("default")).toString();
        field.caption = f.value(QStringLiteral("caption")).toString();
        d.formulas << field;
    }
    for (const QJsonValue &v : o.value(QStringLiteral("groups")).toArray()) {
        const QJsonObject g = v.toObject();
        GroupDef group;
        group.field = g.value(QStringLiteral("field")).toString();
        group.caption = g.value(QStringLiteral("caption")).toString();
        group.detailField = g.value(QStringLiteral("detail")).toString();
        if (group.field.isEmpty())
            return fail(QStringLiteral("A group of the report definition names no field."));
        d.groups << group;
    }
    for (const QJsonValue &v : o.value(QStringLiteral("columns")).toArray()) {
        const QJsonObject c = v.toObject();
        ColumnDef col;
        col.field = c.value(QStringLiteral("field")).toString();
        col.caption = c.value(QStringLiteral("caption")).toString();
        bool ok = true;
        col.format = formatFrom(c.value(QStringLiteral("format")).toString(), &ok);
        if (!ok)
            return fail(QStringLiteral("Column %1 has an unknown format.").arg(col.field));
        // A missing or non-numeric width reads as 1.0, and so does a zero or negative one; widths
        // are shares, so 2, 1, 1 gives the first column half the line.
        col.width = c.value(QStringLiteral("width")).toDouble(1.0);
        if (col.width <= 0)
            col.width = 1.0;
        // An explicit "right" or "center" wins; with no align, Money and Number go right; any
        // other word keeps the left default.
        const QString align = c.value(QStringLiteral("align")).toString().toLower();
        if (align == QLatin1String("right")
            || (align.isEmpty() && (col.format == CellFormat::Money || col.format == CellFormat::Number)))
            col.align = Qt::AlignRight;
        else if (align == QLatin1String("center"))
            col.align = Qt::AlignHCenter;
        // This check comes after the format check, so a column with no field and an unknown format
        // reports the format error with an empty name.
        if (col.field.isEmpty())
            return fail(QStringLiteral("A column of the report definition names no field."));
        d.columns << col;
    }
    if (d.columns.isEmpty())
        return fail(QStringLiteral("The report definition has no columns."));
    *def = d;
    return true;
}

QString expandRenewalRule(const QString &sql)
{
    static const QRegularExpression call(QStringLiteral(
        "\\bRENEWAL_(DUE|CURRENT)\\(\\s*(:?[A-Za-z_][\\w.]*)\\s*,\\s*(:?[A-Za-z_][\\w.]*)\\s*,\\s*(:?[A-Za-z_][\\w.]*)\\s*\\)"));
    QString out = sql;
    for (;;) {
        const QRegularExpressionMatch m = call.match(out);
        if (!m.hasMatch()) return out;
        // Each argument may be a column or a ":parameter"; the parameter form survives into the
        // expansion and is bound later by positionalSql.
        const QString stored = m.captured(2), start = m.captured(3);
        const QString months = db::renewalMonthsSql(m.captured(4));
        // With start 2023-01-31 and 1 month, date(start, '+1 months') gives 2023-03-03 and the
        // end-of-target-month date gives 2023-02-28; min keeps 2023-02-28.
        const QString startDate = QStringLiteral("%1(%2)").arg(QLatin1String(dates::kSqlReading), start);
        // A stored renewal stands as stored (a text no reading places is
        // printed as it is). date(d, '+N months') rolls 01/31 + 1 over into
        // March; the end of the target month caps it, as the screens' date
        // arithmetic does.
        const QString due = QStringLiteral(
            "(CASE WHEN %3 = 0 THEN NULL WHEN trim(IFNULL(%1, '')) <> '' THEN %1 "
            "ELSE min(date(%2, '+' || %3 || ' months'), "
            "date(%2, 'start of month', '+' || (%3 + 1) || ' months', '-1 day')) END)")
            .arg(stored, startDate, months);
        // Current: a completion that reads as a date, and a period that never
        // lapses or a renewal read as a date not yet past. A date no reading
        // places is never current.
        const QString rule = m.captured(1) == QLatin1String("DUE")
            ? due
            : QStringLiteral("(%1 IS NOT NULL AND (%2 = 0 OR IFNULL(%3(%4) >= date('now', 'localtime'), 0)))")
                  .arg(startDate, months, QLatin1String(dates::kSqlReading), due);
        // The next match is sought from the start of the rewritten text, so every call is
        // expanded, one per pass.
        out.replace(m.capturedStart(), m.capturedLength(), rule);
    }
}

QString expandStoredReadings(const QString &sql)
{
    static const QRegularExpression flag(QStringLiteral("\\bFLAG\\(\\s*([A-Za-z_][\\w.]*)\\s*\\)"));
    static const QRegularExpression name(QStringLiteral("\\bPERSON_NAME\\(\\s*([A-Za-z_]\\w*)?\\s*\\)"));
    static const QRegularExpression placeholder(QStringLiteral("\\bNOT_PLACEHOLDER\\(\\s*([A-Za-z_]\\w*)?\\s*\\)"));
    // The lookahead stops "= 05" or "= 0.5" from being taken as the clear-flag filter.
    static const QRegularExpression clear(QStringLiteral("\\bFLAG\\(\\s*([A-Za-z_][\\w.]*)\\s*\\)\\s*=\\s*0(?![\\w.])"));
    static const QRegularExpression latest(QStringLiteral(
        "\\bLATEST_TRAINING\\(\\s*([A-Za-z_][\\w.]*)\\s*,\\s*([A-Za-z_][\\w.]*)\\s*\\)"));
    static const QRegularExpression namePlaceholder(
        QStringLiteral("\\b(NOT_)?PLACEHOLDER_NAME\\(\\s*([A-Za-z_][\\w.]*)\\s*\\)"));
    static const QRegularExpression months(QStringLiteral("\\bRENEWAL_MONTHS\\(\\s*([A-Za-z_][\\w.]*)\\s*\\)"));
    QString out = sql;
    // Each macro is replaced everywhere before the next kind starts, and searching resumes where
    // the last match began, so inserted text is searched again.
    for (QRegularExpressionMatch m = months.match(out); m.hasMatch(); m = months.match(out, m.capturedStart()))
        out.replace(m.capturedStart(), m.capturedLength(), db::renewalMonthsSql(m.captured(1)));
    for (QRegularExpressionMatch m = placeholder.match(out); m.hasMatch(); m = placeholder.match(out, m.capturedStart()))
        out.replace(m.capturedStart(), m.capturedLength(), db::notPlaceholderEmployeeSql(m.captured(1)));
    for (QRegularExpressionMatch m = namePlaceholder.match(out); m.hasMatch();
         m = namePlaceholder.match(out, m.capturedStart())) {
        // PLACEHOLDER_NAME(x) becomes "NOT (keep)" and NOT_PLACEHOLDER_NAME(x) becomes "(keep)",
        // where keep is the not-placeholder test.
        const QString keep = db::notPlaceholderNameSql(m.captured(2));
        out.replace(m.capturedStart(), m.capturedLength(),
                    m.captured(1).isEmpty() ? QStringLiteral("NOT (%1)").arg(keep) : QStringLiteral("(%1)").arg(keep));
    }
    for (QRegularExpressionMatch m = latest.match(out); m.hasMatch(); m = latest.match(out, m.capturedStart()))
        out.replace(m.capturedStart(), m.capturedLength(), db::latestTrainingSql(m.captured(1), m.captured(2)));
    // A filter on a clear flag keeps the plain term where the planner sees it.
    for (QRegularExpressionMatch m = clear.match(out); m.hasMatch(); m = clear.match(out, m.capturedStart()))
        out.replace(m.capturedStart(), m.capturedLength(), db::flagClearSql(m.captured(1)));
    // The "FLAG(x) = 0" pass must run before this one, or FLAG(x) would expand first and the "= 0"
    // form could no longer be found.
    for (QRegularExpressionMatch m = flag.match(out); m.hasMatch(); m = flag.match(out, m.capturedStart()))
        out.replace(m.capturedStart(), m.capturedLength(), db::flagSql(m.captured(1)));
    for (QRegularExpressionMatch m = name.match(out); m.hasMatch(); m = name.match(out, m.capturedStart()))
        out.replace(m.capturedStart(), m.capturedLength(), db::personNameSql(m.captured(1)));
    return out;
}

bool isSingleSelect(const QString &sql, QString *why)
{
    // Each quoted part or comment shrinks to one space, so a ';' or a word inside it is not seen
    // and the words on either side stay apart.
    QString code;   // the statement with quoted parts and comments blanked
    code.reserve(sql.size());
    scanSql(sql, [&](int from, int to, bool isCode) {
        if (isCode)
            code += sql.mid(from, to - from);
        else
            code += QString(to - from > 0 ? 1 : 0, QLatin1Char(' '));
    });
    // "SELECT 1; -- end" becomes "SELECT 1;" after trimming, so its ';' is last and passes;
    // "SELECT 1; DELETE" is refused.
    const QString trimmed = code.trimmed();
    int semi = trimmed.indexOf(QLatin1Char(';'));
    if (semi >= 0 && semi != trimmed.size() - 1) {
        if (why)
            *why = QStringLiteral("The report query holds more than one statement.");
        return false;
    }
    // The first word is the leading run of name characters: "SELECT*" reads as SELECT, while "WITH
    // ..." or "(SELECT ...)" is refused.
    int i = 0;
    while (i < trimmed.size() && isNameChar(trimmed.at(i)))
        ++i;
    if (trimmed.left(i).compare(QStringLiteral("SELECT"), Qt::CaseInsensitive) != 0) {
        if (why)
            *why = QStringLiteral("The report query is not a SELECT statement.");
        return false;
    }
    return true;
}

QString positionalSql(const QString &sql, QStringList *names)
{
    QString out;
    out.reserve(sql.size());
    if (names)
        names->clear();
    // scanSql hands over code one character at a time, so code is gathered and scanned when a
    // non-code span or the end arrives, and a name is read whole.
    QString pending;     // code characters not yet copied
    auto flushCode = [&]() {
        const int n = pending.size();
        int i = 0;
        while (i < n) {
            const QChar c = pending.at(i);
            // A ':' starts a parameter only before a letter or '_' and not after a name character,
            // so "a:b" is kept and "id = :Emp_1" gives "id = ?" with name Emp_1.
            if (c == QLatin1Char(':') && i + 1 < n && isNameStart(pending.at(i + 1))
                && (i == 0 || !isNameChar(pending.at(i - 1)))) {
                int j = i + 1;
                while (j < n && isNameChar(pending.at(j)))
                    ++j;
                if (names)
                    *names << pending.mid(i + 1, j - i - 1);
                out += QLatin1Char('?');
                i = j;
            } else {
                out += c;
                ++i;
            }
        }
        pending.clear();
    };
    scanSql(sql, [&](int from, int to, bool isCode) {
        if (isCode) {
            pending += sql.mid(from, to - from);
        } else {
            flushCode();
            // Quoted parts and comments are copied unchanged, so a ":x" inside them stays as
            // written.
            out += sql.mid(from, to - from);
        }
    });
    flushCode();
    return out;
}

bool bareFormulaName(const QString &name, QString *bare)
{
    if (name.size() < 3) {
        if (bare)
            bare->clear();
        return false;
    }
    // "{@EmployeeId}" (13 characters) gives mid(2, 10) = "EmployeeId"; the three characters
    // removed are not looked at.
    if (bare)
        *bare = name.mid(2, name.size() - 3);
    return true;
}

bool applyKeys(QVector<FormulaField> &fields, const QVector<rpt::Keys> &keys, QString *badField)
{
    for (FormulaField &field : fields) {
        QString bare;
        // A too-short name stops the pass at once: earlier fields keep their new values and later
        // ones are untouched.
        if (!bareFormulaName(field.name, &bare)) {
            if (badField)
                *badField = field.name;
            return false;
        }
        // Every key is compared, upper-cased on both sides, with no break, which is why a later
        // match overwrites an earlier one.
        for (const rpt::Keys &key : keys) {
            if (key.KeyName.toUpper() == bare.toUpper())
                field.value = key.keyValue;
        }
    }
    return true;
}

bool isSafeFileName(const QString &fileName)
{
    // Refuses blank names, either slash and any "..", so "a..b.rpt" is refused too.
    return !fileName.trimmed().isEmpty() && !fileName.contains(QLatin1Char('/'))
        && !fileName.contains(QLatin1Char('\\')) && !fileName.contains(QStringLiteral(".."));
}

QString findReportFile(const QString &folder, const QString &fileName)
{
    // The folder setting may be written Windows-style; the file name is put
    // straight after it, as the setting is expected to end in a separator.
    QString full = folder;
    // Only the folder's backslashes are turned; openReport has already refused a fileName holding
    // either slash.
    full.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With no trailing separator the name joins the folder's last part: "C:/rpt" and "a.rpt" give
    // "C:/rpta.rpt".
    full += fileName;
    // Whatever stands under the name is found, so that a folder, a device
    // or a pipe there is refused for what it is when it is read.
    const QFileInfo info(full);
    // isSymLink also catches a link whose target is missing, for which exists() is false.
    if (info.exists() || info.isSymLink())
        return info.absoluteFilePath();
    const QDir dir = info.absoluteDir();
    if (!dir.exists())
        return QString();
    const QString wanted = info.fileName();
    // System entries are listed too, so the case-insensitive search finds the same kinds of entry
    // as the exact lookup.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        // The first entry in listing order wins when two names differ only in case.
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.absoluteFilePath(entry);
    }
    return QString();
}

} // namespace printdesk
