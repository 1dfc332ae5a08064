#include "link/gamereceiver.h"

#include "link/socketcontrol.h"

#include <QElapsedTimer>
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

void GameReceiver::reset()
{
    m_framing.reset();
    m_arrivals.remove_if([](const Arrival &arrival) { return !arrival.held; });
    m_dataWaiting = false;
}

qsizetype GameReceiver::waiting() const
{
    qsizetype count = 0;
    for (const Arrival &arrival : m_arrivals) {
        if (!arrival.held)
            count += arrival.pass.size() - arrival.next + arrival.pieces.remaining();
    }
    return count;
}

void GameReceiver::onDataArrival()
{
    m_dataWaiting = true;
    // read on once what came before has been handed on
    if (!m_handOnQueued)
        handOn();
}

GameReceiver::Arrival *GameReceiver::nextArrival()
{
    // The latest goes first. An arrival is begun only when every one before
    // it is done or held by a window, so an earlier one with messages left
    // is one whose window was open when the later one began: it resumes once
    // what began inside the window's loop is done, as if that had been
    // handed on whole inside the window.
    for (auto it = m_arrivals.end(); it != m_arrivals.begin();) {
        --it;
        if (it->held)
            continue;
        if (it->next < it->pass.size() || !it->pieces.atEnd())
            return &*it;
        it = m_arrivals.erase(it);
    }
    return nullptr;
}

void GameReceiver::handOn()
{
    // A handler may tear the receiver down; the rest goes with it.
    const QPointer<GameReceiver> alive(this);
    QElapsedTimer clock;
    clock.start();
    for (int handed = 0;;) {
        Arrival *arrival = nextArrival();
        if (!arrival) {
            if (!m_dataWaiting)
                return;
            m_dataWaiting = false;
            const QString text = m_socket.GetData();
            if (text.isEmpty())
                return;
            Arrival arrival;
            arrival.pieces = m_framing.take(text);
            arrival.number = ++m_count;
            m_arrivals.push_back(std::move(arrival));
            continue;
        }
        if (handed >= messagesPerTurn || clock.elapsed() >= millisecondsPerTurn) {
            handOnLater();
            return;
        }
        if (arrival->next == arrival->pass.size()) {
            arrival->pass = arrival->pieces.nextPass();
            arrival->next = 0;
        }
        const QString message = arrival->pass.at(arrival->next++);
        arrival->held = true;
        emit gameMessage(message, arrival->number);
        if (!alive)
            return;
        arrival->held = false;
        ++handed;
    }
}

void GameReceiver::handOnLater()
{
    if (m_handOnQueued)
        return;
    m_handOnQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_handOnQueued = false;
            // what is left of a connection closed since is not acted on
            if (m_socket.State() == 0)
                reset();
            handOn();
        },
        Qt::QueuedConnection);
}
