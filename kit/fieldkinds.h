#pragma once
// One small class per kind of field (fieldtable.h's FieldKind): each makes its
// widget (or takes the panel's) and owns how a stored value is shown in it and
// what its text stores. What holds for every kind is written once, in the
// field table: an untouched field writes back what was read, to the byte, and
// is never checked again; here each kind shows the whole stored value (a limit
// holds only typing, typinglimit.h).
#include "fieldtable.h"

#include <QString>
#include <QVariant>
#include <memory>

class QWidget;

namespace kit {

class Field {
public:
    virtual ~Field() = default;
    // The kind's field for the spec: the spec's own box, else one made (a child of owner).
    static std::unique_ptr<Field> make(const FieldSpec &spec, QWidget *owner);

    QWidget *widget() const { return widget_; }
    // Shows the stored value, whole.
    virtual void show(const QVariant &stored) = 0;
    // The text a box shows (a check box as 1 or 0, a pick its entry's text).
    virtual QString text() const;
    virtual void setText(const QString &text) = 0;
    // Empty, for a new record.
    virtual void clear() { setText(QString()); }
    // What the box as the user left it stores.
    virtual QVariant typed() const;
    // A stored value the box keeps as it is while it shows it unchanged
    // (a masked text that does not fit its mask); invalid for none.
    virtual QVariant keptAsStored() const { return QVariant(); }
    // Holds something its kind cannot store (a date that is no date).
    virtual bool invalid() const { return false; }

protected:
    Field(const FieldSpec &spec, QWidget *widget) : spec_(spec), widget_(widget) {}
    const FieldSpec spec_;
    QWidget *widget_;
};

} // namespace kit
