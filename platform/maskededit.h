#pragma once
// A masked field like the original masked edit control: '#' is a digit
// position shown as '_' while empty; other mask characters are literals.
// text() keeps the literals and prompt characters ("__/__/____" when empty).
// Digits typed, pasted or dropped that the mask has no room for are refused
// whole, with a message: the field keeps what it had.
// A stored value that does not fit the mask is shown as stored and kept so:
// an edit of part of it is refused with a message (never re-masked, which
// would drop digits); typing or pasting over all of it, or clearing it,
// replaces it and brings the mask back.
#include <QLineEdit>
#include <QVariant>

class QValidator;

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

    // Shows a stored value: one that fits the mask (empty, the full masked
    // text, or exactly the mask's digits) in the mask, any other just as it
    // is stored, unmasked and unchanged until the user replaces or clears it.
    void showStored(const QVariant &value);
    // What to store: the value given to showStored, unchanged to the byte,
    // while the display still reads as it showed it; else the text shown,
    // and an empty text (never the bare mask) when no digit is filled in.
    QVariant storedValue() const;
    // Whether the display still reads as showStored made it.
    bool showsStored() const;
    // Whether the field shows a stored text that does not fit the mask.
    bool showsUnmasked() const { return unmasked_; }
    // Whether a text would be shown in the mask by showStored.
    bool fits(const QString &text) const;
    // How many digits the mask holds.
    int digitCapacity() const;

    // Never narrower than a whole filled-in mask at the field's font, however
    // a layout squeezes it (a date box beside a long list of names).
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // The clipboard's text, as Ctrl+V and the context menu paste it: refused
    // whole when its digits do not fit from the cursor on.
    void paste();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    // Fills the mask from a text (a full masked text keeps its positions).
    void fill(const QString &text);
    // Where typed or pasted digits go: the selection's start or the cursor,
    // or the first position while the field holds no digit at all.
    int entryPoint() const;
    // Digit positions from `from` to the end of the mask.
    int roomFrom(int from) const;
    // Puts pasted or dropped text in at the entry point, digits only (or a
    // whole masked text in place); false, telling the user, when it does not fit.
    bool enter(const QString &text);
    // Tells the user why `text` was not entered.
    void refuse(const QString &text, int room) const;
    // Shows `text` without the mask, guarded so that no edit but a clearing
    // one changes it; back to the empty mask when it is cleared.
    void showUnmasked(const QString &text);
    void backToMask();
    // Whether an edit now would go over the whole unmasked text.
    bool replacesWhole() const;
    // Says that an unfitting stored value is kept, when an edit of part of
    // it was just refused.
    void tellKept();

    QString mask_;
    bool unmasked_ = false;     // an unfitting stored text is shown as it is
    bool hasStored_ = false;    // showStored's value is still the one to store
    QVariant stored_;
    QString storedShown_;       // the display showStored made
    QValidator *guard_ = nullptr;   // keeps an unmasked stored text as it is
    bool keptRefused_ = false;  // the guard refused an edit of the unmasked text
    friend class KeepStored;
};

} // namespace platform
