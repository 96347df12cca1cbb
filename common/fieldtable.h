#pragma once
// A declarative list of a record's fields: each spec builds its widget and
// label, and the table clears, shows a recordset row, hands the fields to an
// edit section for locking, and collects column/value pairs for a bound write.
//
//   static const QVector<panels::FieldSpec> kFields = {
//       panels::FieldSpec("CoName", "&Company Name *", "CompanyName", 255),
//       panels::FieldSpec("Phone", "&Phone", "Phone", 30).stayOpen().nullWhenEmpty(),
//       panels::FieldSpec("Hired", "Date &Hired", "DateHired").date(),
//   };
//   fields_ = new panels::FieldTable(kFields, this);
//   fields_->addRows(form);                 // label + field per row
//   fields_->attach(*section_);             // locking and change marks
//   fields_->show(*rs);  db::ColumnValues row = fields_->values();
#include "boundwrite.h"
#include "editsection.h"

#include "storedvalues.h"

#include <QObject>
#include <QString>
#include <QVector>

class QCheckBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace db { class Recordset; }

namespace panels {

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

    QString name;      // object name of the widget
    QString caption;   // label text with its & mnemonic; "" for no label
    QString column;    // column of the table; "" for a field not read or written
    int maxLength = 0;
    FieldKind kind = FieldKind::Line;
    QString mask;
    Lock lock = Lock::Normal;
    bool emptyIsNull = false;
    bool notStored = false;    // shown, never written
    bool untrimmed = false;    // shown with its stored blanks (else trimmed)
    bool roomForLong = false;  // sized for a long name, address or web address
    QString accessibleName;    // for a field without a caption
};

class FieldTable : public QObject {
    Q_OBJECT
public:
    // Builds every widget (children of owner) and its label.
    FieldTable(QVector<FieldSpec> specs, QWidget *owner);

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
    // The columns to read, in spec order.
    QStringList columns() const;
    // The stored form of one field's text.
    QVariant value(const QString &nameOrColumn) const;
    // Column/value pairs of every stored field, in spec order.
    db::ColumnValues values() const;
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
    QString textAt(int i) const;
    void setTextAt(int i, const QString &text);

    QVector<FieldSpec> specs_;
    QList<QWidget *> widgets_;
    // Per field, the value read and the text it was shown as (show); an
    // untouched field writes back what was read, to the byte.
    StoredValues read_;   // each field as read, written back while untouched
    QList<QLabel *> labels_;
};

} // namespace panels
