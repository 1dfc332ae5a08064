#pragma once

#include "window/picturechange.h"

#include <QPoint>
#include <QtGlobal>

#include <memory>

class RandomSource;

// The elk that drops from the top of the window to its middle. Every tick of
// the elk timer runs tick(): a run lasts 31 ticks, 100 twips lower each
// tick, cycling through the ten frames; the 31st hides it, puts it back at
// the top and picks the left of the next run. A start while it runs changes
// nothing.
class ElkRun
{
    Q_DISABLE_COPY_MOVE(ElkRun)

public:
    static constexpr int frameCount = 10;
    static constexpr int designLeft = 6120; // twips; also the last left drawn
    static constexpr int step = 100;        // twips down per tick
    static constexpr int lastTop = 3000;    // lowest top at which it is seen

    // Without a source of its own the elk draws from the clock.
    explicit ElkRun(RandomSource *random = nullptr);
    ~ElkRun();

    void setRandomSource(RandomSource *random);

    bool elkRunning() const { return m_running; }
    void start() { m_running = true; }
    qint16 elkFrame() const { return m_frame; }

    // The picture's top left in twips, whether it is shown, and the frame it
    // shows (0: none yet).
    QPoint place() const { return m_place; }
    bool isShown() const { return m_shown; }
    int picture() const { return m_picture; }

    PictureChange tick();

private:
    void setShown(bool shown, PictureChange &change);
    void moveTo(const QPoint &place, PictureChange &change);

    std::unique_ptr<RandomSource> m_ownRandom;
    RandomSource *m_random;
    bool m_running = false;
    qint16 m_frame = 1;
    QPoint m_place{designLeft, 0};
    bool m_shown = true;
    int m_picture = 0;
};
