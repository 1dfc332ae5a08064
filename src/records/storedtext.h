#pragma once

#include <QByteArray>
#include <QString>

// Text as the score files hold it: one byte a character in the Western
// single-byte code page (Windows-1252), so a name's first character has a
// code from 0 to 255. A character the code page lacks is stored as "?".
namespace StoredText {
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

// The code of the first character, as it would be stored; -1 for "".
int firstCode(const QString &text);

// Control characters (line breaks, tabs, escapes ...) removed, so a name can
// never split or shift the lines of a file.
QString withoutControls(const QString &text);
} // namespace StoredText
