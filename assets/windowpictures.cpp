/*
 * Paints a grey gradient crossed by faint random curves, and composes an icon from two dice
 * supplied by DicePictures::face. The icon is painted separately for each of four sizes, so small
 * ones are not scaled down from a large one.
 */
#include "assets/windowpictures.h"

#include "assets/dicepictures.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QPainterPath>

namespace WindowPictures {

QPixmap background(const QSize &size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    QLinearGradient base(0, 0, size.width(), size.height());
    base.setColorAt(0, QColor(206, 206, 200));
    base.setColorAt(0.5, QColor(192, 192, 192));
    base.setColorAt(1, QColor(178, 180, 186));
    p.fillRect(pixmap.rect(), base);

    // Faint veins, from a fixed seed so the picture is the same every run.
    QRandomGenerator veins(7794);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 40; ++i) {
        const QPointF start(veins.bounded(size.width()), veins.bounded(size.height()));
        QPainterPath path(start);
        QPointF at = start;
        for (int j = 0; j < 4; ++j) {
            // Upper bounds are exclusive, so a step goes up to 60 sideways but 25 up or down, and
            // the veins tend to run across.
            const QPointF next = at + QPointF(veins.bounded(-60, 61), veins.bounded(-25, 26));
            // The control point is the middle of the step moved by up to 12 pixels each way, which
            // gives the curve a slight bend.
            path.quadTo((at + next) / 2 + QPointF(veins.bounded(-12, 13), veins.bounded(-12, 13)), next);
            at = next;
        }
        const bool light = veins.bounded(2);
        p.setPen(QPen(light ? QColor(232, 232, 228, 50) : QColor(140, 140, 150, 28), 1));
        p.drawPath(path);
    }
    return pixmap;
}

static QPixmap iconPicture(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    // The second die is a finished pixmap drawn rotated, and without smoothing its edges would be
    // jagged.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Whole dice for the sizes used: 10, 20, 30 and 40 pixels for 16, 32, 48 and 64.
    const int die = size * 5 / 8;
    p.drawPixmap(size - die, size - die, DicePictures::face(5, die));
    // The turn is about the die's top-left corner, and this die is painted last so that it lies
    // over the five.
    p.translate(size * 0.36, size * 0.04);
    p.rotate(20);
    p.drawPixmap(0, 0, DicePictures::face(3, die));
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(iconPicture(size));
    return icon;
}

} // namespace WindowPictures
