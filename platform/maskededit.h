#pragma once
// A masked field like the original masked edit control: '#' is a digit
// position shown as '_' while empty; other mask characters are literals.
// text() keeps the literals and prompt characters ("__/__/____" when empty).
#include <QLineEdit>

namespace platform {

class MaskedEdit : public QLineEdit {
    Q_OBJECT
    // Shadows QLineEdit's property so late-bound reads see the masked text.
    Q_PROPERTY(QString text READ text WRITE setText USER true)
public:
    explicit MaskedEdit(QWidget *parent = nullptr);
    explicit MaskedEdit(const QString &mask, QWidget *parent = nullptr);

    void setMask(const QString &mask);   // e.g. "##/##/####", "(###) ###-####", "##:##"
    QString mask() const { return mask_; }
    // Text as the system reads it: literals and '_' prompts included.
    QString text() const;
    // Accepts a full masked text or just the digits; extra characters are dropped.
    void setText(const QString &text);
    // The mask with every '#' as '_'.
    QString emptyText() const;
    bool isEmpty() const { return text() == emptyText(); }
    // Digits typed so far, without literals.
    QString clipText() const;

private:
    QString mask_;
};

} // namespace platform
