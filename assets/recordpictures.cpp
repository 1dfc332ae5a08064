/*
 * Paints a green gradient and lays five see-through dice over it with drawDie, which works in
 * coordinates centred on the die. Places and sizes are fractions of the requested size, so the
 * arrangement follows the window.
 */
#include "assets/recordpictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace RecordPictures {

static void drawDie(QPainter &p, QPointF centre, qreal size, qreal angle, int face)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF body(-size / 2, -size / 2, size, size);
    p.setPen(QPen(QColor(255, 255, 255, 60), size / 16));
    // Body, rim and pips are white at low alpha, so the baize shows through and the dice stay
    // faint.
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawRoundedRect(body, size / 6, size / 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    const qreal d = size / 4;
    const qreal r = size / 12;
    auto pip = [&](qreal x, qreal y) { p.drawEllipse(QPointF(x * d, y * d), r, r); };
    // Pips are added in layers: odd faces get the middle, 2 and up one diagonal, 4 and up the
    // other, and 6 the two sides. Face 5 is thus the middle plus both diagonals.
    if (face % 2 == 1)
        pip(0, 0);
    if (face >= 2) {
        pip(-1, -1);
        pip(1, 1);
    }
    if (face >= 4) {
        pip(1, -1);
        pip(-1, 1);
    }
    if (face == 6) {
        pip(-1, 0);
        pip(1, 0);
    }
    p.restore();
}

QPixmap tableBackground(QSize size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient baize(0, 0, size.width(), size.height());
    baize.setColorAt(0, QColor(24, 110, 62));
    baize.setColorAt(1, QColor(10, 64, 36));
    p.fillRect(pixmap.rect(), baize);
    // a fixed scatter, so every showing looks the same
    const qreal w = size.width();
    const qreal h = size.height();
    // Die sizes depend on the width alone, which keeps them square. At a width of 800 this one is
    // 80 pixels wide and centred at 88; all five stay within the left fifth.
    drawDie(p, {w * 0.11, h * 0.10}, w * 0.10, 18, 5);
    drawDie(p, {w * 0.12, h * 0.28}, w * 0.09, -24, 3);
    drawDie(p, {w * 0.10, h * 0.46}, w * 0.08, 40, 6);
    drawDie(p, {w * 0.12, h * 0.64}, w * 0.10, 12, 2);
    drawDie(p, {w * 0.10, h * 0.82}, w * 0.09, -35, 4);
    return pixmap;
}

} // namespace RecordPictures
