#include "link/gameframing.h"

FramedArrival GameFraming::take(const QString &arrival)
{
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
