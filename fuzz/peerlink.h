#pragma once

#include <QObject>
#include <QPointer>
#include <QTcpServer>

class Main;
class QTcpSocket;

// The far end of a real loopback link to the window under test: two plain
// sockets that take whatever the window sends and throw it away. The window
// either hosts (Setup Host on ports the system picks) and these connect to
// it, or it connects to the two servers here. The window is thus connected
// as in a real game and its answers really leave; the peer's bytes may also
// travel it, through the window's socket and receiver.
class PeerLink : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PeerLink)

public:
    explicit PeerLink(Main &main);

    // Opens or closes the link as wanted; true when the window is connected
    // on both sockets afterwards. An open link in the wanted role is kept.
    bool ensure(bool connected, bool windowHosts);
    bool isUp() const;
    // Writes to the window's game socket and runs events until the window
    // has taken everything; false when the link is down.
    bool deliver(const QByteArray &bytes);
    quint64 bytesTaken() const { return m_bytesTaken; }
    int connectFailures() const { return m_connectFailures; }
    // Deliveries given up on after the deadline, the window still taking.
    int unsettled() const { return m_unsettled; }

private:
    void close();
    bool open(bool windowHosts);
    void adopt(QTcpSocket *socket, QPointer<QTcpSocket> &slot);
    // The window's own end of the game connection.
    QTcpSocket *windowEnd() const;

    Main &m_main;
    QTcpServer m_chatServer;
    QTcpServer m_gameServer;
    QPointer<QTcpSocket> m_chat;
    QPointer<QTcpSocket> m_game;
    bool m_windowHosts = false;
    quint64 m_bytesTaken = 0;
    int m_connectFailures = 0;
    int m_unsettled = 0;
};
