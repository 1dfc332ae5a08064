#pragma once

#include "records/scoresource.h"

// The high-score tables' view of any game object that offers gameState(),
// setGameState(text), grandTotal() and isAllFilled().
template <class Game>
class ScoreSourceOf : public ScoreSource
{
public:
    explicit ScoreSourceOf(Game &game)
        : m_game(game)
    {
    }

    QString gameState() const override { return m_game.gameState(); }
    void setGameState(const QString &state) override { m_game.setGameState(state); }
    qint16 grandTotal() const override { return m_game.grandTotal(); }
    bool isAllFilled() const override { return m_game.isAllFilled(); }

private:
    Game &m_game;
};
