#include "platform/maskededit.h"

#include "platform/dialogs.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

namespace platform {

namespace {
const QChar kDigit = QLatin1Char('#');
const QChar kPrompt = QLatin1Char('_');

// "##/##/####" -> "00/00/0000;_": optional digits, so a half-typed field is
// still "acceptable" and editingFinished keeps firing; the panels judge dates.
QString qtInputMask(const QString &mask)
{
    static const QString special = QStringLiteral("AaNnXx90DdHhBb#><!{}[]\\");
    QString out;
    for (const QChar c : mask) {
        if (c == kDigit)
            out += QLatin1Char('0');
        else if (special.contains(c))
            out += QLatin1Char('\\') + c;
        else
            out += c;
    }
    return out + QStringLiteral(";_");
}
} // namespace

// Takes no edit of an unmasked stored text but one that empties it: filled
// into the mask its digits would be misread, some dropped.
class KeepStored : public QValidator {
public:
    KeepStored(MaskedEdit *edit, const QString &kept) : QValidator(edit), edit_(edit), kept_(kept) {}
    State validate(QString &input, int &) const override
    {
        if (input.isEmpty() || input == kept_) return Acceptable;
        edit_->keptRefused_ = true;
        return Invalid;
    }

private:
    MaskedEdit *edit_;
    QString kept_;
};

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent)
{
    // An unmasked stored text the user cleared: the mask is back, empty.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (unmasked_ && QLineEdit::text().isEmpty()) backToMask();
    });
}

MaskedEdit::MaskedEdit(const QString &mask, QWidget *parent) : MaskedEdit(parent)
{
    setMask(mask);
}

void MaskedEdit::setMask(const QString &mask)
{
    if (unmasked_) backToMask();
    const QString kept = clipText();
    hasStored_ = false;
    mask_ = mask;
    setInputMask(mask.isEmpty() ? QString() : qtInputMask(mask));
    if (!mask.isEmpty())
        fill(kept);
}

QString MaskedEdit::text() const
{
    // The shown text: literals and '_' for every empty position.
    return mask_.isEmpty() || unmasked_ ? QLineEdit::text() : displayText();
}

void MaskedEdit::setText(const QString &text)
{
    hasStored_ = false;
    if (unmasked_) backToMask();
    fill(text);
}

bool MaskedEdit::fits(const QString &text) const
{
    if (mask_.isEmpty() || text.isEmpty())
        return true;
    int digits = 0;
    for (const QChar c : mask_)
        digits += c == kDigit ? 1 : 0;
    bool allDigits = text.size() == digits;
    for (int i = 0; allDigits && i < text.size(); ++i)
        allDigits = text.at(i).isDigit();
    if (allDigits)
        return true;
    if (text.size() != mask_.size())
        return false;
    for (int i = 0; i < mask_.size(); ++i) {
        const QChar m = mask_.at(i), c = text.at(i);
        if (m == kDigit ? !(c.isDigit() || c == kPrompt || c == QLatin1Char(' ')) : c != m)
            return false;
    }
    return true;
}

void MaskedEdit::showStored(const QVariant &value)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (fits(text.trimmed())) {
        setText(text.trimmed());
    } else {
        // Shown as stored: filling it into the mask would misread it.
        setText(QString());
        showUnmasked(text);
    }
    hasStored_ = true;
    stored_ = value;
    storedShown_ = this->text();
}

bool MaskedEdit::showsStored() const { return hasStored_ && text() == storedShown_; }

QVariant MaskedEdit::storedValue() const
{
    if (showsStored()) return stored_;
    // An empty field is an empty value: the prompts are only how it looks.
    return isEmpty() ? QVariant(QString(QLatin1String(""))) : QVariant(text());
}

void MaskedEdit::showUnmasked(const QString &text)
{
    unmasked_ = true;
    setInputMask(QString());
    QLineEdit::setText(text);
    guard_ = new KeepStored(this, text);
    setValidator(guard_);
}

void MaskedEdit::backToMask()
{
    unmasked_ = false;
    if (guard_) {
        // Possibly still in the line's own handling of the edit that cleared it.
        setValidator(nullptr);
        guard_->deleteLater();
        guard_ = nullptr;
    }
    QLineEdit::setText(QString());
    setInputMask(qtInputMask(mask_));
    fill(QString());
}

bool MaskedEdit::replacesWhole() const
{
    return hasSelectedText() && selectedText() == QLineEdit::text();
}

void MaskedEdit::tellKept()
{
    if (!keptRefused_) return;
    keptRefused_ = false;
    const QString name = accessibleName().isEmpty() ? QStringLiteral("This field") : accessibleName();
    msgBox(QStringLiteral("%1 holds \"%2\" as stored, which does not fit %3, so it is kept as it is. "
                          "To replace it, select all of it and type or paste the new value, or clear it.")
               .arg(name, QLineEdit::text(), emptyText()),
           vbExclamation);
}

void MaskedEdit::keyPressEvent(QKeyEvent *event)
{
    const bool edits = !event->text().isEmpty() && event->text().at(0).isPrint();
    const bool typed = edits && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    int digits = 0;
    for (const QChar c : event->text()) digits += c.isDigit() ? 1 : 0;
    if (mask_.isEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    if (unmasked_) {
        if (!(typed && digits > 0 && replacesWhole())) {
            // Moves, selections and copies as ever; an edit of part of it is
            // refused by the guard and said.
            keptRefused_ = false;
            QLineEdit::keyPressEvent(event);
            tellKept();
            return;
        }
        // Digits typed over all of it replace it, in the mask.
        backToMask();
    }
    if (typed && digits > 0) {
        const int at = entryPoint();
        if (digits > roomFrom(at)) {
            // A full field takes no more: said, not silently dropped.
            refuse(event->text(), -1);
            event->accept();
            return;
        }
        if (!hasSelectedText() && at != cursorPosition()) setCursorPosition(at);
    }
    QLineEdit::keyPressEvent(event);
}

QSize MaskedEdit::minimumSizeHint() const
{
    QSize hint = QLineEdit::minimumSizeHint();
    if (mask_.isEmpty()) return hint;
    // The mask filled with digits, the field's margins each side and the
    // cursor, then the frame the style draws around them.
    QString sample = mask_;
    sample.replace(kDigit, QLatin1Char('0'));
    const QMargins tm = textMargins();
    const QSize text(fontMetrics().horizontalAdvance(sample) + 2 * 2 + 1 + tm.left() + tm.right(), fontMetrics().height());
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    hint.setWidth(qMax(hint.width(), style()->sizeFromContents(QStyle::CT_LineEdit, &opt, text, this).width() + 2));
    return hint;
}

QSize MaskedEdit::sizeHint() const { return QLineEdit::sizeHint().expandedTo(minimumSizeHint()); }

int MaskedEdit::digitCapacity() const { return int(mask_.count(kDigit)); }

int MaskedEdit::roomFrom(int from) const
{
    int room = 0;
    for (int i = qMax(0, from); i < mask_.size(); ++i) room += mask_.at(i) == kDigit ? 1 : 0;
    return room;
}

int MaskedEdit::entryPoint() const
{
    // A click anywhere into an empty field starts it at its first position.
    if (clipText().isEmpty()) return 0;
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void MaskedEdit::refuse(const QString &text, int room) const
{
    const QString name = accessibleName().isEmpty() ? QStringLiteral("This field") : accessibleName();
    const QString entry = text.simplified();
    const QString why = room < 0
        ? QStringLiteral("%1 takes at most %2 digits").arg(name).arg(digitCapacity())
        : QStringLiteral("%1 has room for %2 more %3 from the cursor")
              .arg(name).arg(room).arg(room == 1 ? QStringLiteral("digit") : QStringLiteral("digits"));
    msgBox(why + QStringLiteral(": \"") + entry + QStringLiteral("\" was not entered."), vbExclamation);
}

bool MaskedEdit::enter(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits += c;
    if (unmasked_) {
        // Only over all of it: put into part of it the text would be neither
        // the stored value nor one the mask holds.
        if (!replacesWhole()) {
            keptRefused_ = true;
            tellKept();
            return false;
        }
        if (digits.isEmpty()) return true;
        if (digits.size() > digitCapacity()) {
            refuse(text, -1);
            return false;
        }
        backToMask();
    }
    const int at = entryPoint();
    const int room = roomFrom(at);
    if (digits.size() > room) {
        refuse(text, digits.size() > digitCapacity() || room == digitCapacity() ? -1 : room);
        return false;
    }
    if (digits.isEmpty()) return true;   // nothing the mask takes: as the mask always did
    // The selection (or the prompts before it in an empty field) make way.
    if (hasSelectedText()) {
        const int end = selectionStart() + selectionLength();
        setSelection(at, end - at);
    } else {
        setCursorPosition(at);
    }
    // A whole masked text over the whole field keeps its positions.
    if (at == 0 && fits(text) && text.size() == mask_.size()) {
        selectAll();
        QLineEdit::insert(text);
    } else {
        QLineEdit::insert(digits);
    }
    return true;
}

void MaskedEdit::paste()
{
    if (isReadOnly()) return;
    if (mask_.isEmpty()) {
        QLineEdit::paste();
        return;
    }
    enter(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void MaskedEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QPointer<QMenu> menu = createStandardContextMenu();
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The menu's Paste goes through the same check as Ctrl+V.
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    keptRefused_ = false;
    for (QAction *a : menu->actions()) {
        if (!mask_.isEmpty() && a->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
            disconnect(a, &QAction::triggered, this, nullptr);
            connect(a, &QAction::triggered, this, [this] { paste(); });
        }
        // After the line's own handling: Cut or Delete of part of a kept text is said.
        connect(a, &QAction::triggered, this, [this] { tellKept(); });
    }
    menu->popup(event->globalPos());
}

void MaskedEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection where the window system has one.
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && !mask_.isEmpty() && clipboard->supportsSelection()) {
        if (!isReadOnly()) {
            if (!clipText().isEmpty()) setCursorPosition(cursorPositionAt(event->position().toPoint()));
            enter(clipboard->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void MaskedEdit::dropEvent(QDropEvent *event)
{
    if (mask_.isEmpty() || isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (!clipText().isEmpty()) setCursorPosition(cursorPositionAt(event->position().toPoint()));
    // Copied in, never moved: a refused drop leaves its source as it was.
    enter(event->mimeData()->text());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void MaskedEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (!mask_.isEmpty() && !isReadOnly() && !committed.isEmpty() && event->preeditString().isEmpty()
        && event->replacementLength() == 0) {
        enter(committed);
        event->accept();
        return;
    }
    keptRefused_ = false;
    QLineEdit::inputMethodEvent(event);
    tellKept();
}

void MaskedEdit::fill(const QString &text)
{
    if (mask_.isEmpty()) {
        QLineEdit::setText(text);
        return;
    }
    // A full masked text keeps its positions (blanks included); anything else
    // fills the digit positions from the left with the digits it holds.
    bool fullText = text.size() == mask_.size();
    for (int i = 0; fullText && i < mask_.size(); ++i) {
        const QChar m = mask_.at(i), c = text.at(i);
        fullText = m == kDigit ? (c.isDigit() || c == kPrompt || c == QLatin1Char(' ')) : c == m;
    }
    QString shown = mask_;
    if (fullText) {
        for (int i = 0; i < mask_.size(); ++i)
            if (mask_.at(i) == kDigit)
                shown[i] = text.at(i).isDigit() ? text.at(i) : kPrompt;
    } else {
        int next = 0;
        for (int i = 0; i < mask_.size(); ++i) {
            if (mask_.at(i) != kDigit)
                continue;
            while (next < text.size() && !text.at(next).isDigit())
                ++next;
            shown[i] = next < text.size() ? text.at(next++) : kPrompt;
        }
    }
    if (shown != displayText())
        QLineEdit::setText(shown);
}

QString MaskedEdit::emptyText() const
{
    QString s = mask_;
    s.replace(kDigit, kPrompt);
    return s;
}

QString MaskedEdit::clipText() const
{
    const QString t = text();
    if (mask_.isEmpty())
        return t;
    QString digits;
    if (unmasked_) {
        for (const QChar c : t)
            if (c.isDigit())
                digits += c;
        return digits;
    }
    for (int i = 0; i < t.size() && i < mask_.size(); ++i)
        if (mask_.at(i) == kDigit && t.at(i).isDigit())
            digits += t.at(i);
    return digits;
}

} // namespace platform
