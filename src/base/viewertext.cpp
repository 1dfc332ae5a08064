/*
 * Joins lines into the viewer's text and converts that text for display; appended takes its
 * separator from addition, so both keep the same rule.
 */
#include "base/viewertext.h"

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
        if (c == u'\r') {
            out += u'\n';
            // Skips the LF of a pair, so "a\r\nb" yields one break.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}
