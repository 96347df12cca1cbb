#include "picturefield.h"

#include "shared.h"
#include "valuerules.h"
#include "platform/boundedread.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>

namespace kit {

namespace {
// The last placeholder decoded, kept by the application (a pixmap must not
// outlive it): every panel opened shows the same "no picture" bytes.
class KeptPlaceholder : public QObject {
public:
    using QObject::QObject;
    QByteArray bytes;
    int height = -1;
    QPixmap pixmap;
};
} // namespace

PictureField::PictureField(int maxHeight, QWidget *parent) : QLabel(parent), maxHeight_(maxHeight)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMinimumHeight(maxHeight_);
}

QSize PictureField::displaySize(const QSize &picture, int maxHeight)
{
    if (picture.height() <= maxHeight) return picture;
    return QSize(qRound(double(picture.width()) * maxHeight / picture.height()), maxHeight);
}

QPixmap PictureField::scaled(const QByteArray &bytes) const
{
    QPixmap pic;
    if (bytes.isEmpty() || !pic.loadFromData(bytes)) return {};
    const QSize size = displaySize(pic.size(), maxHeight_);
    return size == pic.size() ? pic : pic.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PictureField::showBytes()
{
    clear();
    // The placeholder is decoded once, not for every record without a picture.
    const QPixmap pic = bytes_.isEmpty() ? placeholderPixmap_ : scaled(bytes_);
    if (!pic.isNull()) setPixmap(pic);
}

void PictureField::setStored(const QVariant &bytes)
{
    bytes_ = bytes.isNull() ? QByteArray() : bytes.toByteArray();
    state_ = State::Unchanged;
    showBytes();
}

bool PictureField::setPicture(const QByteArray &bytes)
{
    if (values::checkPicture(bytes, accepted_) != values::Picture::Ok) return false;
    take(bytes);
    return true;
}

void PictureField::take(const QByteArray &bytes)
{
    bytes_ = bytes;
    state_ = State::New;
    showBytes();
    emit pictureChanged();
}

bool PictureField::choose(kit::SharedModule &module, const platform::FileDialogRequest &request)
{
    const QString path = platform::seam().openFile(request);
    if (path.isEmpty()) return false;   // cancelled: the picture stays as it was
    // Never more than the largest picture taken: a device or a file that
    // never ends is refused, and the picture stays as it was.
    const platform::BoundedRead file = platform::readBounded(path, values::kMaxPictureBytes);
    if (!file.ok()) {
        module.msg(file.status == platform::BoundedRead::Status::TooLarge ? values::pictureMessage(values::Picture::TooLarge)
                                                                         : file.message,
                   platform::vbInformation);
        return false;
    }
    // The whole file is decoded first: a refused one leaves the picture as it was.
    const values::Picture verdict = values::checkPicture(file.bytes, accepted_);
    if (verdict == values::Picture::Ok) {
        take(file.bytes);
        return true;
    }
    module.msg(values::pictureMessage(verdict), platform::vbInformation);
    return false;
}

QPixmap PictureField::placeholderPixmap(const QByteArray &bytes) const
{
    // Decoded once a run: again only when the stored bytes or the frame change.
    static QPointer<KeptPlaceholder> kept;
    if (!kept && QCoreApplication::instance()) kept = new KeptPlaceholder(QCoreApplication::instance());
    if (!kept) return scaled(bytes);
    if (kept->height != maxHeight_ || kept->bytes != bytes) {
        kept->pixmap = scaled(bytes);
        kept->bytes = bytes;
        kept->height = maxHeight_;
    }
    return kept->pixmap;
}

void PictureField::setPlaceholder(const QByteArray &bytes)
{
    placeholder_ = bytes;
    placeholderPixmap_ = placeholderPixmap(bytes);
    if (bytes_.isEmpty()) showBytes();
}

void PictureField::removePicture()
{
    if (bytes_.isEmpty() && state_ != State::New) return;
    bytes_.clear();
    state_ = State::Cleared;
    showBytes();
    emit pictureChanged();
}

} // namespace kit
