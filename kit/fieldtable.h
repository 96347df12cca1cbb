#pragma once
// A declarative list of a record's fields: each spec builds its widget and
// label (or takes a box the panel made), and the table clears, shows a row
// read by column name, hands the fields to an edit section for locking, and
// collects what a save writes: every column for a new record, only the
// columns the user changed (with what each held when read) for a stored one.
//
//   static const QVector<kit::FieldSpec> kFields = {
//       kit::FieldSpec("CoName", "&Company Name *", "CompanyName", 255).storeAs(trimmed),
//       kit::FieldSpec("Phone", "&Phone", "Phone", 30).stayOpen().nullWhenEmpty(),
//       kit::FieldSpec("Hired", "Date &Hired", "DateHired").date(),
//       kit::FieldSpec("First", "", "FirstName").of(firstBox),   // a box laid out by the panel
//   };
//   fields_ = new kit::FieldTable(kFields, this);
//   fields_->addRows(form);                 // label + field per row
//   fields_->attach(*section_);             // locking and change marks
//   fields_->show(*rs);                     // by column name; keeps each value as read
//   kit::run(module, db::insertInto(table, fields_->values()));              // a new record
//   kit::writeChanges(module, table, fields_->changes(), {{"Id", storedKey}});   // a stored one
//
// changes() leaves out the fields the user left alone and the key fields, so
// a save neither reverts a change made elsewhere nor rewrites a stored value
// (blanks, case, null) it only showed; writeChanges refuses when a column
// being written no longer holds what was read.
#include "boundwrite.h"
#include "editsection.h"

#include "storedvalues.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db { class Recordset; }

namespace kit {

class Field;

// Each kind is one class of fieldkinds.h: its widget, how a stored value shows in it, what its text stores.
enum class FieldKind {
    Line,        // QLineEdit
    Multiline,   // QPlainTextEdit
    Check,       // QCheckBox, its caption on the box; stored 1 / 0
    Masked,      // platform::MaskedEdit with the spec's mask
    Date,        // QLineEdit (MaskedEdit with a mask); shown MM/dd/yyyy, stored ISO
    Money,       // QLineEdit; stored as a number ("$" and "," dropped), null when empty
    Password,    // QLineEdit showing no characters
};

struct FieldSpec {
    FieldSpec(QString name, QString caption, QString column, int maxLength = 0)
        : name(std::move(name)), caption(std::move(caption)), column(std::move(column)), maxLength(maxLength)
    {
    }
    // Chained settings.
    FieldSpec &as(FieldKind k) { kind = k; return *this; }
    FieldSpec &date() { kind = FieldKind::Date; return *this; }
    FieldSpec &masked(QString m) { if (kind != FieldKind::Date) kind = FieldKind::Masked; mask = std::move(m); return *this; }
    FieldSpec &stayOpen() { lock = Lock::StaysOpen; return *this; }
    FieldSpec &keyField() { lock = Lock::Key; return *this; }
    FieldSpec &nullWhenEmpty() { emptyIsNull = true; return *this; }
    FieldSpec &accessible(QString n) { accessibleName = std::move(n); return *this; }
    FieldSpec &readOnly() { notStored = true; return *this; }
    FieldSpec &keepBlanks() { untrimmed = true; return *this; }
    FieldSpec &longValue() { roomForLong = true; return *this; }
    // Room for this many characters of its limit (a name, an address line).
    FieldSpec &roomFor(int chars) { room = chars; return *this; }
    // As wide as this text (an amount: room for its digits, not all it may hold).
    FieldSpec &sizedFor(QString sample) { widthSample = std::move(sample); return *this; }
    // As wide as its layout makes it, whatever its limit.
    FieldSpec &unsized() { fitted = false; return *this; }
    // A box the panel made and lays out itself: the table neither names,
    // sizes nor labels it (a caption still makes a label).
    FieldSpec &of(QWidget *box) { made = box; return *this; }
    // The stored form of a typed text (trimmed, a number ...); a field left
    // alone still writes what was read.
    FieldSpec &storeAs(std::function<QVariant(const QString &)> f) { convert = std::move(f); return *this; }

    QString name;      // object name of the widget
    QString caption;   // label text with its & mnemonic; "" for no label
    QString column;    // column of the table; "" for a field not read or written
    int maxLength = 0;        // the most the user may type (0: no limit); a stored value is shown whole
    FieldKind kind = FieldKind::Line;
    QString mask;
    Lock lock = Lock::Normal;
    bool emptyIsNull = false;
    bool notStored = false;    // shown, never written
    bool untrimmed = false;    // shown with its stored blanks (else trimmed)
    bool roomForLong = false;  // sized for a long name, address or web address
    int room = 0;              // characters of room; 0: an ordinary name or code
    QString widthSample;       // sized for this text instead
    bool fitted = true;        // sized for its limit, room or sample (else by its layout)
    QString accessibleName;    // for a field without a caption
    QWidget *made = nullptr;   // the panel's own box, else the table makes one
    std::function<QVariant(const QString &)> convert;
};

class FieldTable : public QObject {
    Q_OBJECT
public:
    // Builds every widget (children of owner) and its label.
    FieldTable(QVector<FieldSpec> specs, QWidget *owner);
    ~FieldTable() override;

    const QVector<FieldSpec> &specs() const { return specs_; }
    // By object name or column, without regard to case; nullptr when unknown.
    QWidget *widget(const QString &nameOrColumn) const;
    QLineEdit *line(const QString &nameOrColumn) const;
    QCheckBox *check(const QString &nameOrColumn) const;
    QPlainTextEdit *multiline(const QString &nameOrColumn) const;
    QLabel *label(const QString &nameOrColumn) const;   // nullptr for none
    QList<QWidget *> widgets() const { return widgets_; }

    // One form row per field (label as buddy; a check box spans the row).
    void addRows(QFormLayout *form) const;
    void addRow(QFormLayout *form, const QString &nameOrColumn) const;

    // Lock flags and change marks go to the section.
    void attach(EditSection &section) const;

    void clear();
    // Shows the recordset's current row: every field whose column the set has.
    void show(const db::Recordset &rs);
    // The same from columns read by a store (by lower-case name).
    void show(const RowValues &row);
    // The columns to read, in spec order.
    QStringList columns() const;
    // The stored form of one field's text.
    QVariant value(const QString &nameOrColumn) const;
    // Column/value pairs of every stored field, in spec order (a new record).
    db::ColumnValues values() const;
    // The columns the user changed since show(), key fields left out, each
    // with its value and the value read (a stored record; see writeChanges).
    db::ColumnChanges changes() const;
    // The field's value as show() read it; invalid when none was read.
    QVariant read(const QString &nameOrColumn) const;
    // The text as typed (masked fields with their literals).
    QString text(const QString &nameOrColumn) const;
    void setText(const QString &nameOrColumn, const QString &text);

    // Whether the field still shows what show() put in it.
    bool untouched(const QString &nameOrColumn) const;

    // The first date field holding something that is not a date; -1 for none.
    int firstInvalidDate() const;
    int indexOf(const QString &nameOrColumn) const;

private:
    QVariant storedValue(int i) const;
    void showValue(int i, const QVariant &v);
    QString textAt(int i) const;
    void setTextAt(int i, const QString &text);

    QVector<FieldSpec> specs_;
    std::vector<std::unique_ptr<Field>> fields_;   // one per spec, of its kind
    QList<QWidget *> widgets_;
    // Per field, the value read and the text it was shown as (show); an
    // untouched field writes back what was read, to the byte.
    StoredValues read_;   // each field as read, written back while untouched
    QList<QLabel *> labels_;
};

} // namespace kit
