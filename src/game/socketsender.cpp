/*
 * Passes game messages to the socket while it exists; the guarded pointer turns null when the
 * socket is destroyed.
 */
#include "game/socketsender.h"

#include "link/socketcontrol.h"

SocketSender::SocketSender(SocketControl *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
}

void SocketSender::sendGameMessage(const QString &message)
{
    if (m_socket)
        (void)m_socket->SendData(message);
}

bool SocketSender::linkConnected() const
{
    return m_socket && m_socket->State() == 7;
}
