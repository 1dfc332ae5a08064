/*
 * Builds the game table one input asks for. apply() first clears what earlier inputs left, then
 * fills both columns while no mode is set, and only then sets mode, turn, colours and dice. The
 * local column is played through the game's own clicks, while the peer's is written straight into
 * the card. The order matters: the dice restart before the first roll, and the roll state is set
 * after the filling, which itself rolls.
 */
#include "tablesetup.h"

#include "game/game.h"
#include "game/scorecard.h"
#include "game/scorerules.h"
#include "game/twoplayergame.h"
#include "records/gamehistory.h"
#include "records/multihighscoretable.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "window/ui/main.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QByteArray>
#include <QFile>
#include <QStringList>

double FixedRandom::next()
{
    // An xorshift step maps a nonzero state to a nonzero state, so the nonzero start value keeps
    // the sequence from sticking at 0.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    // The top 53 bits fit a double exactly, so the result is at least 0 and always below 1.
    return double(m_state >> 11) / double(1ull << 53);
}

namespace TableSetup {

namespace {

using Turn = FuzzInput::Turn;
using Column = FuzzInput::Column;

const int partialRows[] = {1, 4, 10, 13, 17};
// Rows 7, 8, 9 and 16 are left out because nothing is placed there; in the peer's column below,
// the same positions hold sums, a blank or nothing.
const int allRows[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 17};

// Rolls and places row by row with no mode set, so nothing reaches the peer
// and the totals are the game's own.
void fillLocalColumn(Game &game, Column column)
{
    if (column == Column::Empty)
        return;
    const bool full = column == Column::Full;
    const int *rows = full ? allRows : partialRows;
    const int count = full ? int(std::size(allRows)) : int(std::size(partialRows));
    for (int i = 0; i < count; ++i) {
        // Each row gets a roll of its own, and the pending flag is cleared so that no placement
        // carries over into the next roll.
        game.cmdRollClick();
        game.cellClick(rows[i]);
        game.setPlacementPending(false);
    }
    game.setCmdCompleteTurnEnabled(false);
    game.grayAllCells();
    game.disableHolds();
    game.hideAllDice();
    game.updateTotals();
}

// The peer's column as its "<cells" and "<grandtotal" would have left it.
void fillPeerColumn(Game &game, bool full)
{
    // Entry k belongs to row k + 1, and there must be an entry for each k below peerOffset. The
    // sums agree: 3 to 18 add up to 63, the lower rows to 187, and together they make the 250 of
    // the grand total.
    const QStringList fullColumn{QStringLiteral("3"),   QStringLiteral("6"),  QStringLiteral("9"),
                                 QStringLiteral("12"),  QStringLiteral("15"), QStringLiteral("18"),
                                 QStringLiteral("63"),  QStringLiteral(" "),  QStringLiteral("63"),
                                 QStringLiteral("20"),  QStringLiteral("-S-"), QStringLiteral("25"),
                                 QStringLiteral("30"),  QStringLiteral("40"), QStringLiteral("50"),
                                 QString(),             QStringLiteral("22"), QStringLiteral("187")};
    for (int k = 0; k < ScoreCard::peerOffset; ++k) {
        // A partly filled column keeps rows 1, 2 and 10 and empties the others, so no caption of
        // an earlier input stays.
        const bool kept = full || k == 0 || k == 1 || k == 9;
        game.card().setCaption(ScoreCard::peerOffset + 1 + k, kept ? fullColumn.at(k) : QString());
    }
    game.card().setCaption(ScoreCard::peerGrandTotal, full ? QStringLiteral("250") : QStringLiteral("7"));
}

// The default table, written again only when an input changed the file:
// each write is a synced replacement, the slowest step of a set-up.
void resetMultiplayerTable()
{
    static QByteArray defaults;
    QFile file(MultiHighScoreTable::fileName());
    const QByteArray now = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The first call has nothing to compare with and always reloads. A file that cannot be read
    // gives empty bytes, which differ from the defaults, so it is reloaded as well.
    if (!defaults.isEmpty() && now == defaults)
        return;
    multiplayerHighScores()->reloadFromFile(true);
    QFile written(MultiHighScoreTable::fileName());
    if (written.open(QIODevice::ReadOnly))
        defaults = written.readAll();
}

int firstOpenRow(const Game &game)
{
    for (int row : allRows) {
        // The result 0, for a full card, is no row number, so callers can test it as false.
        if (game.card().caption(row).isEmpty())
            return row;
    }
    return 0;
}

} // namespace

void apply(Main &main, const FuzzInput &input, bool connected, const HighlightColors &startColours,
           FixedRandom &dice)
{
    Game &game = main.game();
    dice.restart();
    // nothing an earlier input left may act in this one
    main.twoPlayerGame().linkClosed();
    main.gameHistory().reset();
    resetMultiplayerTable();
    main.setWindowTitle(main.title);
    main.menus()->mnuShowPossibleCombinationsForOtherPlayer->setChecked(input.otherPlayersCombinations);

    // a blank table with no mode, so nothing of it goes to the peer
    game.setGameState(QString());
    game.holds().setEnabled(true);
    for (int n = 1; n <= Holds::count; ++n)
        game.holds().setValue(n, false);
    game.disableHolds();
    game.setPlacementPending(false);
    game.setCmdCompleteTurnEnabled(false);
    game.clearScoreCard();
    game.grayAllCells();
    game.resetTotals();
    // The whole set is put back because the turns below overwrite lblRed.
    game.colours() = startColours;
    for (int n = 1; n <= 5; ++n)
        game.setDie(n, 0);
    game.hideAllDice();

    // The turn overrides the column choices: BothFull fills both columns even if localColumn is
    // Empty, while DoneHighScore forces only the local one.
    const bool bothFull = input.turn == Turn::BothFull;
    const bool localFull = bothFull || input.turn == Turn::DoneHighScore;
    fillLocalColumn(game, localFull ? Column::Full : input.localColumn);
    fillPeerColumn(game, bothFull || input.peerColumnFull);
    game.setCmdRollEnabled(false);
    game.setRolls(1);
    game.setCmdRollCaption(QStringLiteral("Roll #1"));
    game.setMyTurn(false);

    // Done before the switch, so the offer is made while the game still has no mode.
    if (connected && input.offerWaiting)
        main.twoPlayerGame().mnuNewMultiplayerGameClick();

    switch (input.turn) {
    case Turn::StartUp:
        return;
    case Turn::SinglePlayer:
        game.setGameState(Game::singlePlayerMode);
        game.setCmdRollEnabled(true);
        return;
    case Turn::DoneHighScore:
        game.setGameState(Game::doneHighScoreMode);
        return;
    case Turn::PeerTurn:
    case Turn::BothFull:
        // Both cases leave the turn with the peer, as setMyTurn(false) above still holds, so the
        // highlight takes the peer's colour.
        game.setGameState(Game::multiPlayerMode);
        game.colours().lblRed = game.colours().lblplayertwo;
        game.refreshHighlightColor(false);
        return;
    // The three local turns build on each other: the first stops before the roll, the second adds
    // roll and holds, the third also places.
    case Turn::LocalBeforeRoll:
    case Turn::LocalRolled:
    case Turn::LocalPlaced:
        break;
    }
    game.setGameState(Game::multiPlayerMode);
    game.setMyTurn(true);
    game.setCmdRollEnabled(true);
    game.setCmdRollCaption(QStringLiteral("Roll # 1"));
    game.colours().lblRed = game.colours().lblPlayerOne;
    game.refreshHighlightColor(false);
    if (input.turn == Turn::LocalBeforeRoll)
        return;
    game.cmdRollClick();
    for (int n = 1; n <= Holds::count; ++n) {
        // Bit n - 1 stands for die n: a mask of 5 holds dice 1 and 3.
        if (input.heldMask & (1 << (n - 1)))
            game.holds().setValue(n, true);
    }
    if (input.turn == Turn::LocalPlaced) {
        // With the partial column this is row 2, since row 1 is taken; with a full one nothing is
        // placed.
        if (const int row = firstOpenRow(game))
            game.cellClick(row);
    }
}

} // namespace TableSetup
