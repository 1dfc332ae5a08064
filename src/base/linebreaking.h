#pragma once

#include <QChar>

// Characters that outside text (a typed name, a file line, a peer's message)
// may never carry into a line of a data file or a game message: the control
// characters, line breaks and tabs among them, and the Unicode line and
// paragraph separators.
namespace LineBreaking {
inline bool breaksLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
} // namespace LineBreaking
