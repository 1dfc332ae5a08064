#pragma once

#include <QPixmap>

// The turn light: a 32 x 32 traffic light with three lamps, one of them lit.
// Each picture is drawn once and kept.
namespace TurnLightPictures {
constexpr int size = 32;

const QPixmap &stop();    // red top lamp lit
const QPixmap &caution(); // yellow middle lamp lit
const QPixmap &go();      // green bottom lamp lit
} // namespace TurnLightPictures
