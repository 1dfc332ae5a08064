#include "window/elkrun.h"

#include "game/randomsource.h"

ElkRun::ElkRun(RandomSource *random)
    : m_ownRandom(std::make_unique<ClockRandomSource>())
    , m_random(random ? random : m_ownRandom.get())
{
}

ElkRun::~ElkRun() = default;

void ElkRun::setRandomSource(RandomSource *random)
{
    m_random = random ? random : m_ownRandom.get();
}

PictureChange ElkRun::tick()
{
    PictureChange change;
    if (!m_running) {
        // Still at its design place: the first run gets a left of its own.
        int left = m_place.x();
        if (left == designLeft)
            left = drawWhole(*m_random, designLeft);
        setShown(false, change);
        m_frame = 1;
        moveTo(QPoint(left, 0), change);
        return change;
    }
    setShown(true, change);
    moveTo(m_place + QPoint(0, step), change);
    change.picture = m_picture != m_frame;
    m_picture = m_frame;
    m_frame = m_frame == frameCount ? 1 : m_frame + 1;
    if (m_place.y() > lastTop) {
        // Back to the top at once, so that a start before the next tick
        // still gets a whole run rather than one more step down, unseen.
        setShown(false, change);
        m_running = false;
        m_frame = 1;
        moveTo(QPoint(drawWhole(*m_random, designLeft), 0), change);
    }
    return change;
}

void ElkRun::setShown(bool shown, PictureChange &change)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    change.visibility = !change.visibility;
}

void ElkRun::moveTo(const QPoint &place, PictureChange &change)
{
    if (m_place == place)
        return;
    m_place = place;
    change.place = true;
}
