#pragma once

#include "base/highlightcolors.h"
#include "fuzzinput.h"
#include "tablesetup.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class Main;
class ModalAnswerer;
class PeerLink;

// One live main window, kept for every input, in a folder of its own so that
// its data files land there. Each input sets the table up, then the peer's
// bytes arrive as the game socket would hand them on: decoded from the code
// page, cut into messages by the receiver's framing, each message handed to
// the window's dispatcher, and pending events run between arrivals.
class FuzzSession
{
public:
    FuzzSession();
    ~FuzzSession();

    struct Stats {
        long long inputs = 0;
        long long connectedInputs = 0;
        long long answered = 0; // modal windows answered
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

private:
    void feed(const QByteArray &arrival, class GameFraming &framing);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<Main> m_main;
    std::unique_ptr<ModalAnswerer> m_answerer;
    std::unique_ptr<PeerLink> m_peer;
    FixedRandom m_dice;
    HighlightColors m_startColours;
    int m_startTopLevels = 0;
    Stats m_stats;
    bool m_trace = false;
};
