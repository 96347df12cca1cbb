#pragma once
// Pieces a style keeps as pictures and lays down again (bandedpaint,
// fieldframes): what a piece's drawing depends on, and the piece drawn alone.
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <functional>
#include <initializer_list>

class QPainter;
class QStyleOption;

namespace layout {

// The option's size, state and colours, the painter's, then what the
// element adds; empty when a colour is more than a plain colour.
QByteArray pictureKey(const QStyleOption *option, const QPainter *painter, std::initializer_list<qint64> own);

// The area drawn alone into a transparent picture at the painter's pixel
// density, with the painter's pen, brush, font and hints.
QImage drawnAlone(const QRect &area, const QPainter *painter, const std::function<void(QPainter *)> &draw);

} // namespace layout
