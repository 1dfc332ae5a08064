#pragma once

#include <QObject>
#include <QString>

#include <functional>

class SocketControl;

// Making and closing the link between two copies: Setup Host, Connect to
// Host, Cancel/Close Connection and the handlers of the socket events that
// accept, report and close the two connections (chat and game). The state
// of the link is the two sockets' states together with the enabled state of
// the connection menu items and the chat entry, which are kept here as
// values that the window's controls follow.
class MatchLink : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MatchLink)

public:
    static constexpr quint16 chatPort = 7793;
    static constexpr quint16 gamePort = 7794;

    struct Hooks {
        std::function<void(const QString &)> setText;
        // the version text exchanged with the peer
        std::function<QString()> version;
        std::function<void(const QString &)> setGameState;
        // the Send button, which the game also switches
        std::function<void(bool)> setSendEnabled;
        std::function<void()> reloadMultiplayerHighScores;
        std::function<void(bool suppressSend)> refreshHighlightColor;
        // shows the Connect To Host dialog; the host chosen, or an empty text
        // when it was cancelled or left empty
        std::function<QString()> chooseHost;
    };

    MatchLink(SocketControl &winsock, SocketControl &playsock, Hooks hooks, QObject *parent = nullptr);

    // The ports listened on and connected to; tests use others. A host set up
    // on port 0 listens where the system puts it.
    void setPorts(quint16 chat, quint16 game);
    quint16 chatPortInUse() const { return m_chatPort; }
    quint16 gamePortInUse() const { return m_gamePort; }

    // Enabled states of the controls that follow the link.
    bool mnuSetupHostEnabled() const { return m_setupHost; }
    bool mnuConnectToHostEnabled() const { return m_connectToHost; }
    bool mnuCancelConnectionEnabled() const { return m_cancelConnection; }
    bool mnuNewMultiplayerGameEnabled() const { return m_newMultiplayerGame; }
    bool txtSendEnabled() const { return m_chatEntry; }
    // Only start-up disables New Multiplayer Game.
    void disableNewMultiplayerGame();

    bool userClosedConnection() const { return m_userClosedConnection; }
    // This side set up the host of the current or last link.
    bool isHost() const { return m_hosting; }

    void mnuSetupHostClick();
    void mnuConnectToHostClick();
    // Also run by New Single Player over a two-player game, by "<disconnect>"
    // and by the state poll when a socket is closing.
    void mnuCancelConnectionClick();
    // Opens both connections to a host already chosen.
    void connectTo(const QString &host);

    // The peer's "<end>": both sockets closed and the link reset, nothing sent.
    void remoteEnded();
    // The peer's "<version:": answered and reported when it differs.
    void remoteVersion(const QString &peerVersion);
    // The peer's "<versionunmatch:".
    void remoteVersionUnmatch(const QString &peerVersion);
    // A failed ping: the link is reset without a word to the peer.
    void pingFailed();

signals:
    void controlsChanged();
    // Both connections were closed here (by the user, the peer, an error or
    // a failed ping).
    void linkClosed();

private:
    void winsockConnectionRequest(int requestId);
    void playsockConnectionRequest(int requestId);
    void playsockConnected();
    void playsockSendComplete();
    void socketError(const QString &kind, const QString &port, int number, const QString &description);
    // Listen or Connect refused at the call: said in the viewer, then the
    // reset that follows a socket error.
    void refusedAtTheCall(const QString &line);
    void closeBoth();
    void resetMenusAfterClose();
    void setControls(bool setupHost, bool connectToHost, bool cancelConnection);
    void setChatEntry(bool enabled);
    void setNewMultiplayerGame(bool enabled);

    SocketControl &m_winsock;
    SocketControl &m_playsock;
    Hooks m_hooks;
    quint16 m_chatPort = chatPort;
    quint16 m_gamePort = gamePort;
    bool m_setupHost = true;
    bool m_connectToHost = true;
    bool m_cancelConnection = false;
    bool m_newMultiplayerGame = false;
    bool m_chatEntry = false;
    bool m_userClosedConnection = false;
    bool m_hosting = false;
};
