/*
 * Makes peer text fit for display, either cut to one line or split over several.
 */
#include "link/peertext.h"

#include "base/linebreaking.h"

#include <QStringList>

namespace PeerText {

QString forLine(const QString &text)
{
    return LineBreaking::asBlanks(text.left(maxLine));
}

QStringList inPieces(const QString &text)
{
    QStringList pieces;
    // The last piece takes what is left: 2500 characters give 1024, 1024 and 452.
    for (qsizetype at = 0; at < text.size(); at += maxLine)
        pieces << LineBreaking::asBlanks(text.mid(at, maxLine));
    if (pieces.isEmpty())
        pieces << QString();
    return pieces;
}

} // namespace PeerText
