/*
 * Builds two 32-pixel icons from one shared monitor shape, drawn by drawScreen at the place and
 * size the caller gives. Later shapes cover earlier ones, so the order of drawing decides what
 * lies in front.
 */
#include "assets/hostpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace HostPictures {

// The stand hangs below the box: its base line lies 3 under the bottom and the pen adds 1 more, so
// callers must leave 4 free there. The lower screen of connectIcon ends at 26, and its stand at 30
// of 32.
static void drawScreen(QPainter &p, const QRectF &box)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRoundedRect(box, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawRect(box.adjusted(2.5, 2.5, -2.5, -2.5));
    const QPointF foot(box.center().x(), box.bottom());
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.drawLine(foot, foot + QPointF(0, 3));
    p.drawLine(foot + QPointF(-4, 3), foot + QPointF(4, 3));
}

QIcon connectIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // the cable first, so the screens sit on top of its ends
    QPainterPath cable(QPointF(8, 14));
    // The control points lie straight below the start and straight above the end, so the cable
    // leaves downwards, swings across in an S and enters the second screen from above.
    cable.cubicTo(QPointF(8, 30), QPointF(24, 4), QPointF(24, 20));
    p.setPen(QPen(QColor(220, 150, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cable);
    drawScreen(p, QRectF(1, 2, 14, 11));
    drawScreen(p, QRectF(17, 15, 14, 11));
    return QIcon(pixmap);
}

QIcon localInfoIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    drawScreen(p, QRectF(1, 3, 22, 17));
    // the badge overlaps the screen's corner, as the usual "i" does
    const QRectF badge(15, 13, 16, 16);
    // The white rim separates the badge from the screen it overlaps.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(0, 120, 60));
    p.drawEllipse(badge);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const qreal middle = badge.center().x();
    p.drawEllipse(QPointF(middle, badge.top() + 4.5), 1.6, 1.6);
    p.drawRoundedRect(QRectF(middle - 1.4, badge.top() + 7, 2.8, 6.5), 1, 1);
    return QIcon(pixmap);
}

} // namespace HostPictures
