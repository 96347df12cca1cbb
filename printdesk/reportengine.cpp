#include "printdesk/reportengine.h"

#include "data/dates.h"
#include "data/recordset.h"
#include "data/sqlitestatement.h"
#include "data/storedreadings.h"
#include "platform/boundedread.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <utility>

namespace printdesk {

namespace {
bool fail(EngineError *error, int number, const QString &message)
{
    if (error) {
        error->number = number;
        error->message = message;
    }
    return false;
}

QString firstError(const db::Connection &conn, const QString &fallback)
{
    return conn.Errors().isEmpty() ? fallback : conn.Errors().first().Description;
}
// The query's rows, read to the end as the report runs and formatted as
// they are asked for. Its statement lets go of the file before the run
// returns: a preview left open never holds a read lock that would keep a
// save (this program's or another's) from committing.
class QueryRows : public RowSource {
public:
    QueryRows(db::ConnectionPtr conn, const ReportDefinition &def) : conn_(std::move(conn)), def_(def) {}

    bool start(const QString &sql, const QVariantList &params, EngineError *error)
    {
        db::SqliteStatement statement(*conn_);
        if (!statement.prepare(sql, params))
            return fail(error, errQueryFailed, firstError(*conn_, QStringLiteral("The report query failed.")));
        for (const ColumnDef &c : def_.columns) {
            const int i = statement.columnIndex(c.field);
            if (i < 0)
                return fail(error, errUnknownField, QStringLiteral("The query has no field %1.").arg(c.field));
            columns_ << i;
        }
        for (const GroupDef &g : def_.groups) {
            const int i = statement.columnIndex(g.field);
            const int d = g.detailField.isEmpty() ? -1 : statement.columnIndex(g.detailField);
            if (i < 0 || (!g.detailField.isEmpty() && d < 0))
                return fail(error, errUnknownField,
                            QStringLiteral("The query has no field %1.").arg(i < 0 ? g.field : g.detailField));
            groups_ << i;
            details_ << d;
        }
        // Only the columns the report prints, each value as stored.
        QVector<int> read = columns_;
        for (int g = 0; g < groups_.size(); ++g) read << groups_[g] << details_[g];
        db::SqliteStatement::Step step;
        while ((step = statement.step()) == db::SqliteStatement::Step::Row) {
            QVariantList row;
            row.reserve(read.size());
            for (int i : read) row << (i < 0 ? QVariant() : statement.value(i));
            rows_ << std::move(row);
        }
        if (step == db::SqliteStatement::Step::Failed)
            return fail(error, errQueryFailed, firstError(*conn_, QStringLiteral("The report query failed.")));
        return true;
    }

    bool fetchMore(ReportData &data, int count) override
    {
        QStringList cells, headers;
        const int columns = int(columns_.size());
        for (int n = 0; n < count; ++n) {
            if (next_ >= rows_.size()) {
                rows_ = {};
                return false;
            }
            // A row formatted is let go of: its texts are in the cells now.
            const QVariantList row = std::exchange(rows_[next_++], {});
            cells.resize(0);
            for (int c = 0; c < columns; ++c)
                cells << formatCell(row.at(c), def_.columns[c].format);
            data.cells << cells;
            if (groups_.isEmpty())
                continue;
            headers.resize(0);
            for (int g = 0; g < groups_.size(); ++g) {
                QString text = row.at(columns + 2 * g).toString();
                if (details_[g] >= 0) {
                    const QString detail = row.at(columns + 2 * g + 1).toString();
                    if (!detail.isEmpty())
                        text += QStringLiteral(" (%1)").arg(detail);
                }
                const QString &caption = def_.groups[g].caption;
                headers << (caption.isEmpty() ? text : caption + QStringLiteral(": ") + text);
            }
            data.groupHeaders << headers;
        }
        return true;
    }

private:
    db::ConnectionPtr conn_;
    ReportDefinition def_;
    QVector<int> columns_, groups_, details_;
    QVector<QVariantList> rows_;   // read, not yet formatted
    qsizetype next_ = 0;
};

} // namespace

namespace {
// A stored amount read exactly: an integer (or text holding one) as qint64.
bool wholeAmount(const QVariant &value, qint64 *n)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: *n = value.toLongLong(); return true;
    case QMetaType::QString: {
        bool ok = false;
        *n = value.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    default: return false;
    }
}

// Beyond this a double no longer holds every cent: it prints by its own digits.
constexpr double kExactCents = 1e13;
} // namespace

QString formatCell(const QVariant &value, CellFormat format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    switch (format) {
    case CellFormat::Date:
        // A text no reading places prints as stored.
        return dates::shownAsStored(value);
    case CellFormat::Money: {
        // As stored: a whole amount to the last digit, a real to its cents,
        // one too large for cents by its own digits.
        qint64 whole = 0;
        if (wholeAmount(value, &whole))
            return (whole < 0 ? QStringLiteral("-$") : QStringLiteral("$"))
                + us.toString(whole < 0 ? -quint64(whole) : quint64(whole)) + QStringLiteral(".00");
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return value.toString();
        if (std::fabs(v) >= kExactCents)
            return (v < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + QString::number(std::fabs(v), 'g', QLocale::FloatingPointShortest);
        return us.toCurrencyString(v, QStringLiteral("$"), 2);
    }
    case CellFormat::Number: {
        qint64 whole = 0;
        if (wholeAmount(value, &whole))
            return QString::number(whole);
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok)
            return value.toString();
        return QString::number(v, 'g', QLocale::FloatingPointShortest);
    }
    case CellFormat::YesNo:
        // No value (no record joined) prints nothing; a stored flag is read
        // as the screens read it.
        if (value.isNull())
            return QString();
        return db::flagSet(value) ? QStringLiteral("Yes") : QStringLiteral("No");
    case CellFormat::Text:
    case CellFormat::Code:
        break;
    }
    return value.toString();
}

bool ReportEngine::openReport(const QString &folder, const QString &fileName, EngineError *error)
{
    opened_ = false;
    if (!isSafeFileName(fileName))
        return fail(error, errBadFileName,
                    QStringLiteral("The report file name \"%1\" is not allowed.").arg(fileName));
    const QString path = findReportFile(folder, fileName);
    if (path.isEmpty())
        return fail(error, errFileNotFound, QStringLiteral("Report file not found."));
    // Read with a bound: a device or a file that never ends is refused.
    const platform::BoundedRead file = platform::readBounded(path, kMaxDefinitionBytes);
    if (!file.ok())
        return fail(error, errBadDefinition, file.message);
    QString why;
    ReportDefinition def;
    if (!parseDefinition(file.bytes, &def, &why))
        return fail(error, errBadDefinition, why);
    // Checked at open, before any connection exists, so nothing else can run.
    if (!isSingleSelect(def.sql, &why))
        return fail(error, errQueryRefused, why);
    definition_ = def;
    opened_ = true;
    return true;
}

bool ReportEngine::logOn(const QString &databasePath, EngineError *error)
{
    conn_.reset();
    if (databasePath.trimmed().isEmpty())
        return fail(error, errLogOn, QStringLiteral("No database location is set."));
    db::ErrorList errors;
    conn_ = db::Connection::open(databasePath, &errors, /*readOnly*/ true);
    if (!conn_) {
        return fail(error, errLogOn,
                    errors.isEmpty() ? QStringLiteral("Unable to open the database.")
                                     : errors.first().Description);
    }
    return true;
}

bool ReportEngine::setKeys(const QVector<rpt::Keys> &keys, EngineError *error)
{
    QString bad;
    if (!applyKeys(definition_.formulas, keys, &bad))
        return fail(error, errFormulaName,
                    QStringLiteral("Invalid formula field name \"%1\".").arg(bad));
    return true;
}

QString ReportEngine::selectionText() const
{
    QStringList parts;
    for (const FormulaField &f : definition_.formulas) {
        if (!f.caption.isEmpty() && !f.value.isEmpty())
            parts << QStringLiteral("%1 = %2").arg(f.caption, f.value);
    }
    return QStringLiteral("Selection: ") + (parts.isEmpty() ? QStringLiteral("All") : parts.join(QStringLiteral(", ")));
}

std::shared_ptr<ReportData> ReportEngine::run(EngineError *error, Fetch fetch)
{
    if (!opened_) {
        fail(error, errFileNotFound, QStringLiteral("No report is open."));
        return nullptr;
    }
    if (!conn_) {
        fail(error, errNotLoggedOn, QStringLiteral("Not logged on to the database."));
        return nullptr;
    }

    // Parameters are bound by position, taken from the formula of the same bare name.
    QStringList names;
    const QString sql = positionalSql(definition_.sql, &names);
    QVariantList params;
    for (const QString &name : names) {
        bool found = false;
        for (const FormulaField &f : definition_.formulas) {
            QString bare;
            if (bareFormulaName(f.name, &bare) && bare.compare(name, Qt::CaseInsensitive) == 0) {
                // A null text would bind as NULL and match nothing; an empty
                // key means "every row".
                params << QVariant(f.value.isNull() ? QStringLiteral("") : f.value);
                found = true;
                break;
            }
        }
        if (!found) {
            fail(error, errUnknownParameter,
                 QStringLiteral("The query parameter :%1 has no formula field.").arg(name));
            return nullptr;
        }
    }

    auto data = std::make_shared<ReportData>();
    data->title = definition_.title;
    data->landscape = definition_.landscape;
    data->columns = definition_.columns;
    data->groups = definition_.groups;
    data->emptyText = definition_.emptyText;
    data->selection = selectionText();
    data->printedDate = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));

    auto source = std::make_shared<QueryRows>(conn_, definition_);
    if (!source->start(sql, params, error))
        return nullptr;
    // The company name heads every page; a database without it still prints.
    db::Recordset company;
    if (company.open(QStringLiteral("SELECT CompanyName FROM tblCompany"), *conn_)
        && !company.isEOF())
        data->companyName = company.field(0).toString().trimmed();
    conn_->clearErrors();
    data->pending = source;
    if (fetch == Fetch::All)
        data->readAll();
    return data;
}

} // namespace printdesk
