#include "peerlink.h"

#include "invariants.h"
#include "link/gamereceiver.h"
#include "link/matchlink.h"
#include "link/ui/linkarea.h"
#include "window/ui/main.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <linux/sockios.h>
#include <sys/ioctl.h>

PeerLink::PeerLink(Main &main)
    : m_main(main)
{
    // Port 0 lets the system choose a free port; open() reads the choice back through
    // serverPort().
    m_chatServer.listen(QHostAddress::LocalHost, 0);
    m_gameServer.listen(QHostAddress::LocalHost, 0);
    connect(&m_chatServer, &QTcpServer::newConnection, this,
            [this] { adopt(m_chatServer.nextPendingConnection(), m_chat); });
    connect(&m_gameServer, &QTcpServer::newConnection, this,
            [this] { adopt(m_gameServer.nextPendingConnection(), m_game); });
}

void PeerLink::adopt(QTcpSocket *socket, QPointer<QTcpSocket> &slot)
{
    if (!socket)
        return;
    // A later connection replaces the earlier one, so each slot holds one socket at most.
    if (slot)
        slot->abort();
    slot = socket;
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { m_bytesTaken += socket->readAll().size(); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

bool PeerLink::isUp() const
{
    // Both ends must agree: the window's controls report state 7 and the sockets here are
    // connected.
    return m_main.Winsock.State() == 7 && m_main.Playsock.State() == 7 && m_chat && m_game
           && m_chat->state() == QAbstractSocket::ConnectedState && m_game->state() == QAbstractSocket::ConnectedState;
}

bool PeerLink::ensure(bool connected, bool windowHosts)
{
    if (!connected) {
        close();
        return false;
    }
    // A link that is up in the other role does not count and is rebuilt.
    if (isUp() && m_windowHosts == windowHosts)
        return true;
    close();
    if (open(windowHosts))
        return true;
    ++m_connectFailures;
    close();
    return false;
}

void PeerLink::close()
{
    Invariants::note(QStringLiteral("closing the link"));
    if (m_main.Winsock.State() != 0 || m_main.Playsock.State() != 0
        || m_main.linkArea()->link().mnuCancelConnectionEnabled())
        m_main.linkArea()->link().mnuCancelConnectionClick();
    // A socket that never connected emits no disconnected signal, so it is deleted here
    // explicitly; for the others a second deleteLater() has no further effect.
    for (QTcpSocket *socket : {m_chat.data(), m_game.data()}) {
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    }
    m_chat.clear();
    m_game.clear();
}

bool PeerLink::open(bool windowHosts)
{
    Invariants::note(QStringLiteral("opening the link, the window %1").arg(windowHosts ? "hosting" : "connecting"));
    m_windowHosts = windowHosts;
    MatchLink &link = m_main.linkArea()->link();
    if (windowHosts) {
        link.setPorts(0, 0);
        link.mnuSetupHostClick();
        if (m_main.Winsock.State() != 2 || m_main.Playsock.State() != 2)
            return false;
        for (auto [slot, port] : {std::pair{&m_chat, m_main.Winsock.LocalPort()},
                                  std::pair{&m_game, m_main.Playsock.LocalPort()}}) {
            auto *socket = new QTcpSocket(this);
            // Adopted before connecting, so the handlers are in place before any data can arrive.
            adopt(socket, *slot);
            socket->connectToHost(QHostAddress::LocalHost, port);
        }
    } else {
        link.setPorts(m_chatServer.serverPort(), m_gameServer.serverPort());
        link.connectTo(QStringLiteral("127.0.0.1"));
    }
    // Connecting is asynchronous on both sides, and adopt() for an incoming connection runs from
    // these events, so the link can only come up while they are processed.
    const QDeadlineTimer deadline(3000);
    while (!isUp() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return isUp();
}

// Bytes a socket's kernel queue holds: to be read (FIONREAD) or not yet
// acknowledged by the other end (SIOCOUTQ).
static int kernelQueue(const QTcpSocket *socket, unsigned long request)
{
    // A missing socket or a failed query counts as an empty queue.
    int bytes = 0;
    return socket && ioctl(int(socket->socketDescriptor()), request, &bytes) == 0 ? bytes : 0;
}

QTcpSocket *PeerLink::windowEnd() const
{
    if (!m_game)
        return nullptr;
    // The two ends mirror each other's ports: if m_game has local port 40000, the window's end is
    // the socket whose peer port is 40000.
    for (QTcpSocket *socket : m_main.Playsock.findChildren<QTcpSocket *>()) {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->peerPort() == m_game->localPort())
            return socket;
    }
    return nullptr;
}

bool PeerLink::deliver(const QByteArray &bytes)
{
    if (!isUp())
        return false;
    m_game->write(bytes);
    m_game->flush();
    // Taken once nothing is on its way: not in the peer's buffer, not in the
    // kernel unacknowledged, not in the kernel waiting to be read on the
    // window's end, not held by the window's socket control (the piece taken
    // and Qt's buffer behind it), and not left for the receiver's next turn. A busy machine may hold loopback bytes back for a while, and what
    // came later would act in the next input. A link closed meanwhile (by
    // "<end>") takes no more.
    const QDeadlineTimer deadline(5000);
    int quiet = 0;
    while (quiet < 2 && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        if (!isUp())
            return true;
        const QTcpSocket *end = windowEnd();
        const bool idle = m_game && m_game->bytesToWrite() == 0 && kernelQueue(m_game, SIOCOUTQ) == 0
                          && kernelQueue(end, FIONREAD) == 0
                          && m_main.Playsock.BytesReceived() == 0 && m_main.linkArea()->receiver().waiting() == 0;
        quiet = idle ? quiet + 1 : 0;
    }
    if (quiet < 2)
        ++m_unsettled;
    return true;
}
