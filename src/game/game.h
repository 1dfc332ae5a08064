#pragma once

#include "base/highlightcolors.h"
#include "game/faces.h"
#include "game/holds.h"
#include "game/scorecard.h"

#include <QObject>
#include <QString>
#include <array>
#include <memory>

class GameSender;
class RandomSource;

// The game state of the main window and its turn flow: the dice and the roll,
// the holds, the score card with its totals and highlights, the placement of
// a score and the end of a turn. The buttons are kept as model values
// (enabled state and caption) that the widgets follow; messages to the peer
// leave through a GameSender whenever the mode is the two-player mode.
class Game : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Game)

public:
    // The check marks of the Options menu that the game reads.
    struct Options {
        bool showPossibleCombinations = true;
        bool showPossibleCombinationsForOtherPlayer = true;
        bool highlightHold = false;
    };

    static inline const QString singlePlayerMode = QStringLiteral("singleplayergame");
    static inline const QString multiPlayerMode = QStringLiteral("multiplayergame");
    static inline const QString doneHighScoreMode = QStringLiteral("doneHighScore");

    explicit Game(QObject *parent = nullptr);
    ~Game() override;

    // Not owned. Without a sender nothing leaves; without a source the game
    // draws from its own clock-seeded source.
    void setSender(GameSender *sender) { m_sender = sender; }
    // Sends a message to the peer as it stands, whatever the mode; a closed
    // game connection drops it.
    void sendMessage(const QString &message) { send(message); }
    // The game connection is connected.
    bool linkConnected() const;
    void setRandomSource(RandomSource *source);

    ScoreCard &card() { return m_card; }
    const ScoreCard &card() const { return m_card; }
    Holds &holds() { return m_holds; }
    const Holds &holds() const { return m_holds; }
    HighlightColors &colours() { return m_colours; }
    Options &options() { return m_options; }

    // Game mode and turn.
    QString gameState() const { return m_gameState; }
    void setGameState(const QString &mode) { m_gameState = mode; }
    bool isMultiPlayerGame() const { return m_gameState == multiPlayerMode; }
    bool isSinglePlayerGame() const { return m_gameState == singlePlayerMode; }
    bool isMyTurn() const { return m_isMyTurn; }
    void setMyTurn(bool mine) { m_isMyTurn = mine; }
    int rolls() const { return m_rolls; }
    void setRolls(int rolls) { m_rolls = rolls; }

    // Totals of the local column.
    int total() const { return m_total; }
    int totalSection1() const { return m_totalSection1; }
    int totalSection2() const { return m_totalSection2; }
    qint16 grandTotal() const { return m_grandTotal; }
    void resetTotals();

    // Dice: die n for n = 1..5.
    int die(int n) const;
    void setDie(int n, int face);
    Faces dice() const { return m_dice; }
    bool dicePicturesShown() const { return m_diceShown; }
    void showDice();
    void hideAllDice();

    // Buttons as values.
    bool cmdRollEnabled() const { return m_rollEnabled; }
    void setCmdRollEnabled(bool enabled);
    QString cmdRollCaption() const { return m_rollCaption; }
    void setCmdRollCaption(const QString &caption);
    bool cmdCompleteTurnEnabled() const { return m_completeEnabled; }
    void setCmdCompleteTurnEnabled(bool enabled);
    bool cmdSendEnabled() const { return m_sendEnabled; }
    void setCmdSendEnabled(bool enabled);

    // Placement state.
    bool placementPending() const { return m_placementPending; }
    void setPlacementPending(bool pending) { m_placementPending = pending; }
    int lastPlacementIndex() const { return m_lastIndex; }
    int lastPlacementPoints() const { return m_lastPoints; }
    bool turnPasses() const { return m_turnPasses; }
    bool bonusRollGranted() const { return m_bonusRollGranted; }
    bool canScore(int row) const;

    // The roll.
    void cmdRollClick();
    void mnuRollClick();
    void rollDice();

    // Placement.
    void cellClick(int index);
    void takeBackPlacement();

    // Turn flow.
    void cmdCompleteTurnClick();
    void mnuCompleteTurnClick();
    void startNextTurn();
    void resetRollCounter();
    void newSinglePlayerGame();

    // Score card.
    void updateTotals();
    bool isAllFilled() const;
    bool player2allfilled() const;
    void clearScoreCard();
    void syncMultiplayerCells();

    // Holds.
    void holdClick(int n);
    void mnuHoldClick(int n);
    void resetHolds();
    // Unchecks disabled holds without a word to the peer: a turn that the
    // peer hands over starts with every die free, whatever it sent before.
    void releaseDisabledHolds();
    void disableHolds();
    void enableHolds();
    void enableTurnControls();

    // Possible combinations and highlights.
    int countDice(int face) const;
    void findPossibleCombinations();
    void grayAllCells();
    void clearAllHighlights();
    void showPossibleCombinations();
    void hidePossibleCombinations();
    void mnuShowPossibleCombinationsClick(bool checked);

    // Picks the current colour (the peer's while the peer is on turn in a
    // two-player game), repaints highlighted cells and the holds, and sends
    // the own colour unless told not to.
    void refreshHighlightColor(bool suppressSend);

signals:
    void controlsChanged();
    void diceChanged();
    // A single-player card is full and the mode is "doneHighScore": the
    // single-player high-score table opens here, modally.
    void singlePlayerCardFull();
    // New Single Player over a two-player game: close the connection.
    void cancelConnectionRequested();

private:
    template <typename T>
    void setControl(T &field, const T &value)
    {
        if (field != value) {
            field = value;
            emit controlsChanged();
        }
    }
    void send(const QString &message);
    void paintRow(int row, bool highlighted);
    void paintHold(int n);
    void passTurnToPeer();

    ScoreCard m_card;
    Holds m_holds;
    HighlightColors m_colours;
    Options m_options;
    GameSender *m_sender = nullptr;
    std::unique_ptr<RandomSource> m_ownRandom;
    RandomSource *m_random;

    QString m_gameState;
    bool m_isMyTurn = false;
    int m_rolls = 1;
    int m_total = 0;
    int m_totalSection1 = 0;
    int m_totalSection2 = 0;
    qint16 m_grandTotal = 0;
    Faces m_dice{};
    bool m_diceShown = false;

    bool m_rollEnabled = false;
    QString m_rollCaption = QStringLiteral("Roll # 1");
    bool m_completeEnabled = false;
    bool m_sendEnabled = false;

    bool m_placementPending = false;
    int m_lastIndex = 0;
    int m_lastPoints = 0;
    bool m_turnPasses = false;
    bool m_bonusRollGranted = false;
    std::array<bool, 19> m_canScore{}; // [0] unused
};
