#pragma once

#include "base/colournumber.h"

#include <QObject>
#include <QString>

#include <functional>

class GameReceiver;
class MatchLink;
class SocketControl;
struct HighlightColors;

// Watching the link from the three upkeep timers: the ping of a two-player
// game (which also cleans up a game connection lost to an error), the focus
// notice that tells the peer when this window is minimised or back, and the
// state poll that shows both sockets' states, closes the link when the peer
// has closed its end (once everything it sent before has been acted on),
// and works out the turn light and the colours of the player headers. What the display shows is kept here as values; the
// widgets follow them and are touched only when a value changes.
class LinkUpkeep : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkUpkeep)

public:
    enum TurnLight { noLight = 0, stopLight = 1, cautionLight = 2, goLight = 3 };

    struct Hooks {
        std::function<bool()> isMultiPlayerGame;
        // Roll or Complete Turn is enabled: the local player's turn
        std::function<bool()> localTurn;
        std::function<bool()> isMinimized;
    };

    LinkUpkeep(SocketControl &winsock, SocketControl &playsock, const GameReceiver &receiver, MatchLink &link,
               const HighlightColors &colours, Hooks hooks, QObject *parent = nullptr);

    // The three timer handlers.
    void pingRemoteUserTimer();
    void timer1Timer();
    void tmrStateCheckerTimer();

    bool focusReported() const { return m_focusReported; }

    QString txtState() const { return m_chatState; }
    QString txtPlayState() const { return m_playState; }
    TurnLight turnLight() const { return m_light; }
    // The back colours of the "Player 1" and "Player 2" headers.
    ColourNumber localHeaderColour() const { return m_localHeader; }
    ColourNumber peerHeaderColour() const { return m_peerHeader; }

    // Shows light 1 (stop), 2 (caution) or 3 (go); any other number changes
    // nothing.
    void showTurnLight(qint16 light);

signals:
    // Something the status display shows has changed.
    void displayChanged();

private:
    template <typename T>
    void setShown(T &field, const T &value)
    {
        if (field != value) {
            field = value;
            m_changed = true;
        }
    }

    // Something received on either socket has not been acted on yet.
    bool stillHandingOn() const;

    SocketControl &m_winsock;
    SocketControl &m_playsock;
    const GameReceiver &m_receiver;
    MatchLink &m_link;
    const HighlightColors &m_colours;
    Hooks m_hooks;
    bool m_focusReported = false;
    QString m_chatState;
    QString m_playState;
    TurnLight m_light = noLight;
    ColourNumber m_localHeader = Colours::plainButton;
    ColourNumber m_peerHeader = Colours::plainButton;
    bool m_changed = false;
};
