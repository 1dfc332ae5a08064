/*
 * Draws a traffic light three times, with a different lamp lit each time, and hands out references
 * to the kept pixmaps. The accessors go through pictures(), which creates the set on first use and
 * registers release() to delete it when the application object is destroyed. An application object
 * must therefore exist before the first call.
 */
#include "assets/turnlightpictures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRadialGradient>

#include <array>

namespace TurnLightPictures {

namespace {

struct Lamp {
    QColor lit;
    QColor dim;
};

// top to bottom
const std::array<Lamp, 3> lamps{{
    {QColor(255, 40, 30), QColor(90, 20, 18)},
    {QColor(255, 210, 30), QColor(92, 78, 16)},
    {QColor(40, 230, 60), QColor(18, 80, 26)},
}};

// litLamp is an index into lamps, 0 being the top one; the lamps that do not match it are painted
// in their dim colours.
QPixmap draw(int litLamp)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // the housing, a little lighter at its left edge
    const QRectF housing(8.5, 0.5, 15, 31);
    QLinearGradient body(housing.topLeft(), housing.topRight());
    body.setColorAt(0, QColor(72, 72, 76));
    body.setColorAt(0.4, QColor(40, 40, 44));
    body.setColorAt(1, QColor(22, 22, 24));
    p.setPen(QPen(QColor(8, 8, 8), 1));
    p.setBrush(body);
    p.drawRoundedRect(housing, 3.5, 3.5);

    for (int i = 0; i < int(lamps.size()); ++i) {
        // The centres lie at 6.5, 16 and 25.5. With a radius of 4.2 this leaves 1.1 between
        // neighbouring lamps, so a larger radius would soon make them touch.
        const QPointF centre(16, 6.5 + 9.5 * i);
        const qreal radius = 4.2;
        const Lamp &lamp = lamps[i];
        QRadialGradient glass(centre - QPointF(1.2, 1.2), radius * 1.3);
        if (i == litLamp) {
            glass.setColorAt(0, lamp.lit.lighter(170));
            glass.setColorAt(0.45, lamp.lit);
            glass.setColorAt(1, lamp.lit.darker(140));
        } else {
            glass.setColorAt(0, lamp.dim.lighter(130));
            glass.setColorAt(1, lamp.dim.darker(130));
        }
        p.setPen(QPen(QColor(10, 10, 10), 0.8));
        p.setBrush(glass);
        p.drawEllipse(centre, radius, radius);
    }
    return pixmap;
}

// The member initialisers do the drawing, so creating a Kept paints all three pictures at once.
struct Kept {
    QPixmap stop = draw(0);
    QPixmap caution = draw(1);
    QPixmap go = draw(2);
};

Kept *kept = nullptr;

// Pixmaps must go before the application does, not at the program's end.
void release()
{
    delete kept;
    // Clearing the pointer lets a later call build the set again and register its release anew,
    // instead of using deleted pixmaps.
    kept = nullptr;
}

const Kept &pictures()
{
    if (!kept) {
        kept = new Kept;
        qAddPostRoutine(release);
    }
    return *kept;
}

} // namespace

// The reference is valid until release() runs; a holder that may outlive that needs its own copy.
const QPixmap &stop()
{
    return pictures().stop;
}

const QPixmap &caution()
{
    return pictures().caution;
}

const QPixmap &go()
{
    return pictures().go;
}

} // namespace TurnLightPictures
