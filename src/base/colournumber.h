#pragma once

#include <QtGlobal>

// A colour as the program stores and exchanges it: a 24-bit number with red in
// the low byte and blue in the high byte. The system button-face colour has no
// number of its own; it is a marker outside 0..16777215 that equals only itself.
using ColourNumber = qint32;

namespace Colours {
constexpr ColourNumber buttonFace = -1;
constexpr ColourNumber plainButton = 14737632; // E0E0E0
constexpr ColourNumber red = 255;
constexpr ColourNumber blue = 16711680;
constexpr ColourNumber yellow = 65535;
constexpr ColourNumber white = 16777215;
constexpr ColourNumber magenta = 16711935;
constexpr ColourNumber windowBack = 12632256; // C0C0C0
constexpr ColourNumber ruleGrey = 8421504;    // 808080
constexpr ColourNumber black = 0;

constexpr ColourNumber fromRgb(int r, int g, int b)
{
    return ColourNumber((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int redOf(ColourNumber n) { return n & 0xFF; }
constexpr int greenOf(ColourNumber n) { return (n >> 8) & 0xFF; }
constexpr int blueOf(ColourNumber n) { return (n >> 16) & 0xFF; }
constexpr bool isNumbered(ColourNumber n) { return n >= 0 && n <= 0xFFFFFF; }
} // namespace Colours
