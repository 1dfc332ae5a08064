#pragma once

#include "link/gameframing.h"

#include <QObject>
#include <QString>

#include <list>

class SocketControl;

// Hands every message arriving on the game socket, in order, to gameMessage.
// Each arrival is read whole and framed before its first message goes out;
// then the messages go out one at a time, each handler returning before the
// next is handed on. A handler that opens a modal window holds back the rest
// of its arrival, while later arrivals are framed and handled meanwhile: the
// socket raises DataArrival from the event loop, which enters this receiver
// again from inside the window's loop; what began there finishes before the
// rest of the window's arrival resumes, even when the window closes between
// its turns. An arrival's text is fixed once it is taken, so cutting its
// later passes after the earlier ones were handled gives the same pieces as
// cutting all at once.
//
// At most a pass of messages, and a few milliseconds' worth, is handed on in
// one turn of the event loop; the rest follows in the next turns, so that a
// peer's flood cannot hold up the user, the timers or the chat, however
// much each message costs. The next arrival is read from the socket only
// when everything before it has been handed on (or is held by a window), so
// what the peer sends beyond that waits in the kernel. What is left for
// later turns when the connection is closed is dropped.
class GameReceiver : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameReceiver)

public:
    static constexpr int messagesPerTurn = FramedArrival::passSize;
    static constexpr int millisecondsPerTurn = 8;

    // A message left unfinished by one connection is forgotten when the next
    // one begins: on a connection request, on connecting and on an error.
    explicit GameReceiver(SocketControl &socket, QObject *parent = nullptr);

    // Forgets an unfinished message and the messages of the last connection
    // not handed on yet (but those held back by an open window), for a new
    // connection.
    void reset();
    // Messages received and left for a later turn; those held back by an
    // open window are not counted.
    qsizetype waiting() const;

signals:
    // A message and the number of the arrival it came in (counted from 1).
    void gameMessage(const QString &messageText, quint64 arrival);

private:
    struct Arrival {
        FramedArrival pieces;
        quint64 number = 0;
        QStringList pass; // the pass being handed on
        qsizetype next = 0;
        bool held = false; // its handler is still running, in a window's loop
    };

    void onDataArrival();
    void handOn();
    void handOnLater();
    // The latest arrival with messages to hand on that no handler holds;
    // arrivals left with none are dropped on the way.
    Arrival *nextArrival();

    SocketControl &m_socket;
    GameFraming m_framing;
    std::list<Arrival> m_arrivals;
    quint64 m_count = 0;
    bool m_dataWaiting = false;
    bool m_handOnQueued = false;
};
