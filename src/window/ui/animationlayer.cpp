/*
 * Shows the fireworks and the elk as labels on the client area and passes double-clicks to the
 * gesture counters. Each timer tick advances a model, FireworksShow or ElkRun, and the changes it
 * reports go through showSlot or showElk to showPicture, which updates the labels. burstFrame and
 * elkFrame supply the pictures and keep them for later ticks. Since only changes are applied,
 * labels and models have to start from the same places.
 */
#include "window/ui/animationlayer.h"

#include "assets/elkpictures.h"
#include "assets/fireworkpictures.h"
#include "base/twips.h"
#include "base/ui/look.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {
QLabel *pictureLabel(const QString &name, const QSize &size, QWidget *clientArea)
{
    auto *label = new QLabel(clientArea);
    label->setObjectName(name);
    // Clicks on a picture reach the widget beneath it, so a passing animation does not block the
    // game.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->resize(size);
    label->hide(); // no picture yet
    return label;
}
} // namespace

AnimationLayer::AnimationLayer(QWidget *clientArea, QTimer &fireworksTick, QTimer &elkTick, QObject *parent)
    : QObject(parent ? parent : clientArea)
{
    // The models count frames on their own; a picture set of another length would leave frames
    // missing or unused, so the build stops instead.
    static_assert(FireworkPictures::frameCount == FireworksShow::frameCount);
    static_assert(ElkPictures::frameCount == ElkRun::frameCount);
    const QSize burstSize(FireworkPictures::edge, FireworkPictures::edge);
    for (int i = 0; i < FireworksShow::slotCount; ++i) {
        m_slots[i] = pictureLabel(QStringLiteral("FireAnimation%1").arg(i), burstSize, clientArea);
        // The model starts at this same place and reports only moves away from it, so the label
        // has to be put there first.
        m_slots[i]->move(twips(FireworksShow::designLeft), twips(FireworksShow::designTops[i]));
    }
    m_elkPicture = pictureLabel(QStringLiteral("imgElkAnimate"), QSize(ElkPictures::width, ElkPictures::height),
                                clientArea);
    m_elkPicture->move(twips(ElkRun::designLeft), 0);

    // Beyond the right edge of the window: never seen or clicked, but in the
    // Tab order, so Tab and Space start the elk.
    m_command1 = new QPushButton(QStringLiteral("Command1"), clientArea);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twipRect(11160, 3960, 975, 375));
    m_command1->setFont(Look::sansFont(8.25));
    m_command1->setFocusPolicy(Qt::StrongFocus);
    connect(m_command1, &QPushButton::clicked, this, &AnimationLayer::startElk);

    connect(&fireworksTick, &QTimer::timeout, this, &AnimationLayer::fireworksTimer);
    connect(&elkTick, &QTimer::timeout, this, &AnimationLayer::tmrElkAnimateTimer);
}

AnimationLayer::~AnimationLayer() = default;

void AnimationLayer::setSendIfConnected(std::function<bool()> sendIfConnected)
{
    m_sendIfConnected = std::move(sendIfConnected);
}

void AnimationLayer::setRandomSource(RandomSource *random)
{
    // Both animations draw from the one source, so their draws interleave when they run together.
    // A null pointer returns each to its own clock source.
    m_fireworks.setRandomSource(random);
    m_elk.setRandomSource(random);
}

void AnimationLayer::setFireworksRunning(bool running)
{
    // A stop hides the rockets at once, without waiting for a tick. A start reports no changes;
    // the first tick shows the slots.
    const FireworksShow::Changes changes = m_fireworks.setFireworksRunning(running);
    for (int i = 0; i < FireworksShow::slotCount; ++i)
        showSlot(i, changes[i]);
}

void AnimationLayer::cellDoubleClicked(int index)
{
    if (m_gestures.cellDoubleClicked(index))
        startElk();
}

bool AnimationLayer::captionDoubleClicked()
{
    // The order matters: the click is counted even when no callback is set, and the callback runs
    // only on every fifth double-click. The result is true only when the callback returns true.
    return m_gestures.captionDoubleClicked() && m_sendIfConnected && m_sendIfConnected();
}

void AnimationLayer::watchCaption(QWidget *lblCaption)
{
    // The filter is taken off the old caption first, so its double-clicks no longer count. A null
    // argument just ends the watching.
    if (m_caption)
        m_caption->removeEventFilter(this);
    m_caption = lblCaption;
    if (m_caption)
        m_caption->installEventFilter(this);
}

bool AnimationLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_caption && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        captionDoubleClicked();
    // The base class returns false, so the caption still receives the event after it has been
    // counted.
    return QObject::eventFilter(watched, event);
}

void AnimationLayer::fireworksTimer()
{
    const FireworksShow::Changes changes = m_fireworks.tick();
    for (int i = 0; i < FireworksShow::slotCount; ++i)
        showSlot(i, changes[i]);
}

void AnimationLayer::tmrElkAnimateTimer()
{
    showElk(m_elk.tick());
}

// The frames are drawn when first shown, not at start-up.
const QPixmap &AnimationLayer::burstFrame(int n)
{
    // the empty last frame stays null: a slot showing it is hidden instead
    if (n >= 1 && n < FireworksShow::frameCount && m_burstFrames[n].isNull())
        m_burstFrames[n] = FireworkPictures::frame(n);
    // Entry 0 is never filled, so a slot without a picture yet, or a number out of range, gets a
    // null pixmap and stays hidden.
    return n >= 1 && n <= FireworksShow::frameCount ? m_burstFrames[n] : m_burstFrames[0];
}

const QPixmap &AnimationLayer::elkFrame(int n)
{
    // A null entry marks a frame not fetched so far; later rounds reuse the stored pixmap.
    if (n >= 1 && n <= ElkRun::frameCount && m_elkFrames[n].isNull())
        m_elkFrames[n] = ElkPictures::frame(n);
    return n >= 1 && n <= ElkRun::frameCount ? m_elkFrames[n] : m_elkFrames[0];
}

void AnimationLayer::showSlot(int slot, const PictureChange &change)
{
    // The model is asked after its tick, so picture, place and visibility are the current ones;
    // change only tells which of them to apply.
    showPicture(m_slots[slot], change, burstFrame(m_fireworks.picture(slot)), m_fireworks.place(slot),
                m_fireworks.isShown(slot));
}

void AnimationLayer::showElk(const PictureChange &change)
{
    showPicture(m_elkPicture, change, elkFrame(m_elk.picture()), m_elk.place(), m_elk.isShown());
}

void AnimationLayer::showPicture(QLabel *label, const PictureChange &change, const QPixmap &picture,
                                 const QPoint &twipPlace, bool shown)
{
    if (!change.any())
        return;
    // A picture with nothing to draw stays hidden, so moving it costs nothing.
    const bool visible = shown && !picture.isNull();
    // A null picture leaves the old pixmap on the label, which is hidden below in that case.
    if (change.picture && !picture.isNull())
        label->setPixmap(picture);
    if (change.place)
        label->move(twips(twipPlace.x()), twips(twipPlace.y()));
    // Equal values mean the label is in the wrong state. Going from burst frame 18 to the empty
    // 19, visible and isHidden() are both false, so it is hidden; at the next frame 1 both are
    // true and it is shown again. isHidden() tells the label's own state even while the window is
    // not on screen, which isVisible() would not.
    if (visible == label->isHidden()) {
        label->setVisible(visible);
        if (visible)
            label->raise(); // above whatever was built on the area since
    }
}
