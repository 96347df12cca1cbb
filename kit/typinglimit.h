#pragma once
// A limit on what the user types into a text box, never on what the box is
// given to show. A stored value longer than its column's usual size (an older
// release, another tool) is shown whole and stays whole: the limit refuses a
// key, paste, drop or input-method text only when it would make the text
// longer than the limit and longer than the text the box was last given (its
// room). Shortening and replacing within the room are always taken.
//
//   kit::limitTyping(phone, 14);       // a one-line box
//   auto *comment = new kit::TextBox;   // a box of several lines
//   comment->setTypingLimit(255);
//
// A one-line box keeps its maxLength unset (so setText never cuts); ask
// typingLimit() for the limit.
#include <QPlainTextEdit>

class QLineEdit;

namespace kit {

// Holds typing in a one-line box to `limit` characters; 0 lifts the limit.
void limitTyping(QLineEdit *box, int limit);
// The box's typing limit; 0 for none.
int typingLimit(const QWidget *box);

// A text of several lines whose typing may be limited as above.
class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    void setTypingLimit(int limit);
    int typingLimit() const { return limit_; }

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    // Paste (keys, menu, middle button) and drop arrive here.
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Whether replacing the selection by `inserted` characters stays within the room.
    bool takes(qsizetype inserted) const;
    // The room of a text the program gave (set, clear) or the user undid back to.
    void roomFromText();
    qsizetype length() const { return document()->characterCount() - 1; }
    int limit_ = 0;
    qsizetype room_ = 0;
};

} // namespace kit
