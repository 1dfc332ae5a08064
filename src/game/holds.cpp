/*
 * Guards the five hold values, their colours and the shared enabled flag, so that signals go out
 * just when something really changes.
 */
#include "game/holds.h"

Holds::Holds(QObject *parent)
    : QObject(parent)
{
}

bool Holds::value(int n) const
{
    return isValid(n) && m_holds[n].checked;
}

void Holds::setValue(int n, bool checked)
{
    if (!isValid(n) || m_holds[n].checked == checked)
        return;
    // Stored before the signals, so a slot that sets the same value again stops at the comparison
    // above.
    m_holds[n].checked = checked;
    emit changed();
    emit clicked(n);
}

void Holds::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

ColourNumber Holds::backColour(int n) const
{
    return isValid(n) ? m_holds[n].backColour : Colours::plainButton;
}

void Holds::setBackColour(int n, ColourNumber colour)
{
    if (!isValid(n) || m_holds[n].backColour == colour)
        return;
    m_holds[n].backColour = colour;
    emit changed();
}
