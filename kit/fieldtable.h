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
//
// The rules every screen keeps, written once here (the table attached to its
// section knows a new record from a stored one):
//
//   kit::FieldSpec("Dept", "&Department *", "DepartmentID").pick(describeDept),   // a pick list
//   kit::FieldSpec("Certified", "&Certified", "Certified").yesNo(),               // a Yes/No choice
//   kit::FieldSpec("Inactive", "&Inactive", "InActive").as(kit::FieldKind::Check),
//   kit::FieldSpec("To", "Active &To", "ActiveToDate", 10).date().goesWith("Inactive").openWithFlag(),
//
//   fields_->requireText("Name", kRequired);                      // checks run on touched fields
//   fields_->checkDate("To", "Active To Date");
//   fields_->checkOrder("From", "To", "Active To Date occurs before the Active From Date");
//   fields_->addCheck({"Inactive"}, [this] { return inactiveOk(); });
//   section_->validate = [this] { return fields_->checksPass() && unique(); };
//
// - A check runs at Save only when the user changed one of its fields in this
//   edit, or on a new record; a stored value nobody touched is never judged.
// - A refusal gives its field the focus with the text typed selected; nothing
//   is ever emptied (refuse() does the same for a panel's own checks).
// - A date that goes with a flag is stored empty when the flag is off and the
//   user changed the flag or the date in this edit (or the record is new);
//   otherwise what is stored stays, unwritten.
// - A pick list shows the stored entry of the record shown even when it is
//   none of its entries (a retired row, marked as the spec's describe says,
//   or a key that names no row, shown as stored); that entry keeps the key as
//   read and writes nothing until the user picks another; a stored nothing
//   stands on the entry nothingShows names, as read. Fill the pick's
//   entries (keyed::fill) before show(): a refill drops the entry held.
//
// Placing: addRows(form) (a field's note, "(MM/DD/YYYY)", follows its box),
// or place(grid, "From", row, column) for fields in columns.
#include "boundwrite.h"
#include "editsection.h"

#include "storedvalues.h"
#include "platform/dialogs.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QLayout;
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
    Pick,        // QComboBox of key/text entries the panel fills (keyed::fill); stores the key
    Choice,      // QComboBox of the spec's fixed entries (Yes/No); stores the entry's value
};

// One entry of a Choice field: its text and what it stores.
struct ChoiceEntry {
    QString text;
    QVariant stored;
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
    // A short text after the box, placed with it (a unit, a date's format).
    FieldSpec &note(QString text) { noteText = std::move(text); return *this; }
    // A box the panel made and lays out itself: the table neither names,
    // sizes nor labels it (a caption still makes a label).
    FieldSpec &of(QWidget *box) { made = box; return *this; }
    // The stored form of a typed text (trimmed, a number ...); a field left
    // alone still writes what was read.
    FieldSpec &storeAs(std::function<QVariant(const QString &)> f) { convert = std::move(f); return *this; }
    // A pick list; describe gives the text of a stored key that is none of
    // its entries ("Retired shop (Inactive)"); without one, or when it gives
    // "", the key is shown as stored.
    FieldSpec &pick(std::function<QString(const QVariant &key)> describe = {})
    {
        kind = FieldKind::Pick;
        describeKey = std::move(describe);
        return *this;
    }
    // The entry a stored nothing (null, blanks) stands on, the stored nothing
    // kept as read until the user picks another (the NONE row); key() is
    // asked at each show, an invalid key standing on none.
    FieldSpec &nothingShows(std::function<QVariant()> key)
    {
        nothingKey = std::move(key);
        return *this;
    }
    // A choice among fixed entries, in this order.
    FieldSpec &choices(QVector<ChoiceEntry> entries)
    {
        kind = FieldKind::Choice;
        fixedEntries = std::move(entries);
        return *this;
    }
    // "Yes" (1) and "No" (0); a stored flag shows Yes when set however it is
    // stored (-1, 1, "True"), else No.
    FieldSpec &yesNo(bool noFirst = false)
    {
        kind = FieldKind::Choice;
        flagChoice = true;
        fixedEntries = {{QStringLiteral("Yes"), 1}, {QStringLiteral("No"), 0}};
        if (noFirst) std::swap(fixedEntries[0], fixedEntries[1]);
        return *this;
    }
    // A date that goes with the check field `flag` (by name or column): stored
    // empty when the flag is off and the user changed either in this edit.
    FieldSpec &goesWith(QString flag) { withFlag = std::move(flag); return *this; }
    // Open to typing only while its flag is set (Active To of a retired record).
    FieldSpec &openWithFlag() { openOnlyWithFlag = true; return *this; }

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
    std::function<QString(const QVariant &)> describeKey;   // Pick: a stored key not listed
    std::function<QVariant()> nothingKey;                    // Pick: the entry of a stored nothing
    QVector<ChoiceEntry> fixedEntries;                       // Choice
    bool flagChoice = false;                                 // Choice: matched as a flag
    QString noteText;                                        // after the box
    QString withFlag;                                        // the flag this date goes with
    bool openOnlyWithFlag = false;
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
    QComboBox *combo(const QString &nameOrColumn) const;   // Pick and Choice
    QLabel *label(const QString &nameOrColumn) const;   // nullptr for none
    QList<QWidget *> widgets() const { return widgets_; }

    // One form row per field (label as buddy; a check box spans the row),
    // the box with its note; `except` the fields the panel places itself.
    void addRows(QFormLayout *form, const QStringList &except = {}) const;
    void addRow(QFormLayout *form, const QString &nameOrColumn) const;
    // In a grid: the label in `column`, the box (with its note) in the next,
    // spanning `span` columns; a field without a label in `column` itself.
    void place(QGridLayout *grid, const QString &nameOrColumn, int row, int column, int span = 1) const;

    // Lock flags and change marks go to the section; its mode tells the
    // rules a new record from a stored one, its panel says their refusals.
    void attach(EditSection &section);
    // The same rules for a panel that locks and marks its fields itself: the
    // section's mode tells a new record from a stored one, nothing more.
    void ruleWith(const EditSection &section) { section_ = &section; }

    // --- rules run at Save, on the fields the user touched ---
    // A check's message refusing what the fields hold; "" takes it.
    using Check = std::function<QString()>;
    // Runs when the user changed any of the fields (or the record is new);
    // a refusal focuses the first of them the user changed.
    void addCheck(const QStringList &fields, Check check, int style = platform::vbInformation);
    // Not blank (blanks alone are none).
    void requireText(const QString &field, const QString &message, int style = platform::vbInformation);
    // A pick with an entry chosen.
    void requirePick(const QString &field, const QString &message, int style = platform::vbInformation);
    // A date or nothing: "<what> is invalid.  Enter a valid date ...".
    void checkDate(const QString &field, const QString &what, int style = platform::vbInformation);
    // `to` not before `from` when both hold dates; the refusal focuses `to`
    // unless only `from` was changed.
    void checkOrder(const QString &from, const QString &to, const QString &message, int style = platform::vbOKOnly);
    // Runs the checks in order; the first refusal is said (the dialog seam),
    // its field focused with the text selected; false then.
    bool checksPass();
    // A refusal's field: the focus, its text selected, nothing emptied.
    void refuse(const QString &nameOrColumn) const;
    // Whether the user changed the field in this edit; always on a new record.
    bool touched(const QString &nameOrColumn) const;
    // Whether the save stores this date empty because its flag is off.
    bool emptiedWithFlag(const QString &nameOrColumn) const;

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
    // The box and its note in one row.
    QLayout *boxWithNote(int i) const;
    bool isNew() const;
    bool touchedAt(int i) const;
    bool emptiedAt(int i) const;
    void followFlags();
    struct CheckRule {
        QList<int> fields;
        Check check;
        int style;
    };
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
    QVector<CheckRule> checks_;
    QVector<int> flagOf_;   // per field, the index of the flag it goes with, -1 for none
    const EditSection *section_ = nullptr;
};

} // namespace kit
