/*
 * Paints a firework as a numbered series of images, all derived from the frame number alone.
 * drawFrame picks the rocket, the burst or an empty image; drawBurst turns the frame into a time
 * from 0 to 1 and computes radius, colours, fading and sinking from it. Random offsets come from
 * generators seeded inside the drawing code, so the frames can be drawn in any order with the same
 * result. FrameCache keeps the finished images, and frame() converts one to a pixmap on request.
 */
#include "assets/fireworkpictures.h"

#include "assets/framecache.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace FireworkPictures {

namespace {
constexpr QPointF centre(edge / 2.0, edge / 2.0);
constexpr int outerSparks = 20;
constexpr int innerSparks = 10;

// Blends a towards b by t and ignores the alpha of both inputs. Only alpha is clamped: t must stay
// within 0 to 1, or a channel could leave the range QColor accepts.
QColor mixed(const QColor &a, const QColor &b, qreal t, qreal alpha)
{
    auto channel = [t](int x, int y) { return int(x + (y - x) * t); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  int(255 * std::clamp(alpha, 0.0, 1.0)));
}

// A soft round glow: bright in the middle, gone at the rim.
void drawGlow(QPainter &p, const QPointF &at, qreal radius, const QColor &core, const QColor &rim)
{
    QRadialGradient glow(at, radius);
    glow.setColorAt(0, core);
    glow.setColorAt(0.45, rim);
    // The rim colour is repeated with zero alpha, so the glow fades out without changing hue.
    glow.setColorAt(1, QColor(rim.red(), rim.green(), rim.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(at, radius, radius);
}

void drawRocket(QPainter &p)
{
    drawGlow(p, centre, 11, QColor(255, 200, 90, 150), QColor(255, 120, 0, 70));
    // The gradient's centre sits up and left of the ball's, which puts the highlight off centre
    // and makes the disc look round.
    QRadialGradient ball(centre + QPointF(-1.5, -1.5), 5.5);
    ball.setColorAt(0, QColor(255, 240, 180));
    ball.setColorAt(0.5, QColor(255, 150, 20));
    ball.setColorAt(1, QColor(220, 80, 0));
    p.setBrush(ball);
    p.setPen(QPen(QColor(170, 60, 0), 0.8));
    p.drawEllipse(centre, 4.5, 4.5);
}

// One streak from the middle outwards, fading towards its tail, with a
// bright head. A faint dark edge keeps it plain on the light window too.
void drawSpark(QPainter &p, const QPointF &tail, const QPointF &head, const QColor &colour, qreal width)
{
    QLinearGradient edging(tail, head);
    edging.setColorAt(0, QColor(90, 20, 0, 0));
    edging.setColorAt(1, QColor(90, 20, 0, int(70 * colour.alphaF())));
    // The edging is 1.6 wider than the streak, so 0.8 shows on either side once the streak is
    // painted over it.
    p.setPen(QPen(QBrush(edging), width + 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tail, head);
    QLinearGradient trail(tail, head);
    trail.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 0));
    trail.setColorAt(1, colour);
    p.setPen(QPen(QBrush(trail), width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tail, head);
    p.setPen(Qt::NoPen);
    p.setBrush(mixed(colour, Qt::white, 0.5, colour.alphaF()));
    p.drawEllipse(head, width * 0.75, width * 0.75);
}

// Frames 2 to 18; t runs from 0 at the burst to 1 at the last trace.
void drawBurst(QPainter &p, int frame)
{
    const qreal t = (frame - 2) / 16.0;
    // Half-way, at frame 10, t is 0.5 and spread is already 0.875, so the radius is about 35.6 of
    // its final 40.
    const qreal spread = 1 - (1 - t) * (1 - t) * (1 - t); // fast at first, then slowing
    // The end radius is bounded by the picture: an outer spark reaches at most 1.04 times 40, or
    // 41.6, and sinks by 4, which stays within the 50 pixels from centre to edge.
    const qreal radius = 5 + 35 * spread;
    const qreal droop = 4 * t * t; // the sparks sink as they burn out
    // Full strength up to t = 0.45, then a straight fall to 0.1 at the last burst frame.
    const qreal fade = t < 0.45 ? 1 : 1 - (t - 0.45) / 0.55 * 0.9;

    // The alphas fall with the frame number: 140, 95 and 50 for the core in frames 2, 3 and 4. By
    // frame 6 the formula would be negative, so the limit matters.
    if (frame <= 4) // the flash of the burst
        drawGlow(p, centre, radius * 1.2 + 8, QColor(255, 255, 230, int(230 - 45 * frame)),
                 QColor(255, 190, 80, int(150 - 28 * frame)));

    const QColor hot(255, 240, 160), gold(255, 160, 0), ember(225, 35, 20);
    // This reaches 1 at t = 1/3, before the switch to the second blend at 0.35. Both blends are
    // then plain gold, so the colour does not jump.
    const qreal warm = std::min(1.0, t * 3);
    const QColor outer = t < 0.35 ? mixed(hot, gold, warm, fade) : mixed(gold, ember, (t - 0.35) / 0.65, fade);
    const QColor inner = mixed(QColor(235, 60, 220), QColor(120, 40, 230), t, fade * 0.95);
    // The streak is 0.45 of the radius up to t = 0.6, then shrinks to 0.25 of it at the end.
    const qreal trail = radius * (t < 0.6 ? 0.45 : 0.45 - (t - 0.6) * 0.5);
    const qreal width = 2.4 - 1.2 * t;

    // The same slight unevenness of the ring in every frame.
    QRandomGenerator jitter(7793);
    for (int k = 0; k < outerSparks; ++k) {
        // Slots are 18 degrees wide and the offset is below 0.3 of a slot, so neighbouring sparks
        // cannot cross.
        const qreal angle = 2 * std::numbers::pi * (k + jitter.bounded(0.3)) / outerSparks;
        const qreal reach = radius * (0.92 + jitter.bounded(0.12));
        const QPointF dir(std::cos(angle), std::sin(angle));
        const QPointF head = centre + dir * reach + QPointF(0, droop);
        // The tail sinks half as far as the head, which bends the streaks' direction downwards as
        // they burn out.
        const QPointF tail = centre + dir * (reach - trail) + QPointF(0, droop * 0.5);
        drawSpark(p, tail, head, outer, width);
    }
    for (int k = 0; k < innerSparks; ++k) {
        // The half-slot offset starts the inner ring at 18 degrees, with 36 degrees between
        // sparks.
        const qreal angle = 2 * std::numbers::pi * (k + 0.5) / innerSparks;
        const qreal reach = radius * 0.55;
        const QPointF dir(std::cos(angle), std::sin(angle));
        const QPointF head = centre + dir * reach + QPointF(0, droop * 0.8);
        const QPointF tail = centre + dir * (reach - trail * 0.6) + QPointF(0, droop * 0.4);
        drawSpark(p, tail, head, inner, width * 0.85);
    }

    // Glitter: as the ring burns out, points twinkle along its trail.
    if (t >= 0.4) {
        // The seed depends on the frame, so the points move between frames yet are the same in
        // every run. The first frame with glitter is 9, where t is about 0.44.
        QRandomGenerator twinkle(frame * 31);
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 26; ++k) {
            const qreal angle = twinkle.bounded(2 * std::numbers::pi);
            const qreal reach = radius * (0.35 + twinkle.bounded(0.7));
            const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * reach
                               + QPointF(0, droop * (0.3 + twinkle.bounded(0.9)));
            const qreal size = 0.5 + twinkle.bounded(0.9);
            p.setBrush(QColor(255, 215, 40, int(255 * fade * (0.4 + twinkle.bounded(0.6)))));
            p.drawEllipse(at, size, size);
        }
    }
}

QImage drawFrame(int frame)
{
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The last frame is a real, fully transparent image, unlike the null image given for a number
    // out of range.
    if (frame == frameCount)
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (frame == 1)
        drawRocket(p);
    else
        drawBurst(p, frame);
    return image;
}
} // namespace

const QImage &frameImage(int frame)
{
    // The first call draws all the frames, whichever number is asked for, and later calls just
    // look one up.
    static const FrameCache<frameCount> frames(drawFrame);
    return frames.frame(frame);
}

QPixmap frame(int frame)
{
    return QPixmap::fromImage(frameImage(frame));
}

} // namespace FireworkPictures
