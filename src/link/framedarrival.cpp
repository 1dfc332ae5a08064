/*
 * The constructor fixes the number of pieces, then each nextPass call moves m_position past the
 * pieces it cut until m_left reaches zero.
 */
#include "link/framedarrival.h"

#include <algorithm>

FramedArrival::FramedArrival(const QString &text)
    : m_text(text)
    , m_left(text.count(u'<'))
{
}

QStringList FramedArrival::nextPass()
{
    QStringList pass;
    const qsizetype count = std::min<qsizetype>(m_left, passSize);
    pass.reserve(count);
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype close = m_noneLeft ? -1 : m_text.indexOf(u'>', m_position);
        if (close < 0) {
            // Searched once: a long tail without ">" is not scanned again
            // for every piece left.
            m_noneLeft = true;
            pass << QString();
            continue;
        }
        // With "a>b<c>" the single "<" allows one piece, "a>", and "b<c>" is dropped when m_text
        // is cleared.
        pass << m_text.mid(m_position, close + 1 - m_position);
        m_position = close + 1;
    }
    m_left -= count;
    if (m_left == 0)
        m_text.clear();
    return pass;
}

QStringList FramedArrival::cut(const QString &text)
{
    FramedArrival arrival(text);
    QStringList pieces;
    while (!arrival.atEnd())
        pieces += arrival.nextPass();
    return pieces;
}
