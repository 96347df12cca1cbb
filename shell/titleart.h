#pragma once
// The two lines of text on the background picture ("Velmora" above
// "Training Records", white, centred), painted from the font or from a copy
// of them made when the program was built. Painting them from the font loads
// a bold face and a second size of the font before the login form shows, the
// largest part of the start's own work; the copy is a few thousand pixels.
#include <QFont>
#include <QImage>
#include <QRect>

class QPainter;

namespace shell::titleart {

// Draws the lines from the font, centred in area.
void paintLive(QPainter &p, const QRect &area, const QFont &base);

// The lines as paintLive draws them in an empty picture of the given size,
// cut to the pixels they cover; offset is their place in that picture.
struct Copy {
    QImage pixels;
    QPoint offset;
};
Copy make(const QSize &size, const QFont &base);

// The copy made at build time is used only for the font, the resolution and
// the pixel ratio it was made with; otherwise the lines are drawn from the
// font. Returns whether the copy was drawn.
bool paintCopy(QPainter &p, const QRect &area, const QFont &base, int dpi, qreal pixelRatio);

} // namespace shell::titleart
