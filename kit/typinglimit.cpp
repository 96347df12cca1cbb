#include "typinglimit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QValidator>

namespace kit {

namespace {

// A one-line box's limit. Qt's own maxLength cuts whatever setText gives the
// box, so the limit is a validator: Qt asks it about every change and puts
// back a typed one it refuses, while a text the program sets is always taken.
class LineLimit : public QValidator {
public:
    LineLimit(QLineEdit *box, int limit) : QValidator(box), box_(box), limit_(limit), room_(limit)
    {
        // A text the program sets (setText, clear) gives the room anew; so
        // does one the user typed back to (undo to the start).
        connect(box, &QLineEdit::textEdited, this, [this] { edited_ = true; });
        connect(box, &QLineEdit::textChanged, this, [this](const QString &t) {
            if (!edited_) room_ = qMax<qsizetype>(limit_, t.size());
            edited_ = false;
        });
    }

    int limit() const { return limit_; }

    State validate(QString &input, int &) const override
    {
        // Not modified: the program's text, or the user back at it.
        if (!box_->isModified()) {
            room_ = qMax<qsizetype>(limit_, input.size());
            return Acceptable;
        }
        return input.size() <= room_ ? Acceptable : Invalid;
    }

private:
    QLineEdit *box_;
    int limit_;
    mutable qsizetype room_;
    bool edited_ = false;
};

LineLimit *lineLimitOf(const QLineEdit *box)
{
    return box ? dynamic_cast<LineLimit *>(const_cast<QValidator *>(box->validator())) : nullptr;
}

} // namespace

void limitTyping(QLineEdit *box, int limit)
{
    if (LineLimit *old = lineLimitOf(box)) {
        box->setValidator(nullptr);
        delete old;
    }
    if (limit > 0) box->setValidator(new LineLimit(box, limit));
}

int typingLimit(const QWidget *box)
{
    if (const LineLimit *l = lineLimitOf(qobject_cast<const QLineEdit *>(box))) return l->limit();
    if (auto *t = qobject_cast<const TextBox *>(box)) return t->typingLimit();
    return 0;
}

TextBox::TextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    // Worked out as the text arrives, never when a key does: a deletion asks
    // nothing, so a room found at the first insertion could be one already
    // shortened, or the last record's. The document's own signal: a panel
    // that blocks the box's signals while it shows a record still gives it.
    connect(document(), &QTextDocument::contentsChanged, this, &TextBox::roomFromText);
}

void TextBox::setTypingLimit(int limit)
{
    limit_ = limit;
    room_ = qMax<qsizetype>(limit_, length());
}

void TextBox::roomFromText()
{
    // Nothing to undo: the program's text (setPlainText and clear empty the
    // history), or the user back at it.
    if (!document()->isUndoAvailable()) room_ = qMax<qsizetype>(limit_, length());
}

bool TextBox::takes(qsizetype inserted) const
{
    if (limit_ <= 0) return true;
    const qsizetype now = length();
    const QTextCursor c = textCursor();
    const qsizetype after = now - (c.selectionEnd() - c.selectionStart()) + inserted;
    return after <= room_ || after <= now;
}

void TextBox::keyPressEvent(QKeyEvent *e)
{
    qsizetype inserted = 0;
    const QString text = e->text();
    // A command key (Ctrl+A, Ctrl+V ...) inserts nothing of its own; AltGr may type.
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool command = (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
    if (command) inserted = 0;
    else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) inserted = 1;
    else if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && tabChangesFocus()) inserted = 0;
    else if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t'))) inserted = text.size();
    if (inserted > 0 && !isReadOnly() && !takes(inserted)) {
        e->accept();   // refused: the text stays as it is
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextBox::inputMethodEvent(QInputMethodEvent *e)
{
    if (!e->commitString().isEmpty() && !takes(e->commitString().size() - e->replacementLength())) {
        // The composition goes on; only its refused result is dropped.
        QInputMethodEvent kept(e->preeditString(), e->attributes());
        QPlainTextEdit::inputMethodEvent(&kept);
        return;
    }
    QPlainTextEdit::inputMethodEvent(e);
}

void TextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText() && !takes(source->text().size())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace kit
