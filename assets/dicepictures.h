#pragma once

#include <QPixmap>

// The die faces, drawn in code: white dice with black pips.
namespace DicePictures {
// Face 1..6 at the given edge in pixels; any other face gives a null pixmap.
QPixmap face(int face, int size);
// The small dice beside the upper rows of the score card.
QPixmap smallFace(int face);
} // namespace DicePictures
