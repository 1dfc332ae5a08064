#pragma once

#include <QPixmap>
#include <QSize>

// Pictures of the about box, drawn in code.
namespace AboutPictures {
QPixmap background(const QSize &size); // green baize strewn with dice
QPixmap banner(const QSize &size);     // the program's name on a ribbon
} // namespace AboutPictures
