#pragma once
// A report definition file (".rpt", JSON text, described in reports/FORMAT.md):
// title, formula fields with defaults, one SELECT with named parameters,
// groups and columns. Also the checks the engine makes on file names, SQL
// and formula names before anything runs.
#include "kit/reporting.h"
#include <QString>
#include <QStringList>
#include <QVector>
#include <Qt>

namespace printdesk {

struct FormulaField {
    QString name;      // as in the file, e.g. "{@EmployeeId}"
    QString value;     // default from the file, replaced by a matching key
    QString caption;   // shown in the selection line when the value is not empty
};

enum class CellFormat { Text, Date, Money, Number, YesNo, Code };

struct ColumnDef {
    QString field;
    QString caption;
    CellFormat format = CellFormat::Text;
    double width = 1.0;                 // share of the line
    Qt::Alignment align = Qt::AlignLeft;
};

struct GroupDef {
    QString field;
    QString caption;
    QString detailField;   // optional, shown in brackets after the value
};

struct ReportDefinition {
    QString title;
    bool landscape = false;
    QVector<FormulaField> formulas;
    QString sql;
    QVector<GroupDef> groups;
    QVector<ColumnDef> columns;
    QString emptyText;
};

// The renewal rule in a query: RENEWAL_DUE(stored, start, months), whose
// arguments are column names (or :parameters), becomes the SQL of the rule the training
// screens apply: no date for a period of 0 (never lapses), else the stored
// renewal date as stored, else start (read as a date) plus the period in
// whole months (at most 1200, clamped to the end of a shorter month).
// RENEWAL_CURRENT(stored, start, months) is 1 where that training is current:
// its completion reads as a date, and the period never lapses or the renewal
// reads as a date not yet past; else 0, never null. STORED_DATE(x), the data
// room's one reading of a stored date, is a function of every connection.
// parseDefinition expands them.
QString expandRenewalRule(const QString &sql);

// The stored readings in a query, as every screen and list reads them:
// FLAG(column) becomes 1 where the flag is set and 0 where it is clear
// ('True', -1 and 2 are set; 'False', '' and null clear), PERSON_NAME(alias)
// the display name "Last, First Middle" with a null part read as empty,
// RENEWAL_MONTHS(column) a renewal period in whole months (0: never lapses),
// NOT_PLACEHOLDER(alias) true for every employee but the placeholder, spotted
// as the screens spot it, NOT_PLACEHOLDER_NAME(column) true for every
// department or job title name but the placeholder (a null name is none) and
// PLACEHOLDER_NAME(column) its opposite, LATEST_TRAINING(employee, procedure)
// the key of that employee's latest training in that procedure by its date
// as read, and FLAG(column) = 0 the filter of a clear flag that leaves the
// planner the plain term.
// parseDefinition expands them.
QString expandStoredReadings(const QString &sql);

// A definition file is read whole and never beyond this (the shipped ones are
// a few kilobytes).
constexpr qint64 kMaxDefinitionBytes = 1024 * 1024;

// Parses a definition; false with the reason in *error.
bool parseDefinition(const QByteArray &text, ReportDefinition *def, QString *error);

// True when sql is exactly one SELECT statement (a trailing ";" allowed).
bool isSingleSelect(const QString &sql, QString *why = nullptr);

// The statement with each ":name" parameter replaced by "?", and the names in
// order of appearance. Quoted text, quoted names and comments are left alone.
QString positionalSql(const QString &sql, QStringList *names);

// A formula's bare name: without its first two characters and its last one.
// False when the name is shorter than three characters.
bool bareFormulaName(const QString &name, QString *bare);

// Gives each formula field the value of every key whose KeyName equals its
// bare name without regard to case (so the later of two keys wins). Unmatched
// fields keep their value; unmatched keys are ignored. False, with the field's
// name in *badField, for a formula name too short to carry a bare name.
bool applyKeys(QVector<FormulaField> &fields, const QVector<rpt::Keys> &keys,
               QString *badField = nullptr);

// A report file name must name a file inside the report folder.
bool isSafeFileName(const QString &fileName);

// What stands in folder under fileName, preferring the exact spelling, else
// without regard to case; "" when there is nothing. It need not be a file:
// reading it tells a folder or a device for what it is.
QString findReportFile(const QString &folder, const QString &fileName);

} // namespace printdesk
