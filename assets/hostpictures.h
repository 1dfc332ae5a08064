#pragma once

#include <QIcon>

// Pictures of the host windows, drawn in code.
namespace HostPictures {
QIcon connectIcon();   // two screens joined by a cable: the Connect To Host icon
QIcon localInfoIcon(); // a screen with an information badge: the local information icon
} // namespace HostPictures
