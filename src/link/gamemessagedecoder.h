#pragma once

#include "link/decodedmessage.h"

#include <QString>

// Which dispatcher entry a message from the game connection matches, and
// its payload. The tags are compared exactly and case-sensitively, as a
// whole message or by a beginning of fixed length, in the dispatcher's fixed
// order; the first entry that matches wins.
namespace GameMessageDecoder {

DecodedMessage decode(const QString &messageText);

// The cells of the peer's column that "<cellred:" may light.
inline constexpr int firstPeerCell = 19;
inline constexpr int lastPeerCell = 36;

} // namespace GameMessageDecoder
