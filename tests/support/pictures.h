#pragma once
// Picture files for the photograph and logo fields: made in memory, so a test
// knows the exact bytes that must come back.
#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>

namespace testing_support {

// The image encoded in a file format ("PNG", "JPG", "BMP" ...).
inline QByteArray imageBytes(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, format);
    return bytes;
}

// A picture of one colour, encoded.
inline QByteArray pictureBytes(QSize size, const char *format = "PNG", const QColor &fill = Qt::darkCyan)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(fill);
    return imageBytes(image, format);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace testing_support
