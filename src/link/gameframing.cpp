#include "link/gameframing.h"

FramedArrival GameFraming::take(const QString &arrival)
{
    // No message holds a second "<", so an arrival that starts one cannot
    // complete the piece held back: that piece was junk, and joining it
    // would swallow the whole message that follows.
    if (arrival.startsWith(u'<'))
        m_held.clear();
    QString text = m_held + arrival;
    m_held.clear();
    const qsizetype wholeEnd = text.lastIndexOf(u'>') + 1;
    if (text.indexOf(u'<', wholeEnd) >= 0) {
        if (text.size() - wholeEnd <= maxHeld)
            m_held = text.mid(wholeEnd);
        text.truncate(wholeEnd);
    }
    return FramedArrival(text);
}
