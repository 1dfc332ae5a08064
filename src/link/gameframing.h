#pragma once

#include "link/framedarrival.h"

#include <QString>

// Cuts what arrives on the game connection into messages, one arrival at a
// time. A message the transport splits across two arrivals is put back
// together: the unfinished piece at the end of an arrival (the text after
// its last ">", when it holds a "<") is held back and put in front of the
// next arrival, instead of giving an empty message now and a headless one
// that shifts the pieces of the next arrival. The rest of the arrival is cut
// exactly as if it had come alone. So an arrival of whole messages is framed
// as before, stray ">" and text before a "<" included, and a split inside a
// message gives the same messages as a split between two.
class GameFraming
{
public:
    // No message comes near this length, so a longer unfinished piece is a
    // peer that never closes it; it is dropped rather than held without end.
    static constexpr qsizetype maxHeld = 64 * 1024;

    FramedArrival take(const QString &arrival);
    // The unfinished piece waiting for the next arrival.
    const QString &held() const { return m_held; }
    // Forgets the held piece: the next connection starts afresh.
    void reset() { m_held.clear(); }

private:
    QString m_held;
};
