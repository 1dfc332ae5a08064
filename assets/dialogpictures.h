#pragma once

#include <QIcon>
#include <QPixmap>

// Pictures of the small dialogs, drawn in code.
namespace DialogPictures {
QPixmap tick(int size);     // a black tick
QPixmap noEntry(int size);  // a red disc with a white bar
QIcon questionIcon();       // the confirmation's window icon
} // namespace DialogPictures
