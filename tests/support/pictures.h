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

// A picture of varied pixels: its encoded file has data all through, so a
// file cut short loses some of it.
inline QImage patternedImage(QSize size = QSize(120, 90))
{
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 255));
    return img;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace testing_support
