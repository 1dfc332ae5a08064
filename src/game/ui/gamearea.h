#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class DicePanel;
class Game;
class QAction;
class QMenu;
class ScoreCardView;

// The game's part of the main window: it owns the game state, builds the
// score card and the dice column on the client area and connects the Game
// and Play menu items. The Play keys also work while a text box has the
// focus, where they would otherwise be taken as the box's own shortcuts.
class GameArea : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GameArea)

public:
    // The menu items the game answers; the main window hands them over.
    struct Items {
        QAction *newSinglePlayer = nullptr;
        QAction *hold[5] = {};
        QAction *roll = nullptr;
        QAction *completeTurn = nullptr;
        QMenu *play = nullptr; // holds the Play keys
        QAction *showPossibleCombinations = nullptr;
        QAction *showPossibleCombinationsForOtherPlayer = nullptr;
        QAction *highlightHold = nullptr;
    };

    GameArea(QWidget *clientArea, const Items &items, QObject *parent);
    ~GameArea() override;

    Game &game() const { return *m_game; }
    ScoreCardView *scoreCard() const { return m_card; }
    DicePanel *dicePanel() const { return m_dice; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool playKeyActs(const QAction *action) const;

    Game *m_game;
    QPointer<QWidget> m_client;
    Items m_items;
    ScoreCardView *m_card;
    DicePanel *m_dice;
};
