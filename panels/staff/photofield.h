#pragma once
// The employee's photograph: bytes in memory, shown scaled from them. It
// remembers whether the user chose a new picture or removed it, so a save
// leaves the stored column alone when neither happened.
#include <QByteArray>
#include <QLabel>
#include <QSize>

namespace staff {

class PhotoField : public QLabel {
    Q_OBJECT
public:
    enum class State { Unchanged, New, Cleared };

    explicit PhotoField(QWidget *parent = nullptr);

    // Shows the stored picture, or the placeholder when none is stored.
    void showStored(const QByteArray &stored, const QByteArray &placeholder);
    // Empties the box (no record).
    void clearPicture();
    // Reads a chosen file once; false (nothing changed) when it is no picture
    // of an accepted type.
    bool choose(const QString &path);
    // Shows the placeholder; the next save empties the stored column.
    void remove(const QByteArray &placeholder);

    State state() const { return state_; }
    QByteArray newBytes() const { return state_ == State::New ? bytes_ : QByteArray(); }
    // What is on screen, as bytes.
    QByteArray shownBytes() const { return shown_; }

    // Pictures taller than the box's design height are scaled down to it,
    // keeping proportions; others keep their own size.
    static QSize displaySize(const QSize &picture);
    // Whether the bytes are a picture of a type the file dialog offers.
    static bool acceptedPicture(const QByteArray &bytes);

signals:
    void changedByUser();

private:
    void display(const QByteArray &bytes);
    State state_ = State::Unchanged;
    QByteArray bytes_;   // the chosen picture
    QByteArray shown_;
};

} // namespace staff
