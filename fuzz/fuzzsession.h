#pragma once

#include "base/highlightcolors.h"
#include "fuzzinput.h"
#include "invariants.h"
#include "tablesetup.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class GameFraming;
class Main;
class ModalAnswerer;
class PeerLink;

// One live main window, kept for every input, in a folder of its own so that
// its data files land there. Each input sets the table up, then the peer's
// bytes arrive as the game socket would hand them on: decoded from the code
// page, cut into messages by the receiver's framing, each message handed to
// the window's dispatcher, and pending events run between arrivals. While a
// message holds a modal window open, a later arrival may come and be handled
// inside the window's loop, as the socket would deliver it. Over an open
// link the input may also send its arrivals through the real game
// connection, to be read, decoded and framed by the window's own socket and
// receiver.
class FuzzSession
{
public:
    FuzzSession();
    ~FuzzSession();

    struct Stats {
        long long inputs = 0;
        long long connectedInputs = 0;
        long long answered = 0; // modal windows answered
        long long unasked = 0;  // messages over the link outside the inputs that send there
        // time spent on the link, the set-up, the peer's bytes and the checks
        qint64 linkNs = 0;
        qint64 setUpNs = 0;
        qint64 feedNs = 0;
        qint64 checkNs = 0;
    };

    void run(const FuzzInput &input);
    QString folder() const;
    const Stats &stats() const { return m_stats; }
    int connectFailures() const;
    int unsettledDeliveries() const;

private:
    // One arrival, straight to the framing and the dispatcher or over the
    // link, as the input says.
    void deliver(const QByteArray &arrival);
    void feed(const QByteArray &arrival);
    void onReceived(const QString &message);
    // Over the link a message is checked only after it was handled, when
    // whether it found an offer of the peer held back is no longer known:
    // there a "<reject>" may start a game once one was held in this input.
    void noteHeldOffer();
    void feedWhileOpen();
    void trace(const FuzzInput &input, bool connected) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Main> m_main;
    std::unique_ptr<ModalAnswerer> m_answerer;
    std::unique_ptr<PeerLink> m_peer;
    FixedRandom m_dice;
    HighlightColors m_startColours;
    int m_startTopLevels = 0;
    Stats m_stats;
    Stats m_lastReport;
    GameFraming *m_framing = nullptr; // the current input's
    QList<QByteArray> m_arrivals;     // not handed on yet
    int m_depth = 0;                  // arrivals being handled, nested ones included
    int m_gameStarts = 0;
    bool m_throughSocket = false;
    bool m_offerHeldSeen = false;
    Invariants::LocalState m_lastState; // before the next message over the link
    bool m_trace = false;
    int m_heapProfileEvery = 0;
};
