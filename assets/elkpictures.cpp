#include "assets/elkpictures.h"

#include "assets/framecache.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ElkPictures {

namespace {
const QColor outline(52, 30, 14);
const QColor hide(132, 82, 44);
const QColor belly(92, 56, 28);
const QColor shanks(176, 150, 118); // the pale lower legs
const QColor antler(232, 210, 165);
const QColor antlerEdge(118, 88, 48);

qreal radians(qreal degrees)
{
    return degrees * std::numbers::pi / 180;
}

QPointF along(const QPointF &from, qreal length, qreal degreesFromDown)
{
    const qreal a = radians(degreesFromDown);
    return from + QPointF(std::sin(a) * length, std::cos(a) * length);
}

// One leg from hip or shoulder: the upper part in the hide's colour, the
// lower part pale, a knobbly joint and a dark hoof. forward swings the leg
// towards the head; bend folds the lower part back at the joint.
void drawLeg(QPainter &p, const QPointF &top, qreal forward, qreal bend, bool far)
{
    const qreal upperLength = 16, lowerLength = 18;
    const QPointF joint = along(top, upperLength, forward);
    const QPointF hoof = along(joint, lowerLength, forward - bend);
    const QColor upper = far ? hide.darker(135) : hide;
    const QColor lower = far ? shanks.darker(135) : shanks;
    const QColor edge = far ? outline.darker(120) : outline;

    p.setPen(QPen(edge, 7.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, joint);
    p.setPen(QPen(edge, 5.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(joint, hoof);
    p.setPen(QPen(upper, 5.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(top, joint);
    p.setPen(QPen(lower, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(joint, hoof);
    p.setPen(QPen(edge, 0.9));
    p.setBrush(lower);
    p.drawEllipse(joint, 2.4, 2.4);

    // the hoof, split in two, turned with the lower leg
    p.save();
    p.translate(hoof);
    p.rotate(-(forward - bend));
    p.setPen(QPen(edge, 0.8));
    p.setBrush(QColor(38, 26, 18));
    QPainterPath cloven;
    cloven.moveTo(-2, -1.2);
    cloven.lineTo(2.2, -1.2);
    cloven.lineTo(3, 2);
    cloven.lineTo(-2.4, 2);
    cloven.closeSubpath();
    p.drawPath(cloven);
    p.restore();
}

// A broad palm with short tines round its outer edge, from the crown
// outwards along x, opening upwards (towards negative y).
QPainterPath antlerPath(qreal span, qreal height)
{
    static constexpr QPointF outlinePoints[] = {
        {0.00, 0.00}, {0.18, -0.22}, {0.14, -0.55}, {0.06, -0.92}, {0.24, -0.72}, {0.32, -1.00},
        {0.44, -0.76}, {0.60, -0.98}, {0.67, -0.70}, {0.86, -0.84}, {0.84, -0.58}, {1.00, -0.56},
        {0.86, -0.42}, {0.94, -0.26}, {0.66, -0.28}, {0.38, -0.16}, {0.22, 0.04},
    };
    QPainterPath palm;
    bool first = true;
    for (const QPointF &point : outlinePoints) {
        const QPointF at(point.x() * span, point.y() * height);
        if (std::exchange(first, false))
            palm.moveTo(at);
        else
            palm.lineTo(at);
    }
    palm.closeSubpath();
    return palm;
}

// turn: the direction the antler grows, in degrees clockwise from the
// right; mirrored: its palm opens to the other side of that direction.
void drawAntler(QPainter &p, const QPointF &crown, qreal turn, bool mirrored, qreal span, qreal height, bool far)
{
    p.save();
    p.translate(crown);
    p.rotate(turn);
    if (mirrored)
        p.scale(1, -1);
    p.setPen(QPen(far ? antlerEdge.darker(125) : antlerEdge, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(far ? antler.darker(118) : antler);
    p.drawPath(antlerPath(span, height));
    p.restore();
}

QPainterPath bodyPath()
{
    QPainterPath body;
    body.moveTo(9, 43);
    body.cubicTo(14, 39, 23, 37, 30, 31);   // the back up to the hump
    body.cubicTo(34, 27, 39, 28, 42, 33);   // over the shoulders
    body.cubicTo(46, 38, 48, 45, 46, 52);   // the chest
    body.cubicTo(42, 58, 32, 56, 24, 56);   // the belly
    body.cubicTo(16, 57, 8, 56, 6, 50);     // the haunch
    body.cubicTo(5, 47, 6, 45, 9, 43);
    return body;
}

QPainterPath headPath()
{
    QPainterPath head;
    head.moveTo(38, 33);                    // the neck, from the shoulders
    head.cubicTo(40, 28, 43, 24, 47, 23);   // up to the crown
    head.cubicTo(51, 22, 54, 24, 57, 28);   // the long face
    head.cubicTo(60, 31, 62.3, 33, 62.3, 37); // the overhanging nose
    head.cubicTo(62.3, 40, 60, 41, 58, 40);
    head.cubicTo(56, 41, 53, 41, 51, 39);   // the lips and jaw
    head.cubicTo(49, 41, 48, 44, 46, 47);   // the throat
    head.lineTo(40, 44);
    head.closeSubpath();
    return head;
}

QImage drawFrame(int frame)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const qreal pi = std::numbers::pi;
    const qreal phase = 2 * pi * (frame - 1) / frameCount;
    const qreal bob = 1.2 * std::cos(2 * phase); // up and down twice a stride
    const qreal nod = 4 * std::sin(phase + 0.6); // degrees, head and antlers

    // A trot: each front leg moves with the hind leg on the other side. The
    // legs stand behind the body, which covers their tops.
    auto swing = [phase](qreal offset) { return std::sin(phase + offset); };
    auto lift = [phase](qreal offset) { return std::max(0.0, std::cos(phase + offset)); };
    const QPointF shoulder(38, 49 + bob), hip(18, 49 + bob);
    drawLeg(p, shoulder + QPointF(-3, 0), 26 * swing(pi), 55 * lift(pi), true);
    drawLeg(p, hip + QPointF(3, 0), 20 * swing(0) - 3, -35 * lift(0), true);
    drawLeg(p, hip, 20 * swing(pi) - 3, -35 * lift(pi), false);
    drawLeg(p, shoulder, 26 * swing(0), 55 * lift(0), false);

    p.translate(0, bob);
    // The head nods about the top of the neck.
    QTransform nodding;
    nodding.translate(42, 36);
    nodding.rotate(nod);
    nodding.translate(-42, -36);

    p.save();
    p.setTransform(nodding, true);
    drawAntler(p, QPointF(49, 23), -35, false, 15, 14, true);
    p.restore();

    // body, tail, neck and head in one outline
    QPainterPath tail;
    tail.addEllipse(QPointF(6.5, 44 - 0.8 * std::sin(phase * 2)), 2.3, 3.1);
    const QPainterPath coatShape = bodyPath().united(tail).united(nodding.map(headPath()));
    QLinearGradient coat(0, 26, 0, 58);
    coat.setColorAt(0, hide.lighter(115));
    coat.setColorAt(1, belly);
    p.setPen(QPen(outline, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(coat);
    p.drawPath(coatShape);

    p.setTransform(nodding, true);
    // the muzzle a shade lighter, the bell under the throat, the ear
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 118, 74, 150));
    p.drawEllipse(QPointF(59, 36.5), 4, 3.4);
    p.setPen(QPen(outline, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath bell;
    bell.moveTo(46, 43);
    bell.cubicTo(48.5, 46, 48.5, 50, 46.5, 53);
    bell.cubicTo(44.5, 50, 44, 46, 44.5, 44);
    p.setBrush(belly);
    p.drawPath(bell);
    QPainterPath ear;
    ear.moveTo(44, 27);
    ear.cubicTo(41, 24, 38, 23, 36, 24.5);
    ear.cubicTo(38, 27, 41, 28.5, 44, 29);
    p.setBrush(hide.darker(110));
    p.drawPath(ear);
    drawAntler(p, QPointF(46, 24), -168, true, 21, 17, false);
    // eye, with a blink once a stride
    if (frame == 7) {
        p.drawLine(QPointF(50.2, 28.6), QPointF(53.4, 28.6));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(51.8, 28.2), 2.1, 2.1);
        p.setBrush(QColor(20, 12, 6));
        p.drawEllipse(QPointF(52.4, 28.4), 1.15, 1.15);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 22, 10));
    p.drawEllipse(QPointF(61.2, 36.4), 1.1, 0.8);
    return image;
}
} // namespace

const QImage &frameImage(int frame)
{
    static const FrameCache<frameCount> frames(drawFrame);
    return frames.frame(frame);
}

QPixmap frame(int frame)
{
    return QPixmap::fromImage(frameImage(frame));
}

} // namespace ElkPictures
