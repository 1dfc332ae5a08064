/*
 * Drives a two-player game by changing the Game's state and sending the replies through it. The
 * count of own unanswered offers and the one held peer offer decide what an incoming request,
 * accept or reject leads to. The side whose offer is accepted moves first, while the accepting
 * side locks its controls until the turn arrives. Each arriving turn first tests both columns: the
 * side that finds them full compares the totals and sends the result, which the other side shows
 * and records.
 */
#include "game/twoplayergame.h"

#include "base/numberforms.h"
#include "game/game.h"
#include "link/gamemessages.h"

#include <QPointer>

TwoPlayerGame::TwoPlayerGame(Game &game, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_game(game)
    , m_hooks(std::move(hooks))
{
}

qint16 TwoPlayerGame::totalOf(const QString &caption)
{
    return NumberForms::wholeNumber(caption);
}

void TwoPlayerGame::mnuNewMultiplayerGameClick()
{
    m_game.setPlacementPending(false);
    if (!m_game.linkConnected())
        return;
    m_game.sendMessage(GameMessages::requestGame);
    // A count, not a flag, since each click sends another offer: after two clicks, one reject
    // still leaves one waiting.
    ++m_offersWaiting;
    m_hooks.setText(QStringLiteral("Requesting Game... Waiting for response"));
}

void TwoPlayerGame::gameRequested()
{
    // one prompt answers one offer at a time
    if (m_hooks.promptOpen()) {
        declineGameRequest();
        return;
    }
    if (m_offersWaiting > 0) {
        if (m_hooks.isHost() || m_offerHeld)
            declineGameRequest();
        else
            m_offerHeld = true;
        return;
    }
    answerGameRequest();
}

void TwoPlayerGame::linkClosed()
{
    // Offers left over from a closed link would make the first request on the next link look like
    // a crossing one.
    m_offersWaiting = 0;
    m_offerHeld = false;
}

void TwoPlayerGame::declineGameRequest()
{
    m_game.sendMessage(GameMessages::reject);
}

void TwoPlayerGame::answerGameRequest()
{
    // The modal prompt keeps handling events, so this object can be destroyed before it returns;
    // no member may be used until the pointer is checked.
    QPointer<TwoPlayerGame> self(this);
    const bool accept = m_hooks.askGameOffer();
    if (!self)
        return;
    // the link may have closed while the prompt was open
    if (!m_game.linkConnected()) {
        if (accept)
            m_hooks.setText(QStringLiteral("The game offer lapsed: the connection has closed"));
        return;
    }
    if (!accept) {
        m_game.sendMessage(GameMessages::reject);
        return;
    }
    // Both callers here arrive with a count of zero, so this drops only offers made while the
    // prompt was open; a late accept for one of them is then ignored.
    m_offersWaiting = 0;
    m_game.sendMessage(GameMessages::accept);
    HighlightColors &colours = m_game.colours();
    colours.lblRed = colours.lblplayertwo;
    m_game.refreshHighlightColor(false);
    m_game.setGameState(Game::multiPlayerMode);
    m_game.clearAllHighlights();
    m_game.clearScoreCard();
    m_game.setCmdRollEnabled(false);
    m_game.hideAllDice();
    m_game.resetHolds();
    m_game.resetTotals();
    m_game.disableHolds();
    dropPendingPlacement();
}

void TwoPlayerGame::gameAccepted()
{
    if (m_offersWaiting == 0)
        return;
    // Zeroed, not lowered by one: with two offers out, the second accept finds nothing waiting and
    // cannot restart the running game.
    m_offersWaiting = 0;
    // the peer waits for this side's first move, not for an answer
    if (m_offerHeld) {
        m_offerHeld = false;
        declineGameRequest();
    }
    startMultiplayerGame();
}

void TwoPlayerGame::gameRejected()
{
    if (m_offersWaiting > 0)
        --m_offersWaiting;
    m_hooks.setText(QStringLiteral("Request for game rejected"));
    if (m_offersWaiting == 0 && m_offerHeld) {
        // Cleared before the prompt opens, or a stray reject arriving during it would find the
        // offer still held and open a second prompt.
        m_offerHeld = false;
        answerGameRequest();
    }
}

void TwoPlayerGame::startMultiplayerGame()
{
    m_hooks.setText(QStringLiteral("New Multiplayer Game Started"));
    m_game.setGameState(Game::multiPlayerMode);
    m_game.enableTurnControls();
    m_game.disableHolds();
    m_game.setCmdRollEnabled(true);
    m_game.setRolls(1);
    m_game.setCmdRollCaption(QStringLiteral("Roll #1"));
    m_game.clearScoreCard();
    m_game.resetTotals();
    m_game.hideAllDice();
    m_game.resetHolds();
    m_game.setMyTurn(true);
    dropPendingPlacement();
    // Comes last because the colour choice depends on the mode and the buttons: with Roll enabled
    // the peer does not count as on turn.
    m_game.refreshHighlightColor(false);
}

void TwoPlayerGame::dropPendingPlacement()
{
    m_game.setPlacementPending(false);
    m_game.setCmdCompleteTurnEnabled(false);
}

void TwoPlayerGame::turnHandOver()
{
    HighlightColors &colours = m_game.colours();
    colours.lblRed = colours.lblPlayerOne;
    m_game.refreshHighlightColor(false);
    m_game.setMyTurn(true);
    m_game.setRolls(1);
    m_game.setCmdRollCaption(QStringLiteral("Roll # 1"));
    // every die is rolled afresh, whatever holds the peer left standing
    m_game.releaseDisabledHolds();
    if (m_game.isAllFilled() && m_game.player2allfilled()) {
        decideGame();
        return;
    }
    m_game.setCmdRollEnabled(true);
    m_game.hideAllDice();
}

void TwoPlayerGame::decideGame()
{
    m_game.setCmdRollEnabled(false);
    m_game.disableHolds();
    const qint16 own = totalOf(m_game.card().caption(ScoreCard::localGrandTotal));
    const qint16 peer = totalOf(m_game.card().caption(ScoreCard::peerGrandTotal));
    QPointer<TwoPlayerGame> self(this);
    if (own == peer) {
        m_game.sendMessage(GameMessages::tie);
        m_hooks.setText(QStringLiteral("Game Over, Tied game"));
        m_hooks.checkMultiplayerHighScore(m_game.grandTotal());
    } else if (own > peer) {
        // Sent before the high-score check, whose name entry could otherwise keep the peer waiting
        // for its result.
        m_game.sendMessage(GameMessages::iWin);
        m_hooks.setText(QStringLiteral("Game Over, You win"));
        m_hooks.setFireworksRunning(m_hooks.fireworksEnabled());
        m_hooks.checkMultiplayerHighScore(m_game.grandTotal());
    } else {
        m_game.sendMessage(GameMessages::youWin);
        m_hooks.setText(QStringLiteral("Game Over, You Loose"));
    }
    // the totals were read before the name entry could open: a game started
    // meanwhile must not be recorded in this one's place
    if (self)
        m_hooks.appendHistory(own, peer);
}

// Takes the peer's verdict as given; the totals read here go only into the history, and nothing is
// sent back.
void TwoPlayerGame::receiveResult(Result result)
{
    const qint16 own = totalOf(m_game.card().caption(ScoreCard::localGrandTotal));
    const qint16 peer = totalOf(m_game.card().caption(ScoreCard::peerGrandTotal));
    QPointer<TwoPlayerGame> self(this);
    switch (result) {
    case Result::Tie:
        m_hooks.setText(QStringLiteral("Game Over: Tie!"));
        m_hooks.checkMultiplayerHighScore(m_game.grandTotal());
        break;
    case Result::PeerWon:
        m_hooks.setText(QStringLiteral("Game Over, you loose"));
        break;
    case Result::LocalWon:
        m_hooks.setText(QStringLiteral("Game Over, You win!"));
        m_hooks.checkMultiplayerHighScore(m_game.grandTotal());
        break;
    }
    if (self)
        m_hooks.appendHistory(own, peer);
}
