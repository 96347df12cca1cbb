/*
 * Keeps, for each box, the value a record was read with, together with the text the box showed at
 * that moment. A save gets the read value back only while the box's text, taken again by textOf,
 * still equals the kept text. show fills a line or plain text box and keeps both. keep records a
 * box the caller filled itself. value, valueOr and read answer from the kept pair. readColumns and
 * columnOr key a row's columns by lower-case name, so lookups ignore case.
 */
#include "storedvalues.h"

#include "data/recordset.h"
#include "shared.h"
#include "platform/maskededit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kit {

RowValues readColumns(const db::Recordset &rs, std::initializer_list<const char *> columns)
{
    RowValues values;
    for (const char *c : columns) {
        const QString column = QString::fromLatin1(c);
        // The field is read by the name as given, but stored under its lower-case form: "City" is
        // kept as "city". A name listed twice keeps its last read.
        values.insert(column.toLower(), rs.field(column));
    }
    return values;
}

QVariant columnOr(const RowValues &given, const char *column, const QVariant &typed)
{
    return given.value(QString::fromLatin1(column).toLower(), typed);
}

QString StoredValues::textOf(const QWidget *box)
{
    // Tried in this order, so a masked box answers through its own empty test.
    if (auto *m = qobject_cast<const platform::MaskedEdit *>(box)) return m->isEmpty() ? QString() : m->text();
    if (auto *e = qobject_cast<const QLineEdit *>(box)) return e->text();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(box)) return t->toPlainText();
    if (auto *c = qobject_cast<const QCheckBox *>(box)) return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // A pick by its entry: two entries of one text are two records.
    if (auto *c = qobject_cast<const QComboBox *>(box))
        return c->currentIndex() < 0 ? QString() : c->currentText() + QChar(0x1f) + c->currentData().toString();
    return QString();
}

void StoredValues::show(QLineEdit *box, const QVariant &stored)
{
    box->setText(db::TrimNull(stored));
    keep(box, stored);
}

void StoredValues::show(QPlainTextEdit *box, const QVariant &stored)
{
    box->setPlainText(db::TrimNull(stored));
    keep(box, stored);
}

void StoredValues::keep(QWidget *box, const QVariant &stored)
{
    // The shown text is taken now, so the box must already hold its text. Keeping a box again
    // replaces its earlier pair.
    kept_.insert(box, Kept{stored, textOf(box)});
}

bool StoredValues::untouched(const QWidget *box) const
{
    const auto it = kept_.constFind(box);
    // A box never kept counts as touched, so its edited value is used.
    return it != kept_.constEnd() && textOf(box) == it->shown;
}

QVariant StoredValues::read(const QWidget *box) const
{
    const auto it = kept_.constFind(box);
    return it == kept_.constEnd() ? QVariant() : it->stored;
}

QVariant StoredValues::valueOr(const QWidget *box, const QVariant &edited) const
{
    return untouched(box) ? kept_.value(box).stored : edited;
}

QVariant StoredValues::value(const QLineEdit *box) const { return valueOr(box, textOf(box)); }

QVariant StoredValues::value(const QPlainTextEdit *box) const { return valueOr(box, textOf(box)); }

} // namespace kit
