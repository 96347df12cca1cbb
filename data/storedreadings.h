#pragma once
// How a stored flag and a stored person's name are read, written once for
// the screens (C++) and for the statements (SQL), so that what a screen shows
// is what a list filters and a report counts. Files written by older releases
// or by other tools hold flags as text ('True', 'No', '') and name parts that
// are null; both sides read them the same way.
#include <QString>
#include <QVariant>

namespace db {

// A flag column (Inactive, Certified, ...) as stored:
//   clear: null, 0, 0.0, blank text, and text that reads as no or as no number
//          ('False', 'No', 'F', 'N', '0', 'x', ...);
//   set:   any other number (1, -1, 2, 0.5), the words 'True', 'Yes', 'T', 'Y',
//          and text that begins with a number other than 0 ('1', ' -1 ', '2nd').
// Case and surrounding blanks are ignored. Text counts by its leading number
// as SQLite reads a text as a number; text that neither is a yes-word nor
// begins with a number reads as clear, so a value nobody can read as yes
// never certifies a training or hides a record.
bool flagSet(const QVariant &stored);

// SQL for the same reading of a column (code text, never a value): an
// expression that is 1 where the flag is set and 0 where it is clear, never
// null. Integer values, what this program writes, are decided first.
QString flagSql(const QString &column);
// "the flag is clear": the row is active, the training not certified. The
// same rows as flagSql(column) = 0, written so that the planner sees the
// plain term "column = 0" first.
QString flagClearSql(const QString &column);

// The key of an employee's latest training in a procedure (code text, never
// a value): latest by its date as STORED_DATE reads it, one no reading places
// last, the higher TrainingDetailID first among equals; null when none.
// Two steps down the training index, without a sort per pair.
// employee, procedure: the outer statement's columns.
QString latestTrainingSql(const QString &employee, const QString &procedure);

// A renewal period in whole months (tblProcedure.Renewal, as stored): the
// number it begins with as SQLite's CAST(x AS REAL) reads it, its whole part
// ('12.5' and '12 months' are 12, '1e3' is 1000, 'x' and '' are 0), at most 1200. 0, and below 0, is a
// period that never lapses: no renewal date.
int renewalMonths(const QVariant &stored);
// The same reading in SQL (code text, never a value), never null.
QString renewalMonthsSql(const QString &column);

// A person's display name, "Last, First Middle", as lists and lookups show
// it; a null part reads as empty text (the name stays, the part is missing).
// alias: the table's alias or name in the statement, "" for none.
QString personNameSql(const QString &alias = QString());
// The same joined from parts already read (null parts passed as empty).
QString personName(QStringView last, QStringView first, QStringView middle);

} // namespace db
