#pragma once
// The values a record was read with, kept with the boxes that show them, so
// a save writes back what the user did not touch to the byte: blanks, case,
// null against empty, a date or amount in a form the box shows otherwise.
//
//   stored_.show(city_, rs->field("City"));          // shown trimmed, kept as read
//   stored_.keep(date_, rs->field("QualDate"));      // shown by the caller
//   row.append({"City", stored_.value(city_)});      // as read, unless edited
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <initializer_list>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db { class Recordset; }

namespace kit {

// A record's columns as stored, by lower-case name: what a store reads for
// its panel and takes back, for the fields left alone, on a save.
using RowValues = QHash<QString, QVariant>;
// The named columns of the current row, as stored.
RowValues readColumns(const db::Recordset &rs, std::initializer_list<const char *> columns);
// The column's value given back, else what was typed.
QVariant columnOr(const RowValues &given, const char *column, const QVariant &typed);

class StoredValues {
public:
    // Shows the value as panels show text (trimmed, null as empty) and keeps it.
    void show(QLineEdit *box, const QVariant &stored);
    void show(QPlainTextEdit *box, const QVariant &stored);
    // Keeps the value of a box the caller has just filled in its own form.
    void keep(QWidget *box, const QVariant &stored);
    // No record read: every box writes what it shows.
    void forget() { kept_.clear(); }

    // Whether the box still shows what it showed when its value was kept.
    bool untouched(const QWidget *box) const;
    // The value as read while the box is untouched, else the box's text.
    QVariant value(const QLineEdit *box) const;
    QVariant value(const QPlainTextEdit *box) const;
    // The value kept for the box; invalid when none was kept.
    QVariant read(const QWidget *box) const;
    // The value as read while the box is untouched, else `edited`.
    QVariant valueOr(const QWidget *box, const QVariant &edited) const;

    // The text a box shows (a masked box with its literals and prompts, or
    // nothing while empty; a check box as 1 or 0).
    static QString textOf(const QWidget *box);

private:
    struct Kept {
        QVariant stored;
        QString shown;
    };
    QHash<const QWidget *, Kept> kept_;
};

} // namespace kit
