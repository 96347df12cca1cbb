#include "platform/maskededit.h"

#include <QKeyEvent>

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

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent)
{
    // A paste or drop into an unmasked stored text also brings the mask back.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (unmasked_) remask();
    });
}

MaskedEdit::MaskedEdit(const QString &mask, QWidget *parent) : MaskedEdit(parent)
{
    setMask(mask);
}

void MaskedEdit::setMask(const QString &mask)
{
    const QString kept = clipText();
    unmasked_ = false;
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
    if (unmasked_) {
        unmasked_ = false;
        setInputMask(qtInputMask(mask_));
    }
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
        unmasked_ = true;
        setInputMask(QString());
        QLineEdit::setText(text);
    }
    hasStored_ = true;
    stored_ = value;
    storedShown_ = this->text();
}

bool MaskedEdit::showsStored() const { return hasStored_ && text() == storedShown_; }

QVariant MaskedEdit::storedValue() const { return showsStored() ? stored_ : QVariant(text()); }

void MaskedEdit::remask()
{
    const QString was = QLineEdit::text();
    unmasked_ = false;
    setInputMask(qtInputMask(mask_));
    fill(was);
    // The cursor after the last digit brought over.
    const QString now = displayText();
    int end = 0;
    for (int i = 0; i < now.size(); ++i)
        if (now.at(i).isDigit())
            end = i + 1;
    setCursorPosition(end);
}

void MaskedEdit::keyPressEvent(QKeyEvent *event)
{
    // The user's first edit of an unmasked stored text puts it into the mask.
    const bool edits = !event->text().isEmpty() && event->text().at(0).isPrint();
    if (unmasked_ && !isReadOnly() && (edits || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete
                      || event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)))
        remask();
    QLineEdit::keyPressEvent(event);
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
