#pragma once

#include <QIcon>
#include <QPixmap>

// The main window's pictures, drawn in code.
namespace WindowPictures {
// The background behind the score card and the dice, a light marbled grey.
QPixmap background(const QSize &size);
// The program icon: two dice.
QIcon programIcon();
} // namespace WindowPictures
