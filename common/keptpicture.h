#pragma once
// Pieces a style keeps as pictures and lays down again (bandedpaint,
// fieldframes): what a piece's drawing depends on, and the piece drawn alone.
#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QList>
#include <QRect>
#include <functional>
#include <initializer_list>

class QPainter;
class QStyleOption;

namespace layout {

// The option's size, state and colours, the painter's, then what the
// element adds; empty when a colour is more than a plain colour.
QByteArray pictureKey(const QStyleOption *option, const QPainter *painter, std::initializer_list<qint64> own);

// Pictures of pieces by key. A piece is drawn alone, in bands of at most
// bandRows rows (a shorter piece is one picture), each into a transparent
// picture at the painter's pixel density with the painter's pen, brush, font
// and hints, and laid down; it is laid down again while it is kept.
class KeptPictures {
public:
    // What a kept piece costs of the most kept: one, or its kilobytes.
    enum class Cost { One, Kilobytes };
    KeptPictures(int most, Cost cost) : kept_(most), cost_(cost) {}

    // Lays the piece down from its pictures when they are kept; else draws
    // it and keeps it (nothing is kept for an empty key). True when drawn.
    bool paint(const QByteArray &key, const QRect &area, QPainter *painter, int bandRows,
               const std::function<void(QPainter *)> &draw);

private:
    using Bands = QList<QImage>;
    QCache<QByteArray, Bands> kept_;
    Cost cost_;
};

} // namespace layout
