#include "shell/titlecopy.h"
#include "shell/titleart.h"

#include <QPainter>

namespace shell::titleart {

namespace {
// White with a copy's coverage as its opacity, made once.
QImage imageOf(const built::Copy &c)
{
    QImage img(c.width, c.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < c.height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        const unsigned char *a = c.coverage + y * c.width;
        for (int x = 0; x < c.width; ++x) row[x] = qRgba(a[x], a[x], a[x], a[x]);
    }
    return img;
}
} // namespace

bool paintCopy(QPainter &p, const QRect &area, const QFont &base, int dpi, qreal pixelRatio)
{
    const built::Lines &l = built::lines;
    if (!l.fontKey || pixelRatio != 1.0 || dpi != l.dpi || base.key() != QLatin1String(l.fontKey)) return false;
    const int k = area.width() % 2;
    if (area.width() < l.copies[k].areaWidth || area.height() < l.copies[k].areaHeight) return false;
    static const QImage images[2] = {imageOf(l.copies[0]), imageOf(l.copies[1])};
    const built::Copy &c = l.copies[k];
    // Centred lines move by half of what the picture grew by, rounded down
    // as centring rounds it (the widths differ by an even number).
    p.drawImage(area.topLeft()
                    + QPoint(c.left + (area.width() - c.areaWidth) / 2, c.top + (area.height() - c.areaHeight) / 2),
                images[k]);
    return true;
}

} // namespace shell::titleart
