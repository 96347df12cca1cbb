/*
 * Draws the two title lines from the font and cuts them out as a tight copy. make paints paintLive
 * into a transparent image of the target size. It then scans each pixel's alpha for the covered
 * box, so drawing the copy at its offset reproduces paintLive's output in that picture.
 */
#include "shell/titleart.h"

#include <QPainter>

#include <algorithm>

namespace shell::titleart {

void paintLive(QPainter &p, const QRect &area, const QFont &base)
{
    p.save();
    p.setPen(Qt::white);
    QFont f = base;
    f.setPointSize(36);
    f.setBold(true);
    p.setFont(f);
    // The title is centred in the area less 120 pixels at the bottom, and the subtitle in the area
    // less 60 at the top, which sets the two lines apart around the middle.
    p.drawText(area.adjusted(0, 0, 0, -120), Qt::AlignCenter, QStringLiteral("Velmora"));
    f.setPointSize(14);
    f.setBold(false);
    p.setFont(f);
    p.drawText(area.adjusted(0, 60, 0, 0), Qt::AlignCenter, QStringLiteral("Training Records"));
    p.restore();
}

Copy make(const QSize &size, const QFont &base)
{
    QImage full(size, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter p(&full);
        paintLive(p, full.rect(), base);
    }
    // left and top start at the far edges and right and bottom at -1, so the first covered pixel
    // sets all four; bottom can simply take y because rows are scanned downwards.
    int left = size.width(), top = size.height(), right = -1, bottom = -1;
    for (int y = 0; y < size.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(full.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            if (qAlpha(row[x])) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = y;
            }
    }
    // When no pixel is covered (right still -1), the result is a Copy with a null image.
    if (right < 0) return {};
    // A QRect built from two points includes both corners, so its width is right - left + 1.
    const QRect covered(QPoint(left, top), QPoint(right, bottom));
    return {full.copy(covered), covered.topLeft()};
}

} // namespace shell::titleart
