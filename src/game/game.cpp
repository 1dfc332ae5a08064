/*
 * Runs the local player's turn, with buttons held as plain values. A roll draws the dice, marks
 * the rows that can score in m_canScore and enables the holds; a cell click writes a provisional
 * score, which a later click or roll can take back; completing the turn makes it final.
 * m_lastIndex and m_lastPoints remember the provisional score, so it can be undone exactly. In the
 * two-player mode the same steps also send the peer the dice, holds and cells.
 */
#include "game/game.h"

#include "game/cardrules.h"
#include "game/gamesender.h"
#include "game/highlightrefresh.h"
#include "game/randomsource.h"
#include "game/scorerules.h"
#include "link/gamemessages.h"

namespace {
// Not the same as an empty caption: CardRules counts a blank as filled, and the sweep that ends
// updateTotals leaves it in place.
const QString blankCaption = QStringLiteral(" ");

QString rollCaption(int roll)
{
    return QStringLiteral("Roll #") + QString::number(roll);
}

// A caption for a total: the number while it is above 0, else one blank.
QString totalCaption(int value)
{
    return value > 0 ? QString::number(value) : blankCaption;
}
} // namespace

Game::Game(QObject *parent)
    : QObject(parent)
    , m_ownRandom(std::make_unique<ClockRandomSource>())
    , m_random(m_ownRandom.get())
{
    connect(&m_holds, &Holds::clicked, this, &Game::holdClick);
}

Game::~Game() = default;

void Game::setRandomSource(RandomSource *source)
{
    m_random = source ? source : m_ownRandom.get();
}

void Game::send(const QString &message)
{
    if (m_sender)
        m_sender->sendGameMessage(message);
}

bool Game::linkConnected() const
{
    return m_sender && m_sender->linkConnected();
}

void Game::resetTotals()
{
    m_total = m_totalSection1 = m_totalSection2 = 0;
    m_grandTotal = 0;
}

// ---- dice ----

int Game::die(int n) const
{
    return n >= 1 && n <= 5 ? m_dice[n - 1] : 0;
}

void Game::setDie(int n, int face)
{
    if (n >= 1 && n <= 5)
        m_dice[n - 1] = face;
}

void Game::showDice()
{
    m_diceShown = true;
    emit diceChanged();
}

void Game::hideAllDice()
{
    m_diceShown = false;
    emit diceChanged();
}

// ---- buttons ----

void Game::setCmdRollEnabled(bool enabled)
{
    setControl(m_rollEnabled, enabled);
}

void Game::setCmdRollCaption(const QString &caption)
{
    setControl(m_rollCaption, caption);
}

void Game::setCmdCompleteTurnEnabled(bool enabled)
{
    setControl(m_completeEnabled, enabled);
}

void Game::setCmdSendEnabled(bool enabled)
{
    setControl(m_sendEnabled, enabled);
}

bool Game::canScore(int row) const
{
    return row >= 1 && row <= 18 && m_canScore[row];
}

// ---- the roll ----

void Game::cmdRollClick()
{
    // Withdrawn first, so that the combinations below are judged on a card without the provisional
    // score.
    takeBackPlacement();
    m_random->reseed();
    clearAllHighlights();
    // The faces of the last pass stand, but each pass is shown and, in a two-player game, sent.
    // Held dice keep their face through all five.
    for (int draw = 0; draw < 5; ++draw) {
        rollDice();
        showDice();
    }
    findPossibleCombinations();
    ++m_rolls;
    setCmdRollCaption(rollCaption(m_rolls));
    // m_rolls numbers the coming roll: starting from 1, the first click makes it 2, the second 3,
    // and the third reaches 4, which wraps to 1 and disables Roll.
    if (m_rolls == 4) {
        m_rolls = 1;
        setCmdRollCaption(rollCaption(m_rolls));
        setCmdRollEnabled(false);
    }
    if (isMultiPlayerGame())
        send(GameMessages::cmdroll(m_rolls));
    enableHolds();
    updateTotals();
}

void Game::mnuRollClick()
{
    if (m_rollEnabled)
        cmdRollClick();
}

void Game::rollDice()
{
    auto draw = [this] {
        m_random->reseed();
        return drawWhole(*m_random, 6);
    };
    m_random->reseed();
    const Faces previous = m_dice;
    for (int i = 0; i < 5; ++i) {
        if (m_holds.value(i + 1))
            continue;
        m_dice[i] = draw();
        // A repeated face is drawn once more, which makes a visible change likelier but not
        // certain: a 4 that follows a 4 is redrawn and may be 4 again.
        if (m_dice[i] == previous[i])
            m_dice[i] = draw();
    }
    if (isMultiPlayerGame())
        send(GameMessages::dice(m_dice));
}

// ---- placement ----

void Game::takeBackPlacement()
{
    if (!m_placementPending)
        return;
    m_card.setCaption(m_lastIndex, QString());
    // Undoes the addition made in cellClick, so the row ranges here must agree with its choice of
    // total. With 20 in m_total, taking back 9 points from row 3 leaves 11. A struck cell was
    // recorded with 0 points and changes nothing.
    if (m_lastIndex < 7)
        m_total -= m_lastPoints;
    if (m_lastIndex > 9)
        m_totalSection2 -= m_lastPoints;
    m_placementPending = false;
    // Nothing is left to confirm, so the turn cannot be completed empty.
    setCmdCompleteTurnEnabled(false);
}

void Game::cellClick(int index)
{
    if (isMultiPlayerGame() && !m_isMyTurn)
        return;
    if (!ScoreRules::isPlaceableRow(index))
        return;
    // Other rows may be struck when they cannot score; the bonus row is refused instead.
    if (index == ScoreRules::bonusRow && !canScore(index))
        return;
    // A roll enables the holds and the end of a turn disables them, so this stops a second
    // placement on the dice of a finished turn.
    if (!m_holds.isEnabled())
        return;
    // Comes before the test for an empty caption, so a second click on the pending cell finds it
    // empty and places it anew.
    takeBackPlacement();
    if (!m_card.caption(index).isEmpty())
        return;
    int points = 0;
    if (canScore(index)) {
        points = ScoreRules::points(index, m_dice);
        m_card.setCaption(index, QString::number(points));
        if (ScoreRules::isUpperRow(index))
            m_total += points;
        else
            m_totalSection2 += points;
    } else {
        m_card.setCaption(index, QLatin1String(ScoreRules::struck));
    }
    setCmdCompleteTurnEnabled(true);
    m_lastIndex = index;
    m_lastPoints = points;
    m_turnPasses = index != ScoreRules::bonusRow;
    m_bonusRollGranted = index == ScoreRules::bonusRow;
    m_placementPending = true;
    // Totals go first, because the cells message carries the captions of the whole local column as
    // they stand.
    updateTotals();
    syncMultiplayerCells();
}

// ---- turn flow ----

void Game::cmdCompleteTurnClick()
{
    setCmdRollEnabled(false);
    clearAllHighlights();
    updateTotals();
    if (isMultiPlayerGame() && m_turnPasses) {
        send(GameMessages::yourTurn);
        m_colours.lblRed = m_colours.lblplayertwo;
        refreshHighlightColor(false);
        m_isMyTurn = false;
    }
    if (isMultiPlayerGame())
        disableHolds();
    m_placementPending = false;
    setCmdCompleteTurnEnabled(false);
    if (isMultiPlayerGame())
        resetRollCounter();
    else
        startNextTurn();
    // A bonus row left m_turnPasses false, so the turn was not handed over and the same player
    // rolls again. This must come last: Roll was disabled at the top, and startNextTurn sets it
    // too.
    if (m_bonusRollGranted)
        setCmdRollEnabled(true);
}

void Game::mnuCompleteTurnClick()
{
    if (m_completeEnabled)
        cmdCompleteTurnClick();
}

void Game::resetRollCounter()
{
    m_rolls = 1;
    setCmdRollCaption(rollCaption(m_rolls));
    resetHolds();
}

void Game::passTurnToPeer()
{
    send(GameMessages::yourTurn);
    refreshHighlightColor(false);
    m_isMyTurn = false;
}

void Game::startNextTurn()
{
    resetRollCounter();
    setCmdRollEnabled(true);
    disableHolds();
    hideAllDice();
    if (isAllFilled()) {
        setCmdRollEnabled(false);
        if (isSinglePlayerGame()) {
            m_gameState = doneHighScoreMode;
            emit singlePlayerCardFull();
        }
        // A game offered by the peer may have been accepted meanwhile.
        if (isMultiPlayerGame() && !player2allfilled())
            passTurnToPeer();
    }
    syncMultiplayerCells();
}

void Game::newSinglePlayerGame()
{
    if (isMultiPlayerGame())
        emit cancelConnectionRequested();
    // Runs before the mode changes, so a two-player game still tells the peer to release its
    // holds.
    resetHolds();
    m_gameState = singlePlayerMode;
    // Enables Roll, the holds and Send together; the holds and Send are disabled again below, so a
    // new game starts with Roll alone.
    enableTurnControls();
    disableHolds();
    hideAllDice();
    setCmdRollEnabled(true);
    m_rolls = 1;
    setCmdRollCaption(rollCaption(m_rolls));
    clearScoreCard();
    grayAllCells();
    resetTotals();
    setCmdSendEnabled(false);
    m_colours.lblRed = m_colours.lblPlayerOne;
    refreshHighlightColor(false);
    m_placementPending = false;
    // A placement pending on the old card is gone with it.
    setCmdCompleteTurnEnabled(false);
}

// ---- score card ----

void Game::updateTotals()
{
    // Section one is rebuilt from m_total on every call, so repeated calls do not add the bonus
    // twice. An m_total of 62 earns nothing; 63 earns 35 and makes section one 98, and with 120 in
    // section two the grand total is 218.
    m_card.setCaption(ScoreRules::bonus, m_total > 62 ? QStringLiteral("35") : blankCaption);
    m_totalSection1 = m_total;
    if (m_card.caption(ScoreRules::bonus) == QLatin1String("35"))
        m_totalSection1 += 35;
    m_grandTotal = qint16(m_totalSection1 + m_totalSection2);
    m_card.setCaption(ScoreRules::upperTotal, totalCaption(m_total));
    m_card.setCaption(ScoreRules::sectionOneTotal, totalCaption(m_totalSection1));
    m_card.setCaption(ScoreRules::sectionTwoTotal, totalCaption(m_totalSection2));
    m_card.setCaption(ScoreCard::localGrandTotal, QString::number(m_grandTotal));
    if (isMultiPlayerGame())
        send(GameMessages::grandtotal(m_card.caption(ScoreCard::localGrandTotal)));
    for (int i = 1; i <= ScoreCard::cellCount; ++i) {
        if (m_card.caption(i) == QLatin1String("0"))
            m_card.setCaption(i, QString());
    }
}

bool Game::isAllFilled() const
{
    return CardRules::isAllFilled(m_card);
}

bool Game::player2allfilled() const
{
    return CardRules::player2allfilled(m_card);
}

void Game::clearScoreCard()
{
    CardRules::clearScoreCard(m_card, m_colours.lblGray);
}

void Game::syncMultiplayerCells()
{
    if (isMultiPlayerGame())
        send(CardRules::cellsMessage(m_card));
}

// ---- holds ----

void Game::holdClick(int n)
{
    if (!Holds::isValid(n))
        return;
    if (isMultiPlayerGame() && m_holds.isEnabled())
        send(GameMessages::chkhold(n, m_holds.value(n)));
    paintHold(n);
}

void Game::paintHold(int n)
{
    m_holds.setBackColour(n, HighlightRefresh::holdButtonColour(m_colours, m_holds.value(n), m_options.highlightHold));
}

void Game::mnuHoldClick(int n)
{
    if (Holds::isValid(n) && m_holds.isEnabled())
        m_holds.setValue(n, !m_holds.value(n));
}

void Game::resetHolds()
{
    for (int n = 1; n <= Holds::count; ++n)
        m_holds.setValue(n, false);
    if (isMultiPlayerGame())
        send(GameMessages::resetHolds);
}

void Game::releaseDisabledHolds()
{
    if (m_holds.isEnabled())
        return;
    for (int n = 1; n <= Holds::count; ++n)
        m_holds.setValue(n, false);
}

void Game::disableHolds()
{
    m_holds.setEnabled(false);
}

void Game::enableHolds()
{
    m_holds.setEnabled(true);
}

void Game::enableTurnControls()
{
    setCmdSendEnabled(true);
    setCmdRollEnabled(true);
    enableHolds();
}

// ---- possible combinations ----

int Game::countDice(int face) const
{
    return ScoreRules::countDice(m_dice, face);
}

void Game::paintRow(int row, bool highlighted)
{
    m_card.setOpaque(row, highlighted);
    m_card.setBackColour(row, highlighted ? m_colours.lblRed : m_colours.lblGray);
}

void Game::findPossibleCombinations()
{
    for (int row = 1; row <= 18; ++row) {
        if (ScoreRules::isPlaceableRow(row))
            m_canScore[row] = ScoreRules::canScore(row, m_dice, m_card);
    }
    if (isMultiPlayerGame()) {
        for (int row = 1; row <= 18; ++row) {
            // The peer shows this player in its second column, hence the offset: row 3 is sent as
            // cell 21. The local display option does not hold the message back.
            if (m_canScore[row])
                send(GameMessages::cellred(row + ScoreCard::peerOffset));
        }
    }
    for (int row = 1; row <= 18; ++row)
        paintRow(row, m_canScore[row] && m_options.showPossibleCombinations);
}

void Game::grayAllCells()
{
    for (int i = 1; i <= 2 * ScoreCard::peerOffset; ++i) {
        m_card.setBackColour(i, m_colours.lblGray);
        m_card.setOpaque(i, false);
    }
    // Takes away the right to score along with the colour, until findPossibleCombinations sets the
    // flags again.
    m_canScore.fill(false);
    if (isMultiPlayerGame())
        send(GameMessages::allGray);
}

void Game::clearAllHighlights()
{
    grayAllCells();
}

void Game::showPossibleCombinations()
{
    for (int row = 1; row <= 18; ++row) {
        if (m_canScore[row]) {
            m_card.setOpaque(row, true);
            m_card.setBackColour(row, m_colours.lblRed);
        }
    }
}

// Changes the display alone: m_canScore stays, so a hidden row can still be scored and
// showPossibleCombinations can bring it back without a new roll.
void Game::hidePossibleCombinations()
{
    for (int row = 1; row <= 18; ++row) {
        m_card.setBackColour(row, m_colours.lblGrey);
        m_card.setOpaque(row, false);
    }
}

void Game::mnuShowPossibleCombinationsClick(bool checked)
{
    m_options.showPossibleCombinations = checked;
    if (checked)
        showPossibleCombinations();
    else
        hidePossibleCombinations();
}

void Game::refreshHighlightColor(bool suppressSend)
{
    // The hooks capture this, but run uses them only during the call and keeps no copy.
    HighlightRefresh::Hooks hooks;
    hooks.peerOnTurn = [this] { return isMultiPlayerGame() && !m_rollEnabled && !m_completeEnabled; };
    hooks.repaintHoldButtons = [this] {
        for (int n = 1; n <= Holds::count; ++n)
            paintHold(n);
    };
    hooks.sendIfConnected = [this](const QString &message) {
        if (linkConnected())
            send(message);
    };
    HighlightRefresh::run(m_colours, m_card, hooks, suppressSend);
}
