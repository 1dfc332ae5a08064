/*
 * Shapes chat text in both directions without keeping any state.
 */
#include "link/chattext.h"

#include "base/blanks.h"
#include "link/peertext.h"

namespace ChatText {

QString cleaned(const QString &entry)
{
    QString line = entry;
    line.remove(u'\r');
    line.remove(u'\n');
    return line;
}

QString forSocket(const QString &cleanedLine)
{
    return Blanks::trim(cleanedLine);
}

QString echo(const QString &cleanedLine)
{
    // The trim runs over the joined text: an empty line echoes as "<send>", and "  hi " as "<send>
    // hi".
    return Blanks::trim(QStringLiteral("<send> ") + cleanedLine);
}

QStringList received(const QString &arrival)
{
    QStringList entries;
    for (const QString &piece : PeerText::inPieces(arrival))
        entries << QStringLiteral("Message: ") + piece;
    return entries;
}

} // namespace ChatText
