/*
 * Runs the fireworks as plain state, without touching widgets: each call returns what changed in
 * each slot, and the caller redraws from that. tick() advances the slots one by one through
 * waiting and showing frames, and ends the show once their burst counts add up to the full number.
 * A random source passed in is not owned and has to outlive its use here.
 */
#include "window/fireworksshow.h"

#include "game/randomsource.h"

#include <limits>

FireworksShow::FireworksShow(RandomSource *random)
    : m_ownRandom(std::make_unique<ClockRandomSource>())
    , m_random(random ? random : m_ownRandom.get())
{
    for (int i = 0; i < slotCount; ++i)
        m_slots[i].place = QPoint(designLeft, designTops[i]);
}

FireworksShow::~FireworksShow() = default;

void FireworksShow::setRandomSource(RandomSource *random)
{
    m_random = random ? random : m_ownRandom.get();
}

FireworksShow::Changes FireworksShow::setFireworksRunning(bool running)
{
    // Only a real stop hides the slots; a repeated false returns no changes.
    const bool stopping = m_running && !running;
    // A show always starts with no bursts begun, even without a quiet tick
    // since the last one ended.
    if (running && !m_running) {
        for (Slot &slot : m_slots)
            slot.bursts = 0;
    }
    m_running = running;
    return stopping ? hideAll() : Changes{};
}

FireworksShow::Changes FireworksShow::tick()
{
    Changes changes;
    if (!m_running) {
        for (Slot &slot : m_slots)
            slot.bursts = 0;
        return changes;
    }
    int bursts = 0;
    for (int i = 0; i < slotCount; ++i) {
        tickSlot(m_slots[i], changes[i]);
        bursts += m_slots[i].bursts;
    }
    // Six slots with six bursts each: the show ends at 36. No slot goes past six, so the sum
    // cannot reach 36 early.
    if (bursts == slotCount * burstsPerShow) {
        m_running = false;
        const Changes hidden = hideAll();
        // A slot both shown and hidden within this tick ends as it began, so the two changes
        // cancel out.
        for (int i = 0; i < slotCount; ++i)
            changes[i].visibility = changes[i].visibility != hidden[i].visibility;
    }
    return changes;
}

void FireworksShow::tickSlot(Slot &slot, PictureChange &change)
{
    if (!slot.shown) {
        slot.shown = true;
        change.visibility = true;
    }
    if (slot.bursts < burstsPerShow && slot.ready) {
        ++slot.bursts;
        const int left = drawWhole(*m_random, lastLeft);
        const int top = drawWhole(*m_random, lastTop);
        const QPoint place(left, top);
        change.place = place != slot.place;
        slot.place = place;
        slot.delay = qint16(drawWhole(*m_random, longestDelay));
        slot.ready = false;
    }
    // A delay of 3 uses up three ticks, this one included, and frame 1 appears on the fourth.
    if (slot.bursts >= burstsPerShow || slot.delay >= 1) {
        // A slot that waits for the others counts down without end; hold the
        // count at its floor rather than let it wrap round to a long wait.
        if (slot.delay > std::numeric_limits<qint16>::min())
            --slot.delay;
        return;
    }
    change.picture = slot.picture != slot.frame;
    slot.picture = slot.frame;
    ++slot.frame;
    // After frame 19 the counter stands at 20; the slot is then ready, and its next tick begins a
    // new burst.
    slot.ready = slot.frame == frameCount + 1;
    if (slot.ready)
        slot.frame = 1;
}

FireworksShow::Changes FireworksShow::hideAll()
{
    Changes changes;
    for (int i = 0; i < slotCount; ++i) {
        changes[i].visibility = m_slots[i].shown;
        m_slots[i].shown = false;
    }
    return changes;
}
