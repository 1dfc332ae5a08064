/*
 * Carries out game messages by turning each into calls on the game, its card and holds, the
 * two-player flow or the window. It keeps no game state of its own: the questions are answered
 * from the game at the moment they are asked. The history window and the elk are reached through
 * hooks, and a hook left empty is skipped.
 */
#include "window/ui/maindispatchtarget.h"

#include "game/game.h"
#include "game/twoplayergame.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "window/ui/main.h"

MainDispatchTarget::MainDispatchTarget(Main &main, Game &game, TwoPlayerGame &twoPlayer, Hooks hooks)
    : m_main(main)
    , m_game(game)
    , m_twoPlayer(twoPlayer)
    , m_hooks(std::move(hooks))
{
}

// Wider than the turn test in setPeerColour(): enabled holds alone also count as a turn in
// progress.
bool MainDispatchTarget::localTurnInProgress() const
{
    return m_game.cmdRollEnabled() || m_game.cmdCompleteTurnEnabled() || m_game.holds().isEnabled();
}

bool MainDispatchTarget::holdsEnabled() const
{
    return m_game.holds().isEnabled();
}

bool MainDispatchTarget::isMultiPlayerGame() const
{
    return m_game.isMultiPlayerGame();
}

bool MainDispatchTarget::showsOtherPlayersCombinations() const
{
    return m_game.options().showPossibleCombinationsForOtherPlayer;
}

void MainDispatchTarget::setText(const QString &line)
{
    m_main.setText(line);
}

void MainDispatchTarget::gameRequested()
{
    m_twoPlayer.gameRequested();
}

void MainDispatchTarget::declineGameRequest()
{
    m_twoPlayer.declineGameRequest();
}

void MainDispatchTarget::gameAccepted()
{
    m_twoPlayer.gameAccepted();
}

void MainDispatchTarget::gameRejected()
{
    m_twoPlayer.gameRejected();
}

void MainDispatchTarget::yourTurn()
{
    m_twoPlayer.turnHandOver();
}

void MainDispatchTarget::gameResult(Result result)
{
    // Translates between two separate enums by name, so their numeric values need not agree.
    switch (result) {
    case Result::Tie: m_twoPlayer.receiveResult(TwoPlayerGame::Result::Tie); break;
    case Result::PeerWon: m_twoPlayer.receiveResult(TwoPlayerGame::Result::PeerWon); break;
    case Result::LocalWon: m_twoPlayer.receiveResult(TwoPlayerGame::Result::LocalWon); break;
    }
}

void MainDispatchTarget::setHold(int n, bool checked)
{
    // the change runs the hold's Click, which repaints it
    m_game.holds().setValue(n, checked);
}

void MainDispatchTarget::resetHolds()
{
    for (int n = 1; n <= Holds::count; ++n)
        m_game.holds().setValue(n, false);
}

void MainDispatchTarget::showPeerDice(const std::array<int, 5> &faces)
{
    // Dice count from 1 and the array from 0, so faces[0] goes to die 1. Showing waits until all
    // five are set.
    for (int n = 1; n <= 5; ++n)
        m_game.setDie(n, faces[n - 1]);
    m_game.showDice();
}

void MainDispatchTarget::lightPeerCell(int cell)
{
    m_game.card().setOpaque(cell, true);
    m_game.card().setBackColour(cell, m_game.colours().lblRed);
}

void MainDispatchTarget::grayPeerColumn()
{
    for (int cell = ScoreCard::peerOffset + 1; cell <= 2 * ScoreCard::peerOffset; ++cell) {
        m_game.card().setBackColour(cell, m_game.colours().lblGray);
        m_game.card().setOpaque(cell, false);
    }
}

void MainDispatchTarget::setPeerCells(const QStringList &captions)
{
    // The first caption goes to cell peerOffset + 1. A short list leaves the remaining cells as
    // they were, and entries beyond the column are ignored.
    for (int k = 0; k < captions.size() && k < ScoreCard::peerOffset; ++k)
        m_game.card().setCaption(ScoreCard::peerOffset + 1 + k, captions.at(k));
}

void MainDispatchTarget::setPeerGrandTotal(const QString &caption)
{
    m_game.card().setCaption(ScoreCard::peerGrandTotal, caption);
}

void MainDispatchTarget::setPeerRollCaption(const QString &caption)
{
    // enabled for the change of caption, then disabled again
    m_game.setCmdRollCaption(caption);
    m_game.setCmdRollEnabled(false);
}

void MainDispatchTarget::setPeerColour(ColourNumber colour)
{
    HighlightColors &colours = m_game.colours();
    colours.lblplayertwo = colour;
    // With neither button enabled the peer is taken to be on turn, and the current highlight
    // becomes the colour just received; otherwise it becomes the local player's.
    const bool peerOnTurn = !m_game.cmdRollEnabled() && !m_game.cmdCompleteTurnEnabled();
    colours.lblRed = peerOnTurn ? colours.lblplayertwo : colours.lblPlayerOne;
    // true suppresses sending. Without it, each colour received would be answered with the local
    // one.
    m_game.refreshHighlightColor(true);
}

void MainDispatchTarget::setRemoteAway(bool away)
{
    // Built from the stored title, not the present caption, so a repeated away message does not
    // add the suffix twice.
    m_main.setWindowTitle(away ? m_main.title + QStringLiteral(" <Remote user is away>") : m_main.title);
}

void MainDispatchTarget::showGameHistory()
{
    if (m_hooks.showGameHistory)
        m_hooks.showGameHistory();
}

void MainDispatchTarget::resetGameHistory()
{
    if (m_hooks.resetGameHistory)
        m_hooks.resetGameHistory();
}

void MainDispatchTarget::insertMultiScore(const QString &name, qint16 score)
{
    insertReceivedMultiplayerRecord(name, score);
}

// The leading :: in the body picks the free function; without it this method would call itself
// without end.
void MainDispatchTarget::reloadMultiplayerHighScores()
{
    ::reloadMultiplayerHighScores();
}

void MainDispatchTarget::startElk()
{
    if (m_hooks.startElk)
        m_hooks.startElk();
}
