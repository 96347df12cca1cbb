/*
 * Binds a list of field specs to their widgets, labels and stored values, and turns what the user
 * left in them into column values for a write. The constructor makes each kind's Field, its label
 * and its flag link. show and clear fill the boxes and record in read_ what was read, so
 * storedValue, values and changes can give an untouched field back exactly as read. attach ties
 * the table to an EditSection, whose Insert mode makes every field count as touched. Checks added
 * by addCheck run in order in checksPass, each only once one of its fields was touched, and the
 * first failure takes the focus.
 */
#include "fieldtable.h"
#include "fieldkinds.h"
#include "formkit.h"

#include "data/dates.h"
#include "data/recordset.h"
#include "data/storedreadings.h"
#include "shared.h"
#include "platform/maskededit.h"
#include "typinglimit.h"

#include "panel.h"
#include "valuerules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kit {

// Each field is made, named and labelled in the first pass; flags are linked in a second pass,
// since a withFlag may name a spec that comes later in the list.
FieldTable::FieldTable(QVector<FieldSpec> specs, QWidget *owner) : QObject(owner), specs_(std::move(specs))
{
    for (const FieldSpec &f : std::as_const(specs_)) {
        fields_.push_back(Field::make(f, owner));
        QWidget *w = fields_.back()->widget();
        // A panel's own box keeps its name and size. Only a made line edit marked fitted is sized:
        // by its sample text first, else by its room, the long width or its length.
        if (f.made) {
            if (w->objectName().isEmpty()) w->setObjectName(f.name);
        } else if (auto *e = qobject_cast<QLineEdit *>(w); e && f.fitted) {
            if (!f.widthSample.isEmpty()) layout::fitText(e, f.widthSample);
            else if (f.maxLength > 0 || !f.mask.isEmpty())
                layout::fitLength(e, f.room > 0 ? f.room : f.roomForLong ? layout::kLongValue : 0);
        }
        QLabel *l = nullptr;
        // A check box carries its caption itself, so it gets no label; labels_ holds a null there
        // so it stays aligned with widgets_ by index.
        if (f.kind != FieldKind::Check && !f.caption.isEmpty()) {
            l = new QLabel(f.caption, owner);
            l->setBuddy(w);
        }
        if (!f.accessibleName.isEmpty()) w->setAccessibleName(f.accessibleName);
        widgets_ << w;
        labels_ << l;
    }
    for (const FieldSpec &f : std::as_const(specs_)) {
        // -1 means no flag. The assert holds that a named flag exists and is a check box, which
        // check() and emptiedAt rely on.
        const int flag = f.withFlag.isEmpty() ? -1 : indexOf(f.withFlag);
        Q_ASSERT(f.withFlag.isEmpty() || (flag >= 0 && qobject_cast<QCheckBox *>(widgets_.at(flag))));
        flagOf_ << flag;
    }
    // From here on, a field open only with its flag follows each toggle; followFlags then sets the
    // starting state, which no toggle has reported yet.
    for (int i = 0; i < specs_.size(); ++i)
        if (flagOf_.at(i) >= 0 && specs_.at(i).openOnlyWithFlag)
            connect(check(specs_.at(flagOf_.at(i)).name), &QCheckBox::toggled, widgets_.at(i), &QWidget::setEnabled);
    followFlags();
}

void FieldTable::followFlags()
{
    // Sets each flag-bound field's enabled state from its flag's current check; it runs after
    // construction, clear and each show.
    for (int i = 0; i < specs_.size(); ++i)
        if (flagOf_.at(i) >= 0 && specs_.at(i).openOnlyWithFlag)
            widgets_.at(i)->setEnabled(check(specs_.at(flagOf_.at(i)).name)->isChecked());
}

FieldTable::~FieldTable() = default;

int FieldTable::indexOf(const QString &key) const
{
    // Names are tried over all specs before any column, both without case, so a spec's name wins
    // over another spec's equal column. Example: key "Code" finds the spec named "code" before one
    // whose column is CODE.
    for (int i = 0; i < specs_.size(); ++i)
        if (specs_.at(i).name.compare(key, Qt::CaseInsensitive) == 0) return i;
    for (int i = 0; i < specs_.size(); ++i)
        if (!specs_.at(i).column.isEmpty() && specs_.at(i).column.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QWidget *FieldTable::widget(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : widgets_.at(i);
}

QLineEdit *FieldTable::line(const QString &key) const { return qobject_cast<QLineEdit *>(widget(key)); }
QCheckBox *FieldTable::check(const QString &key) const { return qobject_cast<QCheckBox *>(widget(key)); }
QPlainTextEdit *FieldTable::multiline(const QString &key) const { return qobject_cast<QPlainTextEdit *>(widget(key)); }
QComboBox *FieldTable::combo(const QString &key) const { return qobject_cast<QComboBox *>(widget(key)); }

QLabel *FieldTable::label(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : labels_.at(i);
}

// The note label is made under the box's parent so both sit in the same widget.
QLayout *FieldTable::boxWithNote(int i) const
{
    const FieldSpec &f = specs_.at(i);
    return layout::inlineRow({widgets_.at(i), new QLabel(f.noteText, widgets_.at(i)->parentWidget())});
}

void FieldTable::addRow(QFormLayout *form, const QString &key) const
{
    const int i = indexOf(key);
    if (i < 0) return;
    // Without a label (check box, further address line) the field keeps to the field column.
    if (specs_.at(i).noteText.isEmpty()) form->addRow(labels_.at(i), widgets_.at(i));
    else form->addRow(labels_.at(i), boxWithNote(i));
}

void FieldTable::addRows(QFormLayout *form, const QStringList &except) const
{
    for (const FieldSpec &f : specs_)
        if (!except.contains(f.name)) addRow(form, f.name);
}

// A labelled field puts its label at column and its box at column+1; an unlabelled one puts the
// box at column.
void FieldTable::place(QGridLayout *grid, const QString &key, int row, int column, int span) const
{
    const int i = indexOf(key);
    if (i < 0) return;
    if (QLabel *l = labels_.at(i)) {
        grid->addWidget(l, row, column);
        ++column;
    }
    if (specs_.at(i).noteText.isEmpty()) grid->addWidget(widgets_.at(i), row, column, 1, span);
    else grid->addLayout(boxWithNote(i), row, column, 1, span);
}

void FieldTable::attach(EditSection &section)
{
    section_ = &section;
    // Every field joins the section with its spec's lock, so the section locks it and each change
    // marks the section changed.
    for (int i = 0; i < specs_.size(); ++i) section.addField(widgets_.at(i), specs_.at(i).lock);
}

QString FieldTable::textAt(int i) const { return fields_.at(i)->text(); }

void FieldTable::setTextAt(int i, const QString &text) { fields_.at(i)->setText(text); }

QString FieldTable::text(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? QString() : textAt(i);
}

void FieldTable::setText(const QString &key, const QString &text)
{
    const int i = indexOf(key);
    if (i >= 0) setTextAt(i, text);
}

void FieldTable::clear()
{
    // The read values are forgotten first, so after clear no field counts as untouched against an
    // earlier record.
    read_.forget();
    for (const auto &f : fields_) f->clear();
    followFlags();
}

void FieldTable::show(const db::Recordset &rs)
{
    for (int i = 0; i < specs_.size(); ++i) {
        const FieldSpec &f = specs_.at(i);
        // Only columns the recordset has are shown; a field whose column is absent keeps what it
        // held and its read state.
        if (!f.column.isEmpty() && rs.fieldIndex(f.column) >= 0) showValue(i, rs.field(f.column));
    }
    followFlags();
}

void FieldTable::show(const RowValues &row)
{
    for (int i = 0; i < specs_.size(); ++i) {
        const FieldSpec &f = specs_.at(i);
        // The row is looked up by the column in lower case, so its keys must be lower case to be
        // found.
        const auto it = row.constFind(f.column.toLower());
        if (!f.column.isEmpty() && it != row.constEnd()) showValue(i, it.value());
    }
    followFlags();
}

void FieldTable::showValue(int i, const QVariant &v)
{
    // The kind shows the whole value; the table keeps it as read.
    fields_.at(i)->show(v);
    // read_ records the value as read for this widget; storedValue and changes later use it to
    // write an unchanged field back exactly.
    read_.keep(widgets_.at(i), v);
}

QStringList FieldTable::columns() const
{
    QStringList c;
    for (const FieldSpec &f : specs_)
        if (!f.column.isEmpty()) c << f.column;
    return c;
}

QVariant FieldTable::storedValue(int i) const
{
    const FieldSpec &f = specs_.at(i);
    const Field &field = *fields_.at(i);
    // The order matters. A field emptied by its flag stores null even when kept or untouched; then
    // comes a kept stored value, then the read value; only a touched field is converted or typed.
    if (emptiedAt(i)) return dates::toStored(QString());   // a date going with a flag that is off: null
    if (const QVariant kept = field.keptAsStored(); kept.isValid()) return kept;
    // Not touched since it was read: what was read, blanks, case and null
    // kept, and never checked again.
    if (read_.untouched(widgets_.at(i))) return read_.valueOr(widgets_.at(i), QVariant());
    if (f.convert) return f.convert(field.text());
    return field.typed();
}

bool FieldTable::untouched(const QString &nameOrColumn) const
{
    const int i = indexOf(nameOrColumn);
    return i >= 0 && read_.untouched(widgets_.at(i));
}

QVariant FieldTable::value(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? QVariant() : storedValue(i);
}

db::ColumnValues FieldTable::values() const
{
    db::ColumnValues out;
    for (int i = 0; i < specs_.size(); ++i)
        if (!specs_.at(i).column.isEmpty() && !specs_.at(i).notStored)
            out.append({specs_.at(i).column, storedValue(i)});
    return out;
}

db::ColumnChanges FieldTable::changes() const
{
    db::ColumnChanges out;
    for (int i = 0; i < specs_.size(); ++i) {
        const FieldSpec &f = specs_.at(i);
        // A stored key is what finds the record, never rewritten.
        if (f.column.isEmpty() || f.notStored || f.lock == Lock::Key) continue;
        QWidget *w = widgets_.at(i);
        // An untouched field is left out unless its flag emptied it, so the write nulls it.
        // Example: on a stored record where the user unchecks the flag, the date beside it becomes
        // a change to null.
        if (read_.untouched(w) && !emptiedAt(i)) continue;
        // A field the read did not give compares with null: written only over nothing.
        db::addChange(out, f.column, storedValue(i), read_.read(w));
    }
    return out;
}

QVariant FieldTable::read(const QString &nameOrColumn) const
{
    const int i = indexOf(nameOrColumn);
    return i < 0 ? QVariant() : read_.read(widgets_.at(i));
}

// Without an attached section nothing counts as new.
bool FieldTable::isNew() const { return section_ && section_->isInsert(); }

// In Insert mode every field counts as touched, so every check applies to a new record.
bool FieldTable::touchedAt(int i) const { return isNew() || !read_.untouched(widgets_.at(i)); }

bool FieldTable::touched(const QString &nameOrColumn) const
{
    const int i = indexOf(nameOrColumn);
    return i >= 0 && touchedAt(i);
}

bool FieldTable::emptiedAt(int i) const
{
    const int flag = flagOf_.at(i);
    // Only a flag that is off empties its field. Example: flag off on a stored record, with
    // neither the date nor the flag touched, gives false, and the read date is written back.
    if (flag < 0 || qobject_cast<QCheckBox *>(widgets_.at(flag))->isChecked()) return false;
    // A stored record keeps a date nobody touched beside a flag nobody touched.
    return isNew() || touchedAt(flag) || touchedAt(i);
}

bool FieldTable::emptiedWithFlag(const QString &nameOrColumn) const
{
    const int i = indexOf(nameOrColumn);
    return i >= 0 && emptiedAt(i);
}

void FieldTable::addCheck(const QStringList &fields, Check check, int style)
{
    // A field that is not found trips the assert; in a build without asserts it is left out of the
    // rule.
    CheckRule rule{{}, std::move(check), style};
    for (const QString &f : fields) {
        const int i = indexOf(f);
        Q_ASSERT(i >= 0);
        if (i >= 0) rule.fields << i;
    }
    checks_ << rule;
}

void FieldTable::requireText(const QString &field, const QString &message, int style)
{
    // A text of blanks only fails like an empty one.
    addCheck({field}, [this, field, message] { return values::isBlank(text(field)) ? message : QString(); }, style);
}

void FieldTable::requirePick(const QString &field, const QString &message, int style)
{
    addCheck({field}, [this, field, message] {
        const QComboBox *c = combo(field);
        // A missing combo fails just as one with nothing picked does.
        return !c || c->currentIndex() < 0 ? message : QString();
    }, style);
}

void FieldTable::checkDate(const QString &field, const QString &what, int style)
{
    addCheck({field}, [this, field, what] {
        // A date the save stores empty is not judged.
        if (emptiedWithFlag(field)) return QString();
        const QString t = text(field);
        return dates::isBlank(t) || values::dateOk(t) ? QString() : values::invalidDate(what);
    }, style);
}

void FieldTable::checkOrder(const QString &from, const QString &to, const QString &message, int style)
{
    // The to field is listed first, so when the order fails it takes the focus if it was touched.
    addCheck({to, from}, [this, from, to, message] {
        if (emptiedWithFlag(to) || emptiedWithFlag(from)) return QString();
        const QDate a = dates::parse(text(from)), b = dates::parse(text(to));
        // Only two valid dates are compared; an unparsable one passes here. Example: from
        // 03/10/2020 and to 03/01/2020 gives the message.
        return a.isValid() && b.isValid() && b < a ? message : QString();
    }, style);
}

bool FieldTable::checksPass()
{
    // Rules run in the order they were added; the first failing one stops the rest.
    for (const CheckRule &rule : std::as_const(checks_)) {
        int first = -1;
        for (int i : rule.fields)
            if (touchedAt(i)) {
                first = i;
                break;
            }
        if (first < 0) continue;   // nothing of it touched: never judged
        const QString message = rule.check();
        if (message.isEmpty()) continue;
        // The box goes through the section's module when one is attached, else straight to the
        // platform box; the focus then goes to the rule's first touched field, in its listed
        // order.
        if (section_) section_->panel().module().msg(message, rule.style);
        else platform::msgBox(message, rule.style);
        refuse(specs_.at(first).name);
        return false;
    }
    return true;
}

void FieldTable::refuse(const QString &nameOrColumn) const
{
    QWidget *w = widget(nameOrColumn);
    if (!w) return;
    w->setFocus();
    // The whole text is selected so typing replaces it at once.
    if (auto *e = qobject_cast<QLineEdit *>(w)) e->selectAll();
    else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) t->selectAll();
}

int FieldTable::firstInvalidDate() const
{
    // Only Date fields are asked; the invalid state of other kinds is not consulted here.
    for (int i = 0; i < specs_.size(); ++i)
        if (specs_.at(i).kind == FieldKind::Date && fields_.at(i)->invalid()) return i;
    return -1;
}

} // namespace kit
