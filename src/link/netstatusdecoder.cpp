/*
 * Uses the state number as an index into a table of texts, so the entries must stay in number
 * order.
 */
#include "link/netstatusdecoder.h"

QString decodeNetStatus(qint16 state)
{
    static const char *const texts[] = {
        "0 - Socket Closed",      "1 - Socket Open",   "2 - Listening..", "3 - Connection Pending",
        "4 - Resolving Host..",   "5 - Host Resolved", "6 - Connecting..", "7 - Connected",
        "8 - Closing..",          "9 - Error",
    };
    // These bounds match the ten entries and must change with them.
    if (state < 0 || state > 9)
        return QString();
    return QString::fromLatin1(texts[state]);
}
