#include "fieldtable.h"
#include "formkit.h"

#include "data/dates.h"
#include "data/recordset.h"
#include "data/storedreadings.h"
#include "shared.h"
#include "platform/maskededit.h"
#include "typinglimit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace panels {

FieldTable::FieldTable(QVector<FieldSpec> specs, QWidget *owner) : QObject(owner), specs_(std::move(specs))
{
    for (const FieldSpec &f : specs_) {
        QWidget *w = f.made;
        QLabel *l = nullptr;
        if (w) {
            if (w->objectName().isEmpty()) w->setObjectName(f.name);
            if (!f.caption.isEmpty() && f.kind != FieldKind::Check) {
                l = new QLabel(f.caption, owner);
                l->setBuddy(w);
            }
            if (!f.accessibleName.isEmpty()) w->setAccessibleName(f.accessibleName);
            if (f.maxLength > 0 && f.mask.isEmpty()) {
                if (auto *e = qobject_cast<QLineEdit *>(w)) limitTyping(e, f.maxLength);
                else if (auto *t = qobject_cast<TextBox *>(w)) t->setTypingLimit(f.maxLength);
            }
            widgets_ << w;
            labels_ << l;
            continue;
        }
        switch (f.kind) {
        case FieldKind::Multiline: {
            auto *t = new TextBox(owner);
            t->setTypingLimit(f.maxLength);
            w = t;
            break;
        }
        case FieldKind::Check: w = new QCheckBox(f.caption, owner); break;
        case FieldKind::Masked: w = new platform::MaskedEdit(f.mask, owner); break;
        case FieldKind::Date:
            w = f.mask.isEmpty() ? new QLineEdit(owner) : new platform::MaskedEdit(f.mask, owner);
            break;
        case FieldKind::Password: {
            auto *e = new QLineEdit(owner);
            e->setEchoMode(QLineEdit::Password);
            w = e;
            break;
        }
        case FieldKind::Line:
        case FieldKind::Money: w = new QLineEdit(owner); break;
        }
        w->setObjectName(f.name);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (f.maxLength > 0 && f.mask.isEmpty()) limitTyping(e, f.maxLength);
            if (f.maxLength > 0 || !f.mask.isEmpty()) layout::fitLength(e, f.roomForLong ? layout::kLongValue : 0);
        }
        if (f.kind != FieldKind::Check && !f.caption.isEmpty()) {
            l = new QLabel(f.caption, owner);
            l->setBuddy(w);
        }
        if (!f.accessibleName.isEmpty()) w->setAccessibleName(f.accessibleName);
        widgets_ << w;
        labels_ << l;
    }
    // Tab leaves a text of several lines as it leaves every other field; it
    // stores no tab character.
    for (QWidget *w : std::as_const(widgets_))
        if (auto *t = qobject_cast<QPlainTextEdit *>(w)) t->setTabChangesFocus(true);
}

int FieldTable::indexOf(const QString &key) const
{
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

QLabel *FieldTable::label(const QString &key) const
{
    const int i = indexOf(key);
    return i < 0 ? nullptr : labels_.at(i);
}

void FieldTable::addRow(QFormLayout *form, const QString &key) const
{
    const int i = indexOf(key);
    if (i < 0) return;
    // Without a label (check box, further address line) the field keeps to the field column.
    form->addRow(labels_.at(i), widgets_.at(i));
}

void FieldTable::addRows(QFormLayout *form) const
{
    for (const FieldSpec &f : specs_) addRow(form, f.name);
}

void FieldTable::attach(EditSection &section) const
{
    for (int i = 0; i < specs_.size(); ++i) section.addField(widgets_.at(i), specs_.at(i).lock);
}

QString FieldTable::textAt(int i) const { return StoredValues::textOf(widgets_.at(i)); }

void FieldTable::setTextAt(int i, const QString &text)
{
    QWidget *w = widgets_.at(i);
    if (auto *m = qobject_cast<platform::MaskedEdit *>(w)) m->setText(text);
    else if (auto *e = qobject_cast<QLineEdit *>(w)) e->setText(text);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) t->setPlainText(text);
    else if (auto *c = qobject_cast<QCheckBox *>(w)) c->setChecked(text.toInt() != 0);
}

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
    read_.forget();
    for (int i = 0; i < widgets_.size(); ++i) {
        if (auto *m = qobject_cast<platform::MaskedEdit *>(widgets_.at(i))) m->setText(QString());
        else setTextAt(i, specs_.at(i).kind == FieldKind::Check ? QStringLiteral("0") : QString());
    }
}

void FieldTable::show(const db::Recordset &rs)
{
    for (int i = 0; i < specs_.size(); ++i) {
        const FieldSpec &f = specs_.at(i);
        if (!f.column.isEmpty() && rs.fieldIndex(f.column) >= 0) showValue(i, rs.field(f.column));
    }
}

void FieldTable::show(const ColumnValues &row)
{
    for (int i = 0; i < specs_.size(); ++i) {
        const FieldSpec &f = specs_.at(i);
        const auto it = row.constFind(f.column.toLower());
        if (!f.column.isEmpty() && it != row.constEnd()) showValue(i, it.value());
    }
}

void FieldTable::showValue(int i, const QVariant &v)
{
    const FieldSpec &f = specs_.at(i);
    switch (f.kind) {
    case FieldKind::Date: setTextAt(i, dates::toDisplay(v)); break;
    case FieldKind::Check: setTextAt(i, db::flagSet(v) ? QStringLiteral("1") : QStringLiteral("0")); break;
    case FieldKind::Masked:
        // Written back to the byte unless the user edits it.
        if (auto *m = qobject_cast<platform::MaskedEdit *>(widgets_.at(i))) m->showStored(v);
        break;
    // A key shows as stored, blanks and all: it is what finds the record.
    default:
        setTextAt(i, f.untrimmed || f.lock == Lock::Key ? (v.isNull() ? QString() : v.toString()) : db::TrimNull(v));
        break;
    }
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
    if (auto *m = qobject_cast<platform::MaskedEdit *>(widgets_.at(i)); m && f.kind == FieldKind::Masked && m->showsStored())
        return m->storedValue();
    const QString t = textAt(i);
    // Not touched since it was read: what was read, blanks, case and null kept.
    if (read_.untouched(widgets_.at(i))) return read_.valueOr(widgets_.at(i), QVariant());
    if (f.convert) return f.convert(t);
    switch (f.kind) {
    case FieldKind::Check: return t.toInt();
    case FieldKind::Date: return dates::toStored(t);
    case FieldKind::Money: {
        QString n = t.trimmed();
        n.remove(QLatin1Char('$')).remove(QLatin1Char(','));
        if (n.isEmpty()) return QVariant();
        bool ok = false;
        const double d = n.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(t);
    }
    default:
        if (t.isEmpty() && f.emptyIsNull) return QVariant();
        return t;
    }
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
        if (read_.untouched(w)) continue;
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

int FieldTable::firstInvalidDate() const
{
    for (int i = 0; i < specs_.size(); ++i) {
        if (specs_.at(i).kind != FieldKind::Date) continue;
        const QString t = textAt(i);
        if (!dates::isBlank(t) && !dates::IsDate(t)) return i;
    }
    return -1;
}

} // namespace panels
