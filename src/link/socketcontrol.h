#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

// One TCP endpoint as the main window uses it: it either listens for one peer
// or connects to one, and raises its events on the event thread. Text goes
// over the wire in the Western single-byte code page, one byte a character
// both ways (characters it lacks are sent as '?'), so every byte from the
// peer is one character and nothing is ever split.
//
// State() numbers: 0 closed, 2 listening, 3 connection request held (inside
// the ConnectionRequest handler), 4 resolving host, 6 connecting, 7 connected,
// 8 the peer closed its end and Close has not been called yet (what arrived is
// still readable), 9 after an error until Close.
//
// No event is ever raised from inside a call on the control: whatever a call
// causes at once (a failed Listen, an instant connect) is reported from the
// event loop, so the caller finishes its own steps first.
class SocketControl : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SocketControl)

public:
    // What arrives is taken at most this much at a time, and raised as one
    // DataArrival; the next piece is taken only once GetData has read this
    // one, from the event loop. A peer writing as fast as it can thus never
    // keeps the program on one socket while the other one, the timers and
    // the user wait, and what the program has not read stays in the kernel,
    // where TCP's flow control holds the peer back.
    static constexpr qint64 readChunk = 64 * 1024;
    // The same cap for text queued to a peer that does not read it.
    static constexpr qsizetype maxUnsent = 1024 * 1024;
    // How long a closed connection may still flush what was sent before it.
    static constexpr int closeGraceMs = 3000;
    // A connection gives up on data the peer has not acknowledged for this
    // long, and probes the peer after this many idle seconds, then this
    // often: a vanished peer shows as an error within half a minute.
    static constexpr unsigned int unacknowledgedLimitMs = 20000;
    static constexpr int keepAliveIdleSeconds = 10;
    static constexpr int keepAliveIntervalSeconds = 5;
    static constexpr int keepAliveProbes = 3;

    // Numbers carried by the Error event, after the usual socket error codes.
    enum ErrorNumber {
        errorAccessDenied = 10013,
        errorInvalidOperation = 10022,
        errorAddressInUse = 10048,
        errorNetworkDown = 10050,
        errorConnectionAborted = 10053,
        errorNoBufferSpace = 10055,
        errorTimedOut = 10060,
        errorConnectionRefused = 10061,
        errorHostNotFound = 11001,
    };

    explicit SocketControl(QObject *parent = nullptr);
    ~SocketControl() override;

    quint16 LocalPort() const;
    void setLocalPort(quint16 port);
    QString RemoteHost() const { return m_remoteHost; }
    void setRemoteHost(const QString &host) { m_remoteHost = host; }
    quint16 RemotePort() const { return m_remotePort; }
    void setRemotePort(quint16 port) { m_remotePort = port; }

    // Listen and Connect start afresh: whatever the control held is closed.
    // Connect refuses a malformed host at the call.
    void Listen();
    void Connect();
    // Adopts the connection of a request raised by ConnectionRequest. Only a
    // request still held can be taken: one not accepted by its handler is
    // refused when the handler returns.
    void Accept(int requestId);
    void Close();
    bool SendData(const QString &text);
    // Everything taken since the last read; the next piece follows from the
    // event loop.
    QString GetData();
    // How many characters this side holds that have not been read yet: the
    // piece taken and what waits behind it in the socket's buffer (what the
    // system still holds for the socket is not counted).
    qsizetype BytesReceived() const;
    int State() const;

    QString LocalIP() const;
    QString LocalHostName() const;

    // What the last failure was, also one refused at the call (a port in
    // use, a malformed host): State() is then 9 at once, and the Error event
    // follows from the event loop unless Close comes first.
    int lastErrorNumber() const { return m_lastErrorNumber; }
    QString lastErrorDescription() const { return m_lastErrorDescription; }

    // A host that can be looked up at all: an IP address, or a name whose
    // labels a resolver would take. Blanks, control characters and the like
    // make it malformed.
    static bool isWellFormedHost(const QString &host);

signals:
    void ConnectionRequest(int requestId);
    void Connected();
    void DataArrival();
    void SendComplete();
    void Error(int number, const QString &description);

private:
    void onNewConnection();
    void adopt(QTcpSocket *socket);
    static void tune(QTcpSocket *socket);
    void drain();
    void drainLater();
    void deliverArrival();
    void onSocketError();
    void onPeerClosed();
    void fail(int number, const QString &description);
    void raise(const std::function<void()> &event);
    // Runs the work from the event loop, unless the connection is closed first.
    void later(const std::function<void()> &work);
    void refuse(QTcpSocket *socket);
    void wire(QTcpSocket *socket);
    void watchWrites(QTcpSocket *socket);
    void letGo(QTcpSocket *socket);

    QTcpServer *m_server;
    QPointer<QTcpSocket> m_socket;
    QPointer<QTcpSocket> m_held;
    int m_heldId = 0;
    bool m_inRequest = false;
    bool m_peerClosed = false;
    bool m_failed = false;
    bool m_arrivalQueued = false;
    bool m_drainQueued = false;
    int m_callDepth = 0;
    quint64 m_generation = 0;
    QByteArray m_inbox;
    quint16 m_localPort = 0;
    QString m_remoteHost;
    quint16 m_remotePort = 0;
    int m_lastErrorNumber = 0;
    QString m_lastErrorDescription;
};
