#pragma once
// A picture kept as bytes in memory (the logo, an employee's photograph):
// shown scaled down from those bytes to the frame's height, loaded once from
// a file chosen through the dialog seam, written as a bound blob. Its state
// says what a save does with the column: nothing (Unchanged), store the new
// bytes (New) or store NULL (Cleared).
#include <QByteArray>
#include <QList>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QVariant>

namespace kit { class SharedModule; }
namespace platform { struct FileDialogRequest; }

namespace kit {

class PictureField : public QLabel {
    Q_OBJECT
public:
    enum class State { Unchanged, New, Cleared };

    // maxHeight: pictures higher than this (pixels) are shown scaled down to
    // it, keeping their proportions.
    explicit PictureField(int maxHeight, QWidget *parent = nullptr);

    // The size a picture is shown at.
    static QSize displaySize(const QSize &picture, int maxHeight);

    // The stored picture (null or empty for none): state Unchanged.
    void setStored(const QVariant &bytes);
    // Asks for a file through the seam and loads it: true when a picture was
    // taken (state New). A cancelled dialog changes nothing; a file that does
    // not decode whole, or is too large, is refused by the picture rule with
    // its message and changes nothing.
    bool choose(kit::SharedModule &module, const platform::FileDialogRequest &request);
    // Takes bytes that are known to be a picture (state New); false when not,
    // or when their format is not among the accepted ones.
    bool setPicture(const QByteArray &bytes);
    // Limits the formats a chosen file may have (lower-case Qt format names,
    // e.g. "bmp"); empty (the default) takes any picture Qt can read.
    void setAcceptedFormats(const QList<QByteArray> &formats) { accepted_ = formats; }
    // Removes the picture: state Cleared when there was one.
    void removePicture();
    // A picture shown while there is none (e.g. "no photograph"); it is
    // never part of bytes() and never written.
    void setPlaceholder(const QByteArray &bytes);
    // What is on screen: the picture, else the placeholder.
    QByteArray shownBytes() const { return bytes_.isEmpty() ? placeholder_ : bytes_; }

    QByteArray bytes() const { return bytes_; }
    State state() const { return state_; }
    // Whether a save must write the column, and what.
    bool needsWrite() const { return state_ != State::Unchanged; }
    QVariant writeValue() const { return state_ == State::New ? QVariant(bytes_) : QVariant(); }
    int maxHeight() const { return maxHeight_; }

signals:
    // The user took or removed a picture.
    void pictureChanged();

private:
    void showBytes();
    void take(const QByteArray &bytes);
    // The picture as shown: decoded, and scaled down when too high.
    QPixmap scaled(const QByteArray &bytes) const;
    QPixmap placeholderPixmap(const QByteArray &bytes) const;
    int maxHeight_;
    QByteArray bytes_;
    QByteArray placeholder_;
    QPixmap placeholderPixmap_;
    QList<QByteArray> accepted_;
    State state_ = State::Unchanged;
};

} // namespace kit
