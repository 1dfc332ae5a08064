/*
 * Implements the DispatchTarget interface on the main window's own objects, so that code handling
 * messages needs to know only the interface. The game, the two-player flow and the window are held
 * by reference and must outlive this object. What those three do not offer comes in as hooks.
 */
#pragma once

#include "link/dispatchtarget.h"

#include <functional>

class Game;
class Main;
class TwoPlayerGame;

// What the game messages act on, as the main window puts it together: the
// game and its two-player flow, the window's caption and viewer, the score
// records and the animations.
class MainDispatchTarget : public DispatchTarget
{
public:
    // Actions on parts that are not passed to the constructor. Each may be left empty, and its
    // message then has no effect.
    struct Hooks {
        std::function<void()> showGameHistory;
        std::function<void()> resetGameHistory;
        std::function<void()> startElk;
    };

    MainDispatchTarget(Main &main, Game &game, TwoPlayerGame &twoPlayer, Hooks hooks);

    bool localTurnInProgress() const override;
    bool holdsEnabled() const override;
    bool isMultiPlayerGame() const override;
    bool showsOtherPlayersCombinations() const override;

    void setText(const QString &line) override;

    void gameRequested() override;
    void declineGameRequest() override;
    void gameAccepted() override;
    void gameRejected() override;
    void yourTurn() override;
    void gameResult(Result result) override;

    void setHold(int n, bool checked) override;
    void resetHolds() override;
    void showPeerDice(const std::array<int, 5> &faces) override;
    // cell is the number on the whole card, not a position within the peer's column.
    void lightPeerCell(int cell) override;
    void grayPeerColumn() override;
    void setPeerCells(const QStringList &captions) override;
    void setPeerGrandTotal(const QString &caption) override;
    void setPeerRollCaption(const QString &caption) override;
    void setPeerColour(ColourNumber colour) override;

    void setRemoteAway(bool away) override;
    void showGameHistory() override;
    void resetGameHistory() override;
    void insertMultiScore(const QString &name, qint16 score) override;
    void reloadMultiplayerHighScores() override;
    void startElk() override;

private:
    Main &m_main;
    Game &m_game;
    TwoPlayerGame &m_twoPlayer;
    Hooks m_hooks;
};
