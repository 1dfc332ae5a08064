#pragma once

#include <QChar>
#include <QString>

// Characters that outside text (a typed name, a file line, a peer's message)
// may never carry into a line of a data file or a game message: the control
// characters, line breaks and tabs among them, and the Unicode line and
// paragraph separators.
namespace LineBreaking {
inline bool breaksLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The text with each such character turned into a blank, so that it stays
// on one line and keeps its length.
inline QString asBlanks(const QString &text)
{
    QString line = text;
    for (QChar &c : line) {
        if (breaksLine(c))
            c = u' ';
    }
    return line;
}
} // namespace LineBreaking
