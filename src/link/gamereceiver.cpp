/*
 * Turns the data arrivals of a socket into gameMessage signals, cutting the text with a framing
 * object that is reset whenever a connection begins or fails.
 */
#include "link/gamereceiver.h"

#include "link/socketcontrol.h"

#include <QPointer>

GameReceiver::GameReceiver(SocketControl &socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    connect(&socket, &SocketControl::DataArrival, this, &GameReceiver::onDataArrival);
    connect(&socket, &SocketControl::ConnectionRequest, this, &GameReceiver::reset);
    connect(&socket, &SocketControl::Connected, this, &GameReceiver::reset);
    connect(&socket, &SocketControl::Error, this, &GameReceiver::reset);
}

void GameReceiver::onDataArrival()
{
    FramedArrival arrival = m_framing.take(m_socket.GetData());
    // Kept in a local because a handler's event loop can let a later arrival in, which raises
    // m_arrivals while this one still has messages to hand out under its own number.
    const quint64 number = ++m_arrivals;
    // A handler may tear the receiver down; the rest of the arrival goes
    // with it.
    const QPointer<GameReceiver> alive(this);
    while (!arrival.atEnd()) {
        const QStringList pass = arrival.nextPass();
        for (const QString &message : pass) {
            emit gameMessage(message, number);
            if (!alive)
                return;
        }
    }
}
