#pragma once

#include "base/colournumber.h"

#include <QString>
#include <QStringList>

#include <array>

// What the game-message dispatcher acts on besides the link itself: the
// game, the records and the window, as the main window puts them together.
// The dispatcher decides which message may act; the target carries it out.
class DispatchTarget
{
public:
    enum class Result { Tie, PeerWon, LocalWon };

    virtual ~DispatchTarget();

    // The local player's turn is in progress: Roll, Complete Turn or the
    // holds are enabled. The peer then has no say over the local dice,
    // holds or card.
    virtual bool localTurnInProgress() const = 0;
    virtual bool holdsEnabled() const = 0;
    virtual bool isMultiPlayerGame() const = 0;
    virtual bool showsOtherPlayersCombinations() const = 0;

    virtual void setText(const QString &line) = 0;

    virtual void gameRequested() = 0;  // "<requestgame>"
    // A repeated offer: answered "<reject>" without asking the user.
    virtual void declineGameRequest() = 0;
    virtual void gameAccepted() = 0;   // "<accept>"
    virtual void gameRejected() = 0;   // "<reject>"
    virtual void yourTurn() = 0;       // "<yourturn>"
    virtual void gameResult(Result result) = 0;

    virtual void setHold(int n, bool checked) = 0;
    virtual void resetHolds() = 0;
    virtual void showPeerDice(const std::array<int, 5> &faces) = 0;
    virtual void lightPeerCell(int cell) = 0;
    virtual void grayPeerColumn() = 0;
    virtual void setPeerCells(const QStringList &captions) = 0;
    virtual void setPeerGrandTotal(const QString &caption) = 0;
    virtual void setPeerRollCaption(const QString &caption) = 0;
    virtual void setPeerColour(ColourNumber colour) = 0;

    virtual void setRemoteAway(bool away) = 0;
    virtual void showGameHistory() = 0;
    virtual void resetGameHistory() = 0;
    virtual void insertMultiScore(const QString &name, qint16 score) = 0;
    virtual void reloadMultiplayerHighScores() = 0;
    virtual void startElk() = 0;
};
