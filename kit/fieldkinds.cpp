#include "fieldkinds.h"

#include "data/dates.h"
#include "data/storedreadings.h"
#include "formkit.h"
#include "shared.h"
#include "storedvalues.h"
#include "typinglimit.h"
#include "platform/maskededit.h"

#include "keyedlist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace kit {

namespace {

// A stored text as shown: a key and a text kept with its blanks as stored,
// any other trimmed; null as empty.
QString shownText(const FieldSpec &f, const QVariant &v)
{
    return f.untrimmed || f.lock == Lock::Key ? (v.isNull() ? QString() : v.toString()) : db::TrimNull(v);
}

// One line of text (a name, a code, a password): typing held to the limit.
class LineField : public Field {
public:
    LineField(const FieldSpec &f, QLineEdit *box) : Field(f, box), box_(box)
    {
        // A masked box is held by its mask.
        if (f.maxLength > 0 && f.mask.isEmpty() && !qobject_cast<platform::MaskedEdit *>(box)) limitTyping(box, f.maxLength);
    }
    void show(const QVariant &stored) override { box_->setText(shownText(spec_, stored)); }
    void setText(const QString &text) override { box_->setText(text); }

protected:
    QLineEdit *box_;
};

// Several lines: Tab leaves it as it leaves every other field (no tab stored).
class LinesField : public Field {
public:
    LinesField(const FieldSpec &f, QPlainTextEdit *box) : Field(f, box), box_(box)
    {
        if (auto *t = qobject_cast<TextBox *>(box); t && f.maxLength > 0) t->setTypingLimit(f.maxLength);
        box->setTabChangesFocus(true);
    }
    void show(const QVariant &stored) override { box_->setPlainText(shownText(spec_, stored)); }
    void setText(const QString &text) override { box_->setPlainText(text); }

private:
    QPlainTextEdit *box_;
};

class FlagField : public Field {
public:
    FlagField(const FieldSpec &f, QCheckBox *box) : Field(f, box), box_(box) {}
    void show(const QVariant &stored) override { box_->setChecked(db::flagSet(stored)); }
    void setText(const QString &text) override { box_->setChecked(text.toInt() != 0); }
    void clear() override { box_->setChecked(false); }
    QVariant typed() const override { return box_->isChecked() ? 1 : 0; }

private:
    QCheckBox *box_;
};

// A masked text: a stored value that does not fit the mask is shown and kept
// as stored while the box shows it unchanged.
class MaskedField : public Field {
public:
    MaskedField(const FieldSpec &f, platform::MaskedEdit *box) : Field(f, box), box_(box) {}
    void show(const QVariant &stored) override { box_->showStored(stored); }
    void setText(const QString &text) override { box_->setText(text); }
    QVariant keptAsStored() const override { return box_->showsStored() ? box_->storedValue() : QVariant(); }

private:
    platform::MaskedEdit *box_;
};

// A date: stored ISO, shown MM/dd/yyyy. A stored text no reading places is
// shown as stored and kept, never checked, until the user replaces it.
class DateField : public LineField {
public:
    using LineField::LineField;
    void show(const QVariant &stored) override
    {
        kept_ = QVariant();
        const QString shown = dates::shownAsStored(stored);
        if (shown.isEmpty() || dates::fromStored(stored).isValid()) return box_->setText(shown);
        if (auto *masked = qobject_cast<platform::MaskedEdit *>(box_)) masked->showStored(stored);
        else box_->setText(shown);
        kept_ = stored;
        keptShown_ = text();
    }
    QVariant keptAsStored() const override { return kept_.isValid() && text() == keptShown_ ? kept_ : QVariant(); }
    QVariant typed() const override { return dates::toStored(text()); }
    bool invalid() const override
    {
        const QString t = text();
        return !dates::isBlank(t) && !dates::IsDate(t) && !keptAsStored().isValid();
    }

private:
    QVariant kept_;
    QString keptShown_;
};

// An amount: stored as a number ("$" and "," dropped), null when empty; a
// text that is no number is stored as typed.
class MoneyField : public LineField {
public:
    using LineField::LineField;
    QVariant typed() const override
    {
        const QString t = text();
        QString n = t.trimmed();
        n.remove(QLatin1Char('$')).remove(QLatin1Char(','));
        if (n.isEmpty()) return QVariant();
        bool ok = false;
        const double d = n.toDouble(&ok);
        return ok ? QVariant(d) : QVariant(t);
    }
};

// A pick list: the panel fills its entries (keyed::fill). A stored key that
// is none of them (a retired row, a key naming no row) is added as an entry
// of its own while its record is shown, keeping the key as read, so the pick
// shows what is stored and a save writes nothing until another is picked.
class PickField : public Field {
public:
    PickField(const FieldSpec &f, QComboBox *box) : Field(f, box), box_(box)
    {
        for (const ChoiceEntry &e : f.fixedEntries) keyed::add(box, e.text, e.stored);
    }
    void show(const QVariant &stored) override
    {
        dropHeld();
        int i = entryOf(stored);
        if (i < 0 && isNothing(stored) && spec_.nothingKey) {
            const QVariant none = spec_.nothingKey();
            if (none.isValid()) i = keyed::indexOf(box_, none);
        } else if (i < 0 && !isNothing(stored)) {
            QString text = spec_.describeKey ? spec_.describeKey(stored) : QString();
            if (text.isEmpty()) text = stored.toString();
            box_->addItem(text, stored);
            i = box_->count() - 1;
            box_->setItemData(i, true, kHeldRole);
        }
        box_->setCurrentIndex(i);
    }
    void setText(const QString &text) override { box_->setCurrentIndex(box_->findText(text)); }
    void clear() override
    {
        dropHeld();
        box_->setCurrentIndex(-1);
    }
    QString text() const override { return box_->currentText(); }
    QVariant typed() const override
    {
        const QVariant key = box_->currentIndex() < 0 ? QVariant() : box_->currentData();
        return key.isValid() ? key : QVariant();
    }

protected:
    virtual int entryOf(const QVariant &stored) const { return keyed::indexOfStored(box_, stored); }
    QComboBox *box_;

private:
    // Null, or a text of blanks only: no entry at all.
    static bool isNothing(const QVariant &v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }
    void dropHeld()
    {
        for (int i = box_->count() - 1; i >= 0; --i)
            if (box_->itemData(i, kHeldRole).toBool()) box_->removeItem(i);
    }
    static constexpr int kHeldRole = Qt::UserRole + 7;
};

// A choice among the spec's fixed entries (Yes/No): a stored flag shows Yes
// however it is stored; a value none of them stands for is held as a pick holds it.
class ChoiceField : public PickField {
public:
    using PickField::PickField;

protected:
    int entryOf(const QVariant &stored) const override
    {
        if (!spec_.flagChoice) return PickField::entryOf(stored);
        return keyed::indexOf(box_, db::flagSet(stored) ? 1 : 0);
    }
};

QWidget *madeBox(const FieldSpec &f, QWidget *owner)
{
    switch (f.kind) {
    case FieldKind::Pick:
    case FieldKind::Choice: return new QComboBox(owner);
    case FieldKind::Multiline: return new TextBox(owner);
    case FieldKind::Check: return new QCheckBox(f.caption, owner);
    case FieldKind::Masked: return new platform::MaskedEdit(f.mask, owner);
    case FieldKind::Date:
        return f.mask.isEmpty() ? new QLineEdit(owner) : static_cast<QLineEdit *>(new platform::MaskedEdit(f.mask, owner));
    case FieldKind::Password: {
        auto *e = new QLineEdit(owner);
        e->setEchoMode(QLineEdit::Password);
        return e;
    }
    case FieldKind::Line:
    case FieldKind::Money: break;
    }
    return new QLineEdit(owner);
}

} // namespace

QString Field::text() const { return StoredValues::textOf(widget_); }

QVariant Field::typed() const
{
    const QString t = text();
    if (t.isEmpty() && spec_.emptyIsNull) return QVariant();
    return t;
}

std::unique_ptr<Field> Field::make(const FieldSpec &f, QWidget *owner)
{
    QWidget *w = f.made;
    if (!w) {
        w = madeBox(f, owner);
        w->setObjectName(f.name);
    }
    // The kinds that take a text box; a panel's own box of another type is shown as text.
    auto *line = qobject_cast<QLineEdit *>(w);
    switch (f.kind) {
    case FieldKind::Check:
        if (auto *c = qobject_cast<QCheckBox *>(w)) return std::unique_ptr<Field>(new FlagField(f, c));
        break;
    case FieldKind::Multiline:
        if (auto *t = qobject_cast<QPlainTextEdit *>(w)) return std::unique_ptr<Field>(new LinesField(f, t));
        break;
    case FieldKind::Masked:
        if (auto *m = qobject_cast<platform::MaskedEdit *>(w)) return std::unique_ptr<Field>(new MaskedField(f, m));
        break;
    case FieldKind::Date:
        if (line) return std::unique_ptr<Field>(new DateField(f, line));
        break;
    case FieldKind::Money:
        if (line) return std::unique_ptr<Field>(new MoneyField(f, line));
        break;
    case FieldKind::Pick:
        if (auto *c = qobject_cast<QComboBox *>(w)) return std::unique_ptr<Field>(new PickField(f, c));
        break;
    case FieldKind::Choice:
        if (auto *c = qobject_cast<QComboBox *>(w)) return std::unique_ptr<Field>(new ChoiceField(f, c));
        break;
    case FieldKind::Line:
    case FieldKind::Password: break;
    }
    if (auto *c = qobject_cast<QComboBox *>(w)) return std::unique_ptr<Field>(new PickField(f, c));
    if (auto *t = qobject_cast<QPlainTextEdit *>(w)) return std::unique_ptr<Field>(new LinesField(f, t));
    if (auto *c = qobject_cast<QCheckBox *>(w)) return std::unique_ptr<Field>(new FlagField(f, c));
    Q_ASSERT(line);
    return std::unique_ptr<Field>(new LineField(f, line));
}

} // namespace kit
