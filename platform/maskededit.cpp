#include "platform/maskededit.h"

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

MaskedEdit::MaskedEdit(QWidget *parent) : QLineEdit(parent) {}

MaskedEdit::MaskedEdit(const QString &mask, QWidget *parent) : QLineEdit(parent)
{
    setMask(mask);
}

void MaskedEdit::setMask(const QString &mask)
{
    const QString kept = clipText();
    mask_ = mask;
    setInputMask(mask.isEmpty() ? QString() : qtInputMask(mask));
    if (!mask.isEmpty())
        setText(kept);
}

QString MaskedEdit::text() const
{
    // The shown text: literals and '_' for every empty position.
    return mask_.isEmpty() ? QLineEdit::text() : displayText();
}

void MaskedEdit::setText(const QString &text)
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
    for (int i = 0; i < t.size() && i < mask_.size(); ++i)
        if (mask_.at(i) == kDigit && t.at(i).isDigit())
            digits += t.at(i);
    return digits;
}

} // namespace platform
