/*
 * Paints a tick, a barred disc and a question mark, each on a transparent square from blank(). The
 * tick and the disc use fractions of the requested size and so scale freely, while the question
 * icon is fixed at 32 pixels.
 */
#include "assets/dialogpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace DialogPictures {

static QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it must be cleared before anything is painted on
    // part of it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap tick(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke is a seventh of the edge, about 4.6 pixels at 32, and the round join keeps the
    // corner of the tick from ending in a spike.
    QPen pen(Qt::black, size / 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(size * 0.18, size * 0.55);
    path.lineTo(size * 0.42, size * 0.80);
    path.lineTo(size * 0.85, size * 0.22);
    p.drawPath(path);
    return pixmap;
}

QPixmap noEntry(int size)
{
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 0, 0), size / 24.0));
    p.setBrush(QColor(210, 20, 20));
    p.drawEllipse(QRectF(size * 0.06, size * 0.06, size * 0.88, size * 0.88));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The bar is centred both ways: 0.2 plus half of 0.6 and 0.42 plus half of 0.16 both come to
    // 0.5.
    p.drawRect(QRectF(size * 0.2, size * 0.42, size * 0.6, size * 0.16));
    return pixmap;
}

QIcon questionIcon()
{
    const int size = 32;
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 120), 2));
    p.setBrush(QColor(255, 240, 120));
    p.drawEllipse(2, 2, size - 4, size - 4);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(22);
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(pixmap);
}

} // namespace DialogPictures
