#include "link/socketcontrol.h"

#include "base/westerntext.h"

#include <QHostInfo>
#include <QNetworkInterface>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#ifdef Q_OS_LINUX
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#endif

namespace {

int errorNumber(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return SocketControl::errorConnectionRefused;
    case QAbstractSocket::HostNotFoundError: return SocketControl::errorHostNotFound;
    case QAbstractSocket::SocketTimeoutError: return SocketControl::errorTimedOut;
    case QAbstractSocket::AddressInUseError: return SocketControl::errorAddressInUse;
    case QAbstractSocket::SocketAccessError: return SocketControl::errorAccessDenied;
    case QAbstractSocket::NetworkError: return SocketControl::errorNetworkDown;
    case QAbstractSocket::SocketResourceError: return SocketControl::errorNoBufferSpace;
    default: return SocketControl::errorConnectionAborted;
    }
}

} // namespace

SocketControl::SocketControl(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &SocketControl::onNewConnection);
}

SocketControl::~SocketControl()
{
    // The sockets are children and would otherwise be torn down after this
    // object's members, still calling back into it.
    const auto sockets = findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        delete socket;
    }
}

quint16 SocketControl::LocalPort() const
{
    if (m_server->isListening())
        return m_server->serverPort();
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        return m_socket->localPort();
    return m_localPort;
}

void SocketControl::setLocalPort(quint16 port)
{
    m_localPort = port;
}

void SocketControl::Listen()
{
    ++m_callDepth;
    const auto leave = qScopeGuard([this] { --m_callDepth; });
    Close();
    if (!m_server->listen(QHostAddress::Any, m_localPort))
        fail(errorNumber(m_server->serverError()), m_server->errorString());
}

void SocketControl::Connect()
{
    ++m_callDepth;
    const auto leave = qScopeGuard([this] { --m_callDepth; });
    Close();
    if (!isWellFormedHost(m_remoteHost)) {
        fail(errorHostNotFound, tr("Malformed host name or address"));
        return;
    }
    auto *socket = new QTcpSocket(this);
    socket->setReadBufferSize(readChunk);
    m_socket = socket;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        tune(socket);
        if (socket == m_socket)
            raise([this] { emit Connected(); });
    });
    wire(socket);
    socket->connectToHost(m_remoteHost, m_remotePort);
}

void SocketControl::Accept(int requestId)
{
    ++m_callDepth;
    const auto leave = qScopeGuard([this] { --m_callDepth; });
    if (!m_held || requestId != m_heldId) {
        fail(errorInvalidOperation, tr("No connection request %1 to accept").arg(requestId));
        return;
    }
    QTcpSocket *socket = m_held;
    m_held = nullptr;
    // One peer a control: accepting ends the listening.
    m_server->close();
    if (m_socket)
        letGo(m_socket);
    m_inbox.clear();
    m_peerClosed = false;
    m_failed = false;
    adopt(socket);
}

void SocketControl::Close()
{
    ++m_callDepth;
    const auto leave = qScopeGuard([this] { --m_callDepth; });
    ++m_generation;
    // a drain queued for the old connection is dropped with it
    m_drainQueued = false;
    m_server->close();
    // Inside its own ConnectionRequest handler a request survives the close,
    // because Accept follows on the closed control.
    if (m_held && !m_inRequest) {
        refuse(m_held);
        m_held = nullptr;
    }
    if (m_socket) {
        letGo(m_socket);
        m_socket = nullptr;
    }
    m_inbox.clear();
    m_peerClosed = false;
    m_failed = false;
}

bool SocketControl::SendData(const QString &text)
{
    if (State() != 7)
        return false;
    const QByteArray bytes = WesternText::encode(text);
    if (m_socket->bytesToWrite() + bytes.size() > maxUnsent)
        return false;
    return m_socket->write(bytes) == bytes.size();
}

QString SocketControl::GetData()
{
    const QString text = WesternText::decode(m_inbox);
    m_inbox.clear();
    if (m_socket && m_socket->bytesAvailable() > 0)
        drainLater();
    return text;
}

qsizetype SocketControl::BytesReceived() const
{
    return m_inbox.size() + (m_socket ? m_socket->bytesAvailable() : 0);
}

int SocketControl::State() const
{
    if (m_failed)
        return 9;
    if (m_socket) {
        if (m_peerClosed)
            return 8;
        switch (m_socket->state()) {
        case QAbstractSocket::HostLookupState: return 4;
        case QAbstractSocket::ConnectedState: return 7;
        case QAbstractSocket::UnconnectedState:
        case QAbstractSocket::ClosingState: return 8;
        default: return 6;
        }
    }
    if (m_server->isListening())
        return m_held ? 3 : 2;
    return 0;
}

QString SocketControl::LocalIP() const
{
    const auto addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QStringLiteral("127.0.0.1");
}

QString SocketControl::LocalHostName() const
{
    return QHostInfo::localHostName();
}

void SocketControl::onNewConnection()
{
    while (m_server->isListening() && m_server->hasPendingConnections()) {
        QTcpSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            break;
        socket->setParent(this);
        socket->setReadBufferSize(readChunk);
        // One peer a control: refuse all other connections.
        if (m_held || m_socket) {
            refuse(socket);
            continue;
        }
        m_held = socket;
        m_heldId = int(socket->socketDescriptor());
        m_inRequest = true;
        emit ConnectionRequest(m_heldId);
        m_inRequest = false;
        // Not accepted by its handler: the peer is turned away.
        if (m_held == socket) {
            m_held = nullptr;
            refuse(socket);
        }
    }
}

void SocketControl::tune(QTcpSocket *socket)
{
    // The messages are short and answer each other; waiting to gather them
    // (Nagle's rule against the peer's delayed acknowledgement) would hold
    // one back for tens of milliseconds. What one handler sends still
    // leaves together, as the socket writes from the event loop.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // A peer that vanishes without a word (a cable pulled, a laptop asleep)
    // would otherwise leave the link looking connected for a quarter of an
    // hour, until TCP gives up retransmitting: data it does not acknowledge
    // ends the connection after a while, and a silent link is probed.
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
#ifdef Q_OS_LINUX
    const int descriptor = int(socket->socketDescriptor());
    const int idle = keepAliveIdleSeconds;
    const int interval = keepAliveIntervalSeconds;
    const int probes = keepAliveProbes;
    const unsigned int timeout = unacknowledgedLimitMs;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_USER_TIMEOUT, &timeout, sizeof timeout);
#endif
}

void SocketControl::adopt(QTcpSocket *socket)
{
    m_socket = socket;
    tune(socket);
    wire(socket);
    // What the peer sent, or its close, while the request was held.
    drain();
    if (m_socket == socket && socket->state() != QAbstractSocket::ConnectedState)
        m_peerClosed = true;
}

void SocketControl::drain()
{
    // one piece at a time: the next waits until this one has been read
    if (!m_socket || !m_inbox.isEmpty())
        return;
    m_inbox = m_socket->read(readChunk);
    if (m_inbox.isEmpty())
        return;
    // The event is raised from the event loop, not from this slot: Qt does not
    // signal readyRead again while its slot runs, so a handler waiting in a
    // modal window here would hold back every later arrival.
    if (!m_arrivalQueued) {
        m_arrivalQueued = true;
        QMetaObject::invokeMethod(this, &SocketControl::deliverArrival, Qt::QueuedConnection);
    }
}

void SocketControl::drainLater()
{
    // Qt signals readyRead only for bytes new to it, not for those it still
    // holds
    if (m_drainQueued)
        return;
    m_drainQueued = true;
    later([this] {
        m_drainQueued = false;
        drain();
    });
}

void SocketControl::deliverArrival()
{
    m_arrivalQueued = false;
    if (!m_inbox.isEmpty())
        emit DataArrival();
}

void SocketControl::onSocketError()
{
    if (!m_socket)
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    // The peer closing its end is a state, not an error.
    if (error == QAbstractSocket::RemoteHostClosedError) {
        onPeerClosed();
        return;
    }
    fail(errorNumber(error), m_socket->errorString());
}

void SocketControl::onPeerClosed()
{
    drain();
    if (m_socket)
        m_peerClosed = true;
}

bool SocketControl::isWellFormedHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    if (!QHostAddress(host).isNull())
        return true;
    return !QUrl::toAce(host).isEmpty();
}

void SocketControl::fail(int number, const QString &description)
{
    m_lastErrorNumber = number;
    m_lastErrorDescription = description;
    if (m_socket) {
        QTcpSocket *socket = m_socket;
        m_socket = nullptr;
        socket->disconnect(this);
        socket->deleteLater();
    }
    m_failed = true;
    raise([this, number, description] { emit Error(number, description); });
}

void SocketControl::raise(const std::function<void()> &event)
{
    if (m_callDepth == 0) {
        event();
        return;
    }
    // An event caused by a call waits for the event loop.
    later(event);
}

void SocketControl::later(const std::function<void()> &work)
{
    // what belongs to a connection closed meanwhile is dropped
    const quint64 generation = m_generation;
    QMetaObject::invokeMethod(
        this,
        [this, generation, work] {
            if (generation == m_generation)
                work();
        },
        Qt::QueuedConnection);
}

void SocketControl::refuse(QTcpSocket *socket)
{
    socket->disconnect(this);
    socket->close();
    socket->deleteLater();
}

void SocketControl::wire(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::readyRead, this, &SocketControl::drain);
    connect(socket, &QTcpSocket::errorOccurred, this, &SocketControl::onSocketError);
    connect(socket, &QTcpSocket::disconnected, this, &SocketControl::onPeerClosed);
    watchWrites(socket);
}

void SocketControl::watchWrites(QTcpSocket *socket)
{
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        if (socket->bytesToWrite() == 0)
            raise([this] { emit SendComplete(); });
    });
}

void SocketControl::letGo(QTcpSocket *socket)
{
    // Stop listening to it, but let what was sent before the close (such as a
    // farewell message) still go out and report its completion.
    socket->disconnect(this);
    watchWrites(socket);
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        socket->deleteLater();
        return;
    }
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(closeGraceMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->disconnectFromHost();
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}
