#pragma once

#include <QImage>
#include <QPixmap>

// The frames of one firework burst, 100 x 100 pixels on a transparent
// background, drawn in code once and kept: frame 1 is the rocket, a small
// orange ball; frames 2 to 18 burst into a ring of sparks that grows and
// fades; frame 19 is empty.
namespace FireworkPictures {
constexpr int frameCount = 19;
constexpr int edge = 100;
// Frame 1 to 19; any other number gives a null image.
const QImage &frameImage(int frame);
QPixmap frame(int frame);
} // namespace FireworkPictures
