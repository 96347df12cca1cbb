#pragma once
// The panels are laid out in twips, as designed; 15 twips make a pixel at 96 dpi.
#include <QRect>

namespace layout {

constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return twips / kTwipsPerPixel; }
inline QRect twipRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace layout
