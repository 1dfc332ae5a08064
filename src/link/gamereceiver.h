#pragma once

#include "link/gameframing.h"

#include <QObject>
#include <QString>

class SocketControl;

// Hands every message arriving on the game socket, in order, to gameMessage.
// Each arrival is read whole and framed before its first message goes out;
// then the messages go out one at a time, each handler returning before the
// next is handed on. A handler that opens a modal window holds back the rest
// of its arrival, while later arrivals are framed and handled meanwhile: the
// socket raises DataArrival from the event loop, which enters this receiver
// again from inside the window's loop. An arrival's text is fixed once it is
// taken, so cutting its later passes after the earlier ones were handled
// gives the same pieces as cutting all at once.
class GameReceiver : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameReceiver)

public:
    // A message left unfinished by one connection is forgotten when the next
    // one begins: on a connection request, on connecting and on an error.
    explicit GameReceiver(SocketControl &socket, QObject *parent = nullptr);

    // Forgets an unfinished message, for a connection made some other way.
    void reset() { m_framing.reset(); }

signals:
    // A message and the number of the arrival it came in (counted from 1).
    void gameMessage(const QString &messageText, quint64 arrival);

private:
    void onDataArrival();

    SocketControl &m_socket;
    GameFraming m_framing;
    quint64 m_arrivals = 0;
};
