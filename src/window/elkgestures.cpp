/*
 * Counts double-clicks on one cell and on the caption separately; each count returns to zero when
 * it fires.
 */
#include "window/elkgestures.h"

bool ElkGestures::cellDoubleClicked(int index)
{
    if (index != elkCell)
        return false;
    if (++m_elkClickCount < elkClicks)
        return false;
    m_elkClickCount = 0;
    return true;
}

bool ElkGestures::captionDoubleClicked()
{
    if (++m_captionClickCount < captionClicks)
        return false;
    m_captionClickCount = 0;
    return true;
}
