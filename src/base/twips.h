#pragma once

#include <QRect>

// Window places and sizes are laid out in twips; the screen takes 15 to a pixel.
constexpr int twipsPerPixel = 15;

constexpr int twips(int value)
{
    return value / twipsPerPixel;
}

// left, top, width, height in twips
inline QRect twipRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
