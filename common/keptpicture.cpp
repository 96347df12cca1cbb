/*
 * Draws a style's piece once into transparent pictures, one per horizontal band, and keeps them in
 * a cache under a key built from everything the drawing reads. A later paint with an equal key
 * only lays those pictures down again. pictureKey builds that key. KeptPictures::paint looks the
 * key up; on a miss it renders each band with drawnAlone, lays all bands down with layDown, then
 * stores them with a cost. An empty key turns keeping off for that paint.
 */
#include "keptpicture.h"

#include <QPainter>
#include <QStyleOption>

namespace layout {

QByteArray pictureKey(const QStyleOption *option, const QPainter *painter, std::initializer_list<qint64> own)
{
    QByteArray key;
    // Each value goes in as its eight raw bytes, so the key is binary and only matches a key built
    // from the same values in the same order.
    auto add = [&key](qint64 n) { key.append(reinterpret_cast<const char *>(&n), sizeof n); };
    auto addBrush = [&add](const QBrush &b) {
        add(b.style());
        add(qint64(quint64(b.color().rgba64())));
        // Returns false for any brush style other than solid or none; the caller then gives up on
        // the whole key.
        return b.style() == Qt::SolidPattern || b.style() == Qt::NoBrush;
    };
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // Ratio and pen width are scaled by 1000 and truncated, so a ratio of 1.25 becomes 1250, and
    // values that differ by less than a thousandth share a key.
    for (const qint64 n : {qint64(option->type), qint64(option->rect.width()), qint64(option->rect.height()),
                           qint64(ratio * 1000), qint64(option->state), qint64(option->direction),
                           qint64(painter->renderHints()), qint64(painter->layoutDirection()),
                           qint64(painter->pen().widthF() * 1000)})
        add(n);
    for (const qint64 n : own) add(n);
    // One patterned brush anywhere in the palette, or in the painter's pen, brush or background,
    // empties the key, so that piece is drawn afresh on every paint.
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r)
            if (!addBrush(option->palette.brush(QPalette::ColorGroup(g), QPalette::ColorRole(r)))) return {};
    for (const QBrush &b : {painter->pen().brush(), painter->brush(), painter->background()})
        if (!addBrush(b)) return {};
    return key + painter->font().key().toUtf8();
}

namespace {

QImage drawnAlone(const QRect &area, const QPainter *painter, const std::function<void(QPainter *)> &draw)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // The image is sized in device pixels: an area 100 by 30 at ratio 2 gives 200 by 60. Setting
    // the ratio back lets the painter below work in the area's own units.
    QImage picture(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHints(painter->renderHints());
    p.setPen(painter->pen());
    p.setBrush(painter->brush());
    p.setFont(painter->font());
    p.setBackground(painter->background());
    p.setLayoutDirection(painter->layoutDirection());
    // Moves the area's top left to the image origin, so draw paints at the same coordinates it
    // would use on the real painter.
    p.translate(-area.topLeft());
    draw(&p);
    return picture;
}

void layDown(const QList<QImage> &bands, const QRect &area, QPainter *painter, int bandRows)
{
    const qreal ratio = bands.isEmpty() ? 1.0 : bands.first().devicePixelRatio();
    int top = area.top();
    for (const QImage &band : bands) {
        painter->drawImage(QPoint(area.left(), top), band,
                           QRect(QPoint(0, 0), QSize(area.width(), qMin(bandRows, area.bottom() - top + 1)) * ratio));
        top += bandRows;
    }
}

} // namespace

bool KeptPictures::paint(const QByteArray &key, const QRect &area, QPainter *painter, int bandRows,
                         const std::function<void(QPainter *)> &draw)
{
    if (!key.isEmpty()) {
        if (const Bands *kept = kept_.object(key)) {
            layDown(*kept, area, painter, bandRows);
            return false;
        }
    }
    auto *bands = new Bands;
    for (int top = area.top(); top <= area.bottom(); top += bandRows)
        *bands << drawnAlone(QRect(area.left(), top, area.width(), bandRows), painter, draw);
    // The bands are laid down before insert, because QCache deletes an object at once when its
    // cost exceeds the cache's maximum.
    layDown(*bands, area, painter, bandRows);
    if (key.isEmpty()) {
        delete bands;
        return true;
    }
    qsizetype cost = 1;
    if (cost_ == Cost::Kilobytes) {
        qsizetype bytes = 0;
        for (const QImage &band : std::as_const(*bands)) bytes += band.sizeInBytes();
        // Example: three bands of 400 by 100 at ratio 2 take 640000 bytes each, so the cost is
        // 1920000 / 1024 = 1875. A tiny piece still costs 1.
        cost = qMax<qsizetype>(1, bytes / 1024);
    }
    kept_.insert(key, bands, cost);
    return true;
}

} // namespace layout
