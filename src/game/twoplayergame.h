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
// without a message of their own, so that they end in one game with one
// first mover or in none, also against a peer that prompts for every offer
// and starts on every "<accept>". The host's offer stands: the host answers
// the other one "<reject>" at once. The connecting side holds the host's
// offer back until its own is answered, as two prompts open at once could
// leave both sides moving first: a "<reject>" brings the held offer to the
// prompt; an "<accept>" starts this side's game, and the held offer is
// answered "<reject>". An "<accept>" with no offer of this side waiting is
// not acted on, so no side can be made to start a game it did not offer.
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
    // "<requestgame>": a second offer while the prompt is open or while one
    // is held, and the connecting side's offer while the host's own is
    // waiting, are declined at once; the host's offer while the connecting
    // side's own is waiting is held; otherwise the user answers.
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
    // The link closed: no offer is waiting or held any more.
    void linkClosed();

    int offersWaiting() const { return m_offersWaiting; }
    // The peer's offer waits for the answer to this side's own.
    bool offerHeld() const { return m_offerHeld; }

    // A grand-total caption read as a whole 16-bit number, 0 for none.
    static qint16 totalOf(const QString &caption);

private:
    void decideGame();
    // Clears what a turn of an earlier game may have left pending.
    void dropPendingPlacement();

    Game &m_game;
    Hooks m_hooks;
    int m_offersWaiting = 0;
    bool m_offerHeld = false;
};
