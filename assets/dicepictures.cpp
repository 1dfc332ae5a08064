/*
 * Holds the pip layout as grid positions and paints a shaded die from it at any size from 4 pixels
 * up. The layout is in grid units, so a caller can apply its own spacing, as face() does with its
 * step and origin.
 */
#include "assets/dicepictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace DicePictures {

QList<QPoint> pips(int face)
{
    switch (face) {
    case 1: return {{1, 1}};
    case 2: return {{0, 0}, {2, 2}};
    case 3: return {{0, 0}, {1, 1}, {2, 2}};
    case 4: return {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
    case 5: return {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}};
    case 6: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}};
    default: return {};
    }
}

QPixmap face(int face, int size)
{
    if (face < 1 || face > 6 || size < 4)
        return {};
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal edge = size;
    const QRectF body(0.5, 0.5, edge - 1, edge - 1);
    QLinearGradient shade(body.topLeft(), body.bottomRight());
    shade.setColorAt(0, QColor(255, 255, 255));
    shade.setColorAt(1, QColor(214, 214, 206));
    p.setPen(QPen(QColor(40, 40, 40), size >= 24 ? 1.2 : 0.8));
    p.setBrush(shade);
    p.drawRoundedRect(body, edge * 0.16, edge * 0.16);

    // Below 24 pixels the pips are relatively larger so that they stay readable: an edge of 15
    // gives a radius of 1.65 instead of about 1.43.
    const qreal radius = edge * (size >= 24 ? 0.095 : 0.11);
    const qreal step = edge * 0.27;
    // This is the centre of pip (0, 0), one step up and left of the middle. With an edge of 100
    // the pips fall at 23, 50 and 77.
    const QPointF origin(edge / 2 - step, edge / 2 - step);
    p.setPen(Qt::NoPen);
    p.setBrush(face == 1 ? QColor(190, 20, 20) : QColor(20, 20, 20));
    for (const QPoint &pip : pips(face)) {
        const QPointF centre = origin + QPointF(pip.x() * step, pip.y() * step);
        p.drawEllipse(centre, face == 1 ? radius * 1.4 : radius, face == 1 ? radius * 1.4 : radius);
    }
    return pixmap;
}

QPixmap smallFace(int value)
{
    // The parameter cannot be called face here, as it would hide the function being called.
    return face(value, 15);
}

} // namespace DicePictures
