/*
 * Fills a pixmap with a green gradient and strews tilted dice over it in rows, and separately
 * paints a gold ribbon with lettering. The dice take their pip positions from DicePictures::pips,
 * while their bodies are painted here under whatever transform the painter holds. Both public
 * functions build a fresh pixmap on every call and keep nothing between calls.
 */
#include "assets/aboutpictures.h"

#include "assets/dicepictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

namespace AboutPictures {

// one die face seen from above, with its pips
static void drawDie(QPainter &p, const QRectF &box, int face)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 250, 245));
    p.drawRoundedRect(box, box.width() * 0.18, box.width() * 0.18);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // A quarter of the edge puts grid positions 0, 1 and 2 at one, two and three quarters of the
    // die: with an edge of 22 the pips lie 5.5, 11 and 16.5 in, each with a radius of 2.
    const qreal step = box.width() / 4.0;
    const qreal radius = box.width() / 11.0;
    for (const QPoint &pip : DicePictures::pips(face)) {
        const QPointF centre(box.left() + step * (1 + pip.x()), box.top() + step * (1 + pip.y()));
        p.drawEllipse(centre, radius, radius);
    }
}

QPixmap background(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient baize(0, 0, size.width(), size.height());
    baize.setColorAt(0, QColor(20, 110, 50));
    baize.setColorAt(1, QColor(5, 60, 25));
    p.fillRect(pixmap.rect(), baize);
    // the same scatter every time
    QRandomGenerator scatter(1994);
    const int side = 22;
    for (int y = 8; y < size.height(); y += 46) {
        for (int x = 6; x < size.width(); x += 40) {
            p.save();
            // The origin moves to the die's middle and the box is centred on it, so the rotation
            // turns the die in place.
            p.translate(x + side / 2.0, y + side / 2.0);
            // The upper bound is exclusive, giving -30 to 29 degrees. Angle and face come from one
            // generator, so swapping or adding draws changes the dice that follow.
            p.rotate(scatter.bounded(-30, 30));
            drawDie(p, QRectF(-side / 2.0, -side / 2.0, side, side), 1 + int(scatter.bounded(6)));
            p.restore();
        }
    }
    return pixmap;
}

QPixmap banner(const QSize &size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the 1.5-pixel outline, which is centred on the edge, inside the
    // pixmap.
    const QRectF ribbon = QRectF(pixmap.rect()).adjusted(1, 1, -1, -1);
    QLinearGradient gold(0, 0, 0, size.height());
    gold.setColorAt(0, QColor(255, 220, 90));
    gold.setColorAt(1, QColor(200, 140, 20));
    p.setPen(QPen(QColor(110, 60, 0), 1.5));
    p.setBrush(gold);
    p.drawRoundedRect(ribbon, 6, 6);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    // QFont needs a positive pixel size, hence the floor: a height of 40 gives 30, a height of 12
    // gives 8.
    font.setPixelSize(qMax(8, size.height() - 10));
    font.setLetterSpacing(QFont::PercentageSpacing, 130);
    p.setFont(font);
    p.setPen(QColor(90, 20, 0));
    p.drawText(ribbon, Qt::AlignCenter, QStringLiteral("TUMBO"));
    return pixmap;
}

} // namespace AboutPictures
