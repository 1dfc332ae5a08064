#pragma once

#include <QString>
#include <QtGlobal>

// The text a status box shows for a socket's state number: "7 - Connected"
// and the like; a number outside 0 to 9 gives an empty text.
QString decodeNetStatus(qint16 state);
