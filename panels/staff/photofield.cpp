/*
 * Holds a photograph as raw bytes and shows it in a label, scaled down when it is taller than the
 * box. showStored and clearPicture reset the state to Unchanged. choose sets New with the file's
 * bytes, and remove sets Cleared; both of these emit changedByUser. newBytes gives back the chosen
 * bytes only in the New state. shownBytes is whatever display was last given, placeholder
 * included.
 */
#include "photofield.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>

namespace staff {

namespace {
constexpr int kMaxHeightTwips = 3135;
constexpr int kTwipsPerPixel = 15;
} // namespace

PhotoField::PhotoField(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("Photo"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAccessibleName(QStringLiteral("Photograph"));
    // Twips to pixels: 2655 / 15 gives 177 wide, and 3135 / 15 gives 209 tall.
    setMinimumSize(2655 / kTwipsPerPixel, kMaxHeightTwips / kTwipsPerPixel);
}

QSize PhotoField::displaySize(const QSize &picture)
{
    const int maxHeight = kMaxHeightTwips / kTwipsPerPixel;
    if (picture.height() <= maxHeight) return picture;
    // Example: a 400x836 picture becomes 100x209, since 400 * 209 / 836 = 100.
    return QSize(qRound(double(picture.width()) * maxHeight / picture.height()), maxHeight);
}

bool PhotoField::acceptedPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    static const QList<QByteArray> offered = {"bmp", "jpeg", "jpg", "ico", "gif"};
    // The format comes from the bytes themselves, not a file name, so a renamed file of another
    // type is refused.
    if (!offered.contains(reader.format().toLower())) return false;
    return !reader.read().isNull();
}

void PhotoField::display(const QByteArray &bytes)
{
    shown_ = bytes;
    QPixmap pic;
    // Empty or undecodable bytes clear the label, yet shown_ still keeps them.
    if (bytes.isEmpty() || !pic.loadFromData(bytes)) {
        QLabel::clear();
        return;
    }
    const QSize size = displaySize(pic.size());
    setPixmap(size == pic.size() ? pic : pic.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PhotoField::showStored(const QByteArray &stored, const QByteArray &placeholder)
{
    state_ = State::Unchanged;
    bytes_.clear();
    display(stored.isEmpty() ? placeholder : stored);
}

void PhotoField::clearPicture()
{
    state_ = State::Unchanged;
    bytes_.clear();
    display({});
}

bool PhotoField::choose(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    if (!acceptedPicture(bytes)) return false;
    bytes_ = bytes;
    state_ = State::New;
    display(bytes_);
    emit changedByUser();
    return true;
}

void PhotoField::remove(const QByteArray &placeholder)
{
    bytes_.clear();
    state_ = State::Cleared;
    display(placeholder);
    emit changedByUser();
}

} // namespace staff
