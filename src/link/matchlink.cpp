/*
 * Drives the chat and game sockets through hosting, connecting and closing, and keeps the enabled
 * states of the controls that go with them. A link starts from a menu click: a host listens on
 * both ports and accepts requests as they arrive, the other side connects both sockets in turn.
 * Every way of closing ends with both sockets closed and linkClosed emitted.
 * m_userClosedConnection tells a close made by cancelling from the others and has to be cleared
 * before a new link starts.
 */
#include "link/matchlink.h"

#include "base/numberforms.h"
#include "link/gamemessages.h"
#include "link/peertext.h"
#include "link/socketcontrol.h"

MatchLink::MatchLink(SocketControl &winsock, SocketControl &playsock, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_winsock(winsock)
    , m_playsock(playsock)
    , m_hooks(std::move(hooks))
{
    connect(&winsock, &SocketControl::ConnectionRequest, this, &MatchLink::winsockConnectionRequest);
    connect(&playsock, &SocketControl::ConnectionRequest, this, &MatchLink::playsockConnectionRequest);
    connect(&playsock, &SocketControl::Connected, this, &MatchLink::playsockConnected);
    connect(&playsock, &SocketControl::SendComplete, this, &MatchLink::playsockSendComplete);
    connect(&playsock, &SocketControl::Error, this, [this](int number, const QString &description) {
        socketError(QStringLiteral("Socket Error"), QStringLiteral("playsock"), number, description);
    });
    connect(&winsock, &SocketControl::Error, this, [this](int number, const QString &description) {
        socketError(QStringLiteral("Winsock Error"), QStringLiteral("winsock"), number, description);
    });
}

void MatchLink::setPorts(quint16 chat, quint16 game)
{
    // Only stored here; the sockets get the numbers at the next host set-up or connect.
    m_chatPort = chat;
    m_gamePort = game;
}

void MatchLink::disableNewMultiplayerGame()
{
    setNewMultiplayerGame(false);
}

void MatchLink::mnuSetupHostClick()
{
    // the game socket is always closed while this item is enabled
    if (m_winsock.State() != 0)
        m_winsock.Close();
    // Left set, it would make playsockSendComplete close the new link after its first send.
    m_userClosedConnection = false;
    m_hosting = true;
    m_hooks.setText(QStringLiteral("Looking up host.."));
    // The ports must be set before Listen, which binds to them at the call.
    m_playsock.setLocalPort(m_gamePort);
    m_winsock.setLocalPort(m_chatPort);
    m_winsock.Listen();
    // Listen succeeds or fails within the call, so any state but 2 (listening) means it was
    // refused.
    if (m_winsock.State() != 2) {
        refusedAtTheCall(QStringLiteral("Unable to listen on port %1: %2")
                             .arg(m_chatPort)
                             .arg(m_winsock.lastErrorDescription()));
        return;
    }
    m_playsock.Listen();
    if (m_playsock.State() != 2) {
        // nothing is left listening on the chat port alone
        refusedAtTheCall(QStringLiteral("Unable to listen on port %1: %2")
                             .arg(m_gamePort)
                             .arg(m_playsock.lastErrorDescription()));
        return;
    }
    // The ports are read back from the sockets because a port set as 0 is replaced by one the
    // system picks.
    m_hooks.setText(QStringLiteral("Host constructed on port %1 and %2, waiting for login..")
                        .arg(m_winsock.LocalPort())
                        .arg(m_playsock.LocalPort()));
    setControls(false, false, true);
}

void MatchLink::mnuConnectToHostClick()
{
    if (m_winsock.State() != 0)
        m_winsock.Close();
    m_userClosedConnection = false;
    // A hook that is not set counts as a cancelled dialog. The chat socket has been closed by then
    // in either case.
    const QString host = m_hooks.chooseHost ? m_hooks.chooseHost() : QString();
    if (host.isEmpty())
        return;
    connectTo(host);
}

void MatchLink::connectTo(const QString &host)
{
    m_userClosedConnection = false;
    m_hosting = false;
    // the host goes to the sockets as it was typed
    for (SocketControl *socket : {&m_winsock, &m_playsock}) {
        socket->setRemoteHost(host);
        socket->setRemotePort(socket == &m_winsock ? m_chatPort : m_gamePort);
        socket->Connect();
        // State 9 straight after the call means the host text was malformed. A failed lookup or a
        // refused connection shows up later, through the Error signal and socketError.
        if (socket->State() == 9) {
            refusedAtTheCall(QStringLiteral("Unable to connect to %1: %2")
                                 .arg(PeerText::forLine(host), socket->lastErrorDescription()));
            return;
        }
    }
    // Reached without waiting for the connections to be made; the sockets may still be looking up
    // the host or connecting.
    setChatEntry(true);
    m_hooks.setSendEnabled(true);
    m_hooks.setText(QStringLiteral("Connected to: ") + PeerText::forLine(m_winsock.RemoteHost()));
    setNewMultiplayerGame(true);
    setControls(false, false, true);
}

void MatchLink::winsockConnectionRequest(int requestId)
{
    // ends the listening; whatever else the chat socket held is dropped
    if (m_winsock.State() != 0)
        m_winsock.Close();
    // The request outlives the Close above only because this runs inside the ConnectionRequest
    // handler, so Accept must not be put off until later.
    m_winsock.Accept(requestId);
    setChatEntry(true);
    m_hooks.setSendEnabled(true);
    m_hooks.setText(QStringLiteral("Connected:") + QString::number(requestId));
    setNewMultiplayerGame(true);
}

void MatchLink::playsockConnectionRequest(int requestId)
{
    // A request that is not accepted here is turned away by the socket control when this handler
    // returns, and the running game keeps its connection.
    if (m_playsock.State() == 7)
        return;
    if (m_playsock.State() != 0)
        m_playsock.Close();
    m_playsock.Accept(requestId);
    // only the host tells its version
    (void)m_playsock.SendData(GameMessages::version(m_hooks.version()));
    m_hooks.reloadMultiplayerHighScores();
    m_hooks.refreshHighlightColor(false);
}

void MatchLink::playsockConnected()
{
    m_hooks.reloadMultiplayerHighScores();
    m_hooks.refreshHighlightColor(false);
}

void MatchLink::mnuCancelConnectionClick()
{
    // Set before the sockets are touched, so that the completion of the last send is recognised in
    // playsockSendComplete.
    m_userClosedConnection = true;
    // The farewell must be sent before the Close below, as SendData needs state 7. When the game
    // socket is already closing (state 8) nothing is sent. Close still lets written data go out
    // and reports its completion.
    if (m_playsock.State() == 7)
        (void)m_playsock.SendData(GameMessages::end);
    setControls(true, true, false);
    m_hooks.setGameState(QStringLiteral("none"));
    setChatEntry(false);
    m_hooks.setSendEnabled(false);
    if (m_winsock.State() != 0)
        m_winsock.Close();
    if (m_playsock.State() != 0)
        m_playsock.Close();
    // Emitted last, when the controls are reset and both sockets are closed, so handlers see the
    // finished state.
    emit linkClosed();
}

void MatchLink::playsockSendComplete()
{
    // Every completed send comes through here; during a running link it must change nothing.
    if (!m_userClosedConnection)
        return;
    m_playsock.Close();
    m_winsock.Close();
    m_hooks.setText(QStringLiteral("Connection terminated"));
}

// An error on either socket ends both connections. Two lines are written, the error itself and
// then the port it came from, such as "Connection terminated on playsock port".
void MatchLink::socketError(const QString &kind, const QString &port, int number, const QString &description)
{
    m_hooks.setText(kind + NumberForms::signedForm(number) + QStringLiteral(" : ") + description);
    setControls(true, true, false);
    m_hooks.setText(QStringLiteral("Connection terminated on ") + port + QStringLiteral(" port"));
    closeBoth();
}

void MatchLink::refusedAtTheCall(const QString &line)
{
    m_hooks.setText(line);
    setControls(true, true, false);
    // Closing also drops the Error event that the refused call left waiting in the event loop, so
    // the failure is reported once and socketError does not run for it.
    closeBoth();
}

void MatchLink::closeBoth()
{
    // Close is called whatever the state, as it also clears a failed socket from 9 back to 0 and
    // drops its waiting events.
    m_winsock.Close();
    m_playsock.Close();
    emit linkClosed();
}

void MatchLink::resetMenusAfterClose()
{
    m_hooks.setGameState(QStringLiteral("none"));
    setControls(true, true, false);
    m_hooks.setSendEnabled(false);
    setChatEntry(false);
}

void MatchLink::remoteEnded()
{
    m_hooks.setText(QStringLiteral("Connection terminated by remote user"));
    // linkClosed goes out from here, before the menus are reset, so its handlers still see the old
    // enabled states; cancelling does it the other way round.
    closeBoth();
    resetMenusAfterClose();
}

void MatchLink::pingFailed()
{
    m_hooks.setText(QStringLiteral("Winsock Error: Unable to reach remote (Ping error)"));
    closeBoth();
    resetMenusAfterClose();
}

void MatchLink::remoteVersion(const QString &peerVersion)
{
    const QString own = m_hooks.version();
    // Equal versions need no answer. A difference is answered once with this side's version, which
    // the peer only reports, so the exchange stops there. The link stays open.
    if (peerVersion == own)
        return;
    (void)m_playsock.SendData(GameMessages::versionunmatch(own));
    // Shortened and blanked for the viewer only; the comparison above used the whole text.
    m_hooks.setText(QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: ") + PeerText::forLine(peerVersion));
}

void MatchLink::remoteVersionUnmatch(const QString &peerVersion)
{
    m_hooks.setText(QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: ") + PeerText::forLine(peerVersion));
}

void MatchLink::setControls(bool setupHost, bool connectToHost, bool cancelConnection)
{
    // Repeated resets are common when closing, and those that change nothing raise no signal. All
    // three values are stored before the signal, so a handler does not see a half-made change.
    if (m_setupHost == setupHost && m_connectToHost == connectToHost && m_cancelConnection == cancelConnection)
        return;
    m_setupHost = setupHost;
    m_connectToHost = connectToHost;
    m_cancelConnection = cancelConnection;
    emit controlsChanged();
}

void MatchLink::setChatEntry(bool enabled)
{
    if (m_chatEntry == enabled)
        return;
    m_chatEntry = enabled;
    emit controlsChanged();
}

void MatchLink::setNewMultiplayerGame(bool enabled)
{
    if (m_newMultiplayerGame == enabled)
        return;
    m_newMultiplayerGame = enabled;
    emit controlsChanged();
}
