#pragma once

#include <QIcon>

// Pictures of the Connect To Host dialog, drawn in code.
namespace HostPictures {
QIcon connectIcon(); // two screens joined by a cable: the dialog's window icon
} // namespace HostPictures
