#pragma once

#include <QImage>
#include <QPixmap>

// The frames of the running elk, a cartoon moose of 64 x 88 pixels on a
// transparent background, drawn in code once and kept. Played in turn, the
// ten frames make one stride: the legs swing, the body bobs and the head
// with its antlers nods.
namespace ElkPictures {
constexpr int frameCount = 10;
constexpr int width = 64;
constexpr int height = 88;
// Frame 1 to 10; any other number gives a null image.
const QImage &frameImage(int frame);
QPixmap frame(int frame);
} // namespace ElkPictures
