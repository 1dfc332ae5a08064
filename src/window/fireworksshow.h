#pragma once

#include "window/picturechange.h"

#include <QPoint>
#include <QtGlobal>

#include <array>
#include <memory>

class RandomSource;

// The fireworks that celebrate a won two-player game: six slots, each
// showing one rocket at a time at a random place. Every tick of the
// fireworks timer runs tick(); while no show runs a tick shows nothing new.
// A show ends on the tick in which the last slot begins its sixth burst,
// which only moves the slot, so a later show begins every slot where that
// burst put it, with the delay it was left with.
class FireworksShow
{
    Q_DISABLE_COPY_MOVE(FireworksShow)

public:
    static constexpr int slotCount = 6;
    static constexpr int frameCount = 19;   // frame 19 is empty
    static constexpr int burstsPerShow = 6;
    static constexpr int lastLeft = 5989;   // places in twips, from 1
    static constexpr int lastTop = 3000;
    static constexpr int longestDelay = 20; // ticks, from 1
    static constexpr int designLeft = 9600; // outside the visible area
    static constexpr std::array<int, slotCount> designTops{4440, 840, 1560, 2280, 3000, 3720};

    using Changes = std::array<PictureChange, slotCount>;

    // Without a source of its own the show draws from the clock.
    explicit FireworksShow(RandomSource *random = nullptr);
    ~FireworksShow();

    void setRandomSource(RandomSource *random);

    bool fireworksRunning() const { return m_running; }
    // Starts a show, or with false stops one: a show stopped before its end
    // hides its slots, so no rocket is left standing on the window.
    Changes setFireworksRunning(bool running);

    bool fireworkReady(int slot) const { return m_slots.at(slot).ready; }
    qint16 fireworkFrame(int slot) const { return m_slots.at(slot).frame; }
    qint16 fireworkDelay(int slot) const { return m_slots.at(slot).delay; }
    qint16 fireworkBursts(int slot) const { return m_slots.at(slot).bursts; }

    // The slot's top left in twips, whether it is shown, and the frame it
    // shows (0: none yet).
    QPoint place(int slot) const { return m_slots.at(slot).place; }
    bool isShown(int slot) const { return m_slots.at(slot).shown; }
    int picture(int slot) const { return m_slots.at(slot).picture; }

    Changes tick();

private:
    struct Slot {
        bool ready = true;
        qint16 frame = 1;
        qint16 delay = 0;
        qint16 bursts = 0;
        QPoint place;
        bool shown = true;
        int picture = 0;
    };

    void tickSlot(Slot &slot, PictureChange &change);
    Changes hideAll();

    std::unique_ptr<RandomSource> m_ownRandom;
    RandomSource *m_random;
    bool m_running = false;
    std::array<Slot, slotCount> m_slots;
};
