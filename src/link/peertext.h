#pragma once

#include <QString>

// Text from the peer on its way into a viewer line or a window caption. The
// viewer writes one line per report, so a line break or other control
// character from the peer would forge lines of its own; each becomes a
// blank. Lines are also kept to a length, so that a peer sending huge
// payloads cannot fill the memory through the viewer, whose line count is
// capped but not its lines' length.
namespace PeerText {

// The longest piece of peer text one viewer line carries.
inline constexpr qsizetype maxLine = 1024;

// Control characters as blanks, and at most maxLine characters.
QString forLine(const QString &text);
// Control characters as blanks, cut into pieces of at most maxLine
// characters; the empty text gives one empty piece.
QStringList inPieces(const QString &text);

} // namespace PeerText
