#pragma once

#include <QString>
#include <QtGlobal>

// What the high-score tables read from, and write to, the window that owns
// the game: the game mode, the local grand total and whether the local
// column is full.
class ScoreSource
{
public:
    virtual ~ScoreSource() = default;

    virtual QString gameState() const = 0;
    virtual void setGameState(const QString &state) = 0;
    virtual qint16 grandTotal() const = 0;
    virtual bool isAllFilled() const = 0;
};
