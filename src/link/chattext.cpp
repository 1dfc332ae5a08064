#include "link/chattext.h"

#include "link/peertext.h"

namespace ChatText {

QString cleaned(const QString &entry)
{
    QString line = entry;
    line.remove(u'\r');
    line.remove(u'\n');
    return line;
}

QString trimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString forSocket(const QString &cleanedLine)
{
    return trimBlanks(cleanedLine);
}

QString echo(const QString &cleanedLine)
{
    return trimBlanks(QStringLiteral("<send> ") + cleanedLine);
}

QStringList received(const QString &arrival)
{
    QStringList entries;
    for (const QString &piece : PeerText::inPieces(arrival))
        entries << QStringLiteral("Message: ") + piece;
    return entries;
}

} // namespace ChatText
