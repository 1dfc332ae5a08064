#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>

// The die faces, drawn in code: white dice with black pips.
namespace DicePictures {
// Face 1..6 at the given edge in pixels; any other face gives a null pixmap.
QPixmap face(int face, int size);
// The small dice beside the upper rows of the score card.
QPixmap smallFace(int face);
// Where the pips of face 1..6 lie on a 3 x 3 grid, column then row (0..2);
// none for any other face.
QList<QPoint> pips(int face);
} // namespace DicePictures
