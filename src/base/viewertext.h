#pragma once

#include <QString>
#include <QStringList>

// The line rules of the message viewer. The viewer's text is its lines joined
// by CR LF: the first line written to an empty viewer has nothing before it,
// every later one is preceded by CR LF. Nothing is trimmed, and an empty text
// is a line of its own (on an empty viewer it leaves the viewer empty).
class ViewerText
{
public:
    // What writing `line` adds to the end of a viewer that is empty or not.
    static QString addition(bool viewerEmpty, const QString &line);
    // The viewer's whole text after writing `line`.
    static QString appended(const QString &text, const QString &line);
    // Where the insertion point goes after a write: one character before the
    // end of the new text, never before its start.
    static int insertionPoint(int textLength);
    // Text as the viewer widget holds it: each CR LF, lone CR or lone LF
    // becomes one line break ('\n').
    static QString forDisplay(const QString &text);
    // A line cut into pieces of at most `most` characters, each a line of
    // its own; a CR LF is never cut in two. The empty line is one piece.
    static QStringList pieces(const QString &line, qsizetype most);
};
