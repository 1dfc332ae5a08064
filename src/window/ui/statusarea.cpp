/*
 * Draws two black frames at the foot of the client area and sets the version and credit over the
 * inner one. The label is a child of the client area, not of this widget, so lowering this widget
 * puts the frames behind it.
 */
#include "window/ui/statusarea.h"

#include "base/twips.h"
#include "base/ui/look.h"
#include "window/appinfo.h"

#include <QLabel>
#include <QPainter>

namespace {
// in twips, from the top left of the client area
constexpr int areaLeft = 120, areaTop = 6000, areaWidth = 9255, areaHeight = 735;
constexpr int frameLeft = 4080, frameTop = 6100, frameWidth = 4575, frameHeight = 545;
} // namespace

StatusArea::StatusArea(QWidget *clientArea)
    : QWidget(clientArea)
{
    // the frames lie under everything else in the area and take no clicks
    setGeometry(twipRect(areaLeft, areaTop, areaWidth, areaHeight));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    lower();

    m_caption = new QLabel(captionText(), clientArea);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    m_caption->setTextFormat(Qt::PlainText);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setFont(Look::sansFont(8.25, true));
    m_caption->setGeometry(twipRect(4080, 6120, 4575, 255));
    Look::setBackColour(m_caption, Colours::plainButton);
}

QString StatusArea::captionText()
{
    return AppInfo::version + QLatin1Char(' ') + AppInfo::credit;
}

void StatusArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::black);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so that pixel is
    // taken off to stay inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The frame is given from the client area's corner; taking off pos() turns it into this
    // widget's own coordinates.
    const QRect frame = twipRect(frameLeft, frameTop, frameWidth, frameHeight).translated(-pos());
    p.drawRect(frame.adjusted(0, 0, -1, -1));
}
