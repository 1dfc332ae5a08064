#pragma once

#include "window/elkgestures.h"
#include "window/elkrun.h"
#include "window/fireworksshow.h"

#include <QObject>
#include <QPixmap>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QWidget;
class RandomSource;

// The fireworks and the elk over the main window's client area: six rocket
// pictures, the elk picture and the button that starts the elk, which lies
// beyond the visible area where only the Tab key reaches it. The pictures lie
// above everything else and let the mouse through. Each animation runs on
// its own timer tick and touches a picture only when what it shows changes,
// so nothing is done while nothing moves.
class AnimationLayer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AnimationLayer)

public:
    AnimationLayer(QWidget *clientArea, QTimer &fireworksTick, QTimer &elkTick, QObject *parent = nullptr);
    ~AnimationLayer() override;

    // Sends "<heremoosymoosy>" on the game connection when it is connected;
    // says whether it sent.
    void setSendIfConnected(std::function<bool()> sendIfConnected);
    // Both animations draw from this source; null gives each its own clock
    // back.
    void setRandomSource(RandomSource *random);

    bool fireworksRunning() const { return m_fireworks.fireworksRunning(); }
    void setFireworksRunning(bool running);
    bool elkRunning() const { return m_elk.elkRunning(); }
    void startElk() { m_elk.start(); }

    // Cell DblClick: the third on the peer's grand total starts the elk.
    void cellDoubleClicked(int index);
    // lblCaption DblClick: every fifth asks the peer for its elk; true when
    // the call went out.
    bool captionDoubleClicked();
    // Takes the double-clicks on the caption label as they come.
    void watchCaption(QWidget *lblCaption);

    // the tick handlers of the two timers
    void fireworksTimer();
    void tmrElkAnimateTimer();

    const FireworksShow &fireworks() const { return m_fireworks; }
    const ElkRun &elk() const { return m_elk; }
    const ElkGestures &gestures() const { return m_gestures; }
    QLabel *FireAnimation(int slot) const { return m_slots.at(slot); }
    QLabel *imgElkAnimate() const { return m_elkPicture; }
    QPushButton *Command1() const { return m_command1; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const QPixmap &burstFrame(int n);
    const QPixmap &elkFrame(int n);
    void showSlot(int slot, const PictureChange &change);
    void showElk(const PictureChange &change);
    static void showPicture(QLabel *label, const PictureChange &change, const QPixmap &picture,
                            const QPoint &twipPlace, bool shown);

    FireworksShow m_fireworks;
    ElkRun m_elk;
    ElkGestures m_gestures;
    std::function<bool()> m_sendIfConnected;
    QWidget *m_caption = nullptr;

    std::array<QPixmap, FireworksShow::frameCount + 1> m_burstFrames; // [0]: none
    std::array<QPixmap, ElkRun::frameCount + 1> m_elkFrames;          // [0]: none
    std::array<QLabel *, FireworksShow::slotCount> m_slots{};
    QLabel *m_elkPicture;
    QPushButton *m_command1;
};
