/*
 * Stateless rules: text is built with CR LF, then converted for the widget, where each break
 * counts as one character.
 */
#include "base/viewertext.h"

#include <algorithm>

QString ViewerText::addition(bool viewerEmpty, const QString &line)
{
    return viewerEmpty ? line : QStringLiteral("\r\n") + line;
}

QString ViewerText::appended(const QString &text, const QString &line)
{
    return text + addition(text.isEmpty(), line);
}

int ViewerText::insertionPoint(int textLength)
{
    return textLength > 0 ? textLength - 1 : 0;
}

QString ViewerText::forDisplay(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A lone LF takes the other branch unchanged; CR LF CR gives two breaks.
        if (c == u'\r') {
            out += u'\n';
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

QStringList ViewerText::pieces(const QString &line, qsizetype most)
{
    // With most at 1, stepping back from a CR LF would leave size 0 and the loop would never
    // advance.
    if (line.size() <= most || most < 2)
        return {line};
    QStringList pieces;
    for (qsizetype at = 0; at < line.size();) {
        qsizetype size = std::min(most, line.size() - at);
        // With most 3, "ab" CR LF "cd" becomes "ab", then CR LF "c", then "d".
        if (at + size < line.size() && line.at(at + size - 1) == u'\r' && line.at(at + size) == u'\n')
            --size;
        pieces << line.mid(at, size);
        at += size;
    }
    return pieces;
}
