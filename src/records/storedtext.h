#pragma once

#include <QString>

// Text as the score files hold it: one byte a character in the Western
// single-byte code page (see WesternText), so a name's first character has a
// code from 0 to 255.
namespace StoredText {

// The code of the first character, as it would be stored; -1 for "".
int firstCode(const QString &text);

// Control characters (line breaks, tabs, escapes ...) removed, so a name can
// never split or shift the lines of a file.
QString withoutControls(const QString &text);
} // namespace StoredText
