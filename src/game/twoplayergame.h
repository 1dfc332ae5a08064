#pragma once

#include <QObject>
#include <QString>

#include <functional>

class Game;

// A two-player game over the link: the offer, the answer in the game-offer
// prompt, the start on both sides, the turn handed over by "<yourturn>" and
// the end with its result on both sides. The turn itself is the game's.
//
// Offers that cross (both sides offer before either answers) are settled
// alike on both sides without a message of their own: the host's offer
// stands and the host answers the other one "<reject>" at once; the
// connecting side drops its own offer and answers the host's. An "<accept>"
// with no offer of this side waiting is not acted on, so no side can be made
// to start a game it did not offer.
class TwoPlayerGame : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TwoPlayerGame)

public:
    enum class Result { Tie, PeerWon, LocalWon };

    struct Hooks {
        std::function<void(const QString &)> setText;
        // The game-offer prompt: shown modally, true for Yes.
        std::function<bool()> askGameOffer;
        // The prompt is on screen, answering an earlier offer.
        std::function<bool()> promptOpen;
        // This side set up the host of the link.
        std::function<bool()> isHost;
        std::function<void(qint16 grandTotal)> checkMultiplayerHighScore;
        std::function<void(qint16 own, qint16 peer)> appendHistory;
        std::function<bool()> fireworksEnabled;
        std::function<void(bool)> setFireworksRunning;
    };

    TwoPlayerGame(Game &game, Hooks hooks, QObject *parent = nullptr);

    // New Multiplayer Game.
    void mnuNewMultiplayerGameClick();
    // "<requestgame>": a second offer while the prompt is open, and the
    // other side's offer while this side's own is waiting, are settled at
    // once; otherwise the user answers.
    void gameRequested();
    void answerGameRequest();
    // An offer answered "<reject>" at once, without the prompt.
    void declineGameRequest();
    // "<accept>" and "<reject>".
    void gameAccepted();
    void gameRejected();
    void startMultiplayerGame();
    // "<yourturn>": the turn comes here, or the game ends when both columns
    // are full.
    void turnHandOver();
    // "<tie>", "<iwin>" and "<youwin>" on the side that did not decide.
    void receiveResult(Result result);
    // The link closed: no offer is waiting any more.
    void linkClosed() { m_offersWaiting = 0; }

    int offersWaiting() const { return m_offersWaiting; }

    // A grand-total caption read as a whole 16-bit number, 0 for none.
    static qint16 totalOf(const QString &caption);

private:
    void decideGame();
    // Clears what a turn of an earlier game may have left pending.
    void dropPendingPlacement();

    Game &m_game;
    Hooks m_hooks;
    int m_offersWaiting = 0;
};
