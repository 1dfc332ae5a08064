#pragma once

#include <QObject>
#include <QString>

class DispatchTarget;
class MatchLink;

// The one reader of the messages that arrive on the game connection (and of
// "<gamehistory>", which the history menu item hands over directly). Each
// message is decoded and, unless it is malformed or arrives where the peer
// has no say, acted on: the link's own entries here and on the link, the
// rest through the target.
//
// Beyond the well-formed messages a copy sends, a message is ignored whole
// when its payload is out of bounds (a "<cellred:" outside the peer's
// column, "<cells:" short of its eighteen fields, a "<color" that is no
// colour number, a "<multiscore" without a name or a 16-bit score), and
// while the local player's turn is in progress every message that would
// change the local dice, holds or card or hand the turn over again is
// ignored; of those only "<resetholds>", which follows "<yourturn>" before
// the first roll, still acts.
class GameDispatcher : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameDispatcher)

public:
    GameDispatcher(MatchLink &link, DispatchTarget &target, QObject *parent = nullptr);

    void handleGameMessage(const QString &messageText);
    // A message as it came from the peer, with the number of its arrival.
    // The windows that a message opens are opened once an arrival: a
    // repeat of "<gamehistory>" in the same arrival is dropped, and one of
    // "<requestgame>" is declined at once, so that a flood written in one
    // go cannot bring up one window after another.
    void handlePeerMessage(const QString &messageText, quint64 arrival);

private:
    MatchLink &m_link;
    DispatchTarget &m_target;
    quint64 m_historyArrival = 0;
    quint64 m_offerArrival = 0;
};
