/*
 * Joins the game to its views and menu items, and lets the Play keys reach the menu when a text
 * box would take them. The game is created first because both views hold a reference to it. A
 * filter on the whole application sees each key before the focused widget, and steps in only for
 * this window and for a Play item that can act now.
 */
#include "game/ui/gamearea.h"

#include "game/game.h"
#include "game/ui/dicepanel.h"
#include "game/ui/scorecardview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include <algorithm>

GameArea::GameArea(QWidget *clientArea, const Items &items, QObject *parent)
    : QObject(parent)
    , m_game(new Game(this))
    , m_client(clientArea)
    , m_items(items)
    , m_card(new ScoreCardView(*m_game, clientArea))
    , m_dice(new DicePanel(*m_game, clientArea))
{
    Game *game = m_game;
    connect(items.newSinglePlayer, &QAction::triggered, game, &Game::newSinglePlayerGame);
    for (int n = 1; n <= 5; ++n)
        connect(items.hold[n - 1], &QAction::triggered, game, [game, n] { game->mnuHoldClick(n); });
    connect(items.roll, &QAction::triggered, game, &Game::mnuRollClick);
    connect(items.completeTurn, &QAction::triggered, game, &Game::mnuCompleteTurnClick);
    // Qt has already flipped the check mark when the item triggers.
    connect(items.showPossibleCombinations, &QAction::triggered, game,
            &Game::mnuShowPossibleCombinationsClick);
    // The option flags follow the check marks, whoever sets them.
    auto follow = [game](QAction *item, bool Game::Options::*flag) {
        // toggled reports changes only, so the present check mark is copied first. Qt emits
        // toggled before triggered, so the flag is already up to date when the combinations
        // handler runs.
        game->options().*flag = item->isChecked();
        connect(item, &QAction::toggled, game, [game, flag](bool on) { game->options().*flag = on; });
    };
    follow(items.showPossibleCombinations, &Game::Options::showPossibleCombinations);
    follow(items.showPossibleCombinationsForOtherPlayer, &Game::Options::showPossibleCombinationsForOtherPlayer);
    follow(items.highlightHold, &Game::Options::highlightHold);
    qApp->installEventFilter(this);
}

GameArea::~GameArea()
{
    qApp->removeEventFilter(this);
}

bool GameArea::playKeyActs(const QAction *action) const
{
    const QAction *const *holds = m_items.hold;
    if (action == m_items.roll)
        return m_game->cmdRollEnabled();
    if (action == m_items.completeTurn)
        return m_game->cmdCompleteTurnEnabled();
    // Hold items share one enabled state; a Play item not listed here gives false and its key is
    // left alone.
    return std::find(holds, holds + 5, action) != holds + 5 && m_game->holds().isEnabled();
}

bool GameArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Other windows, such as dialogs, keep their own keys. The client area may be destroyed before
    // this object, hence the null test.
    if (!widget || !m_client || widget->window() != m_client->window())
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    for (QAction *action : m_items.play->actions()) {
        // A text box would claim Ctrl+C as its copy; while the Play item can
        // act, leave the key unclaimed so the menu's shortcut runs instead.
        if (action->shortcut() == pressed && playKeyActs(action)) {
            // An accepted override would give the key to the text box. Ignoring it and returning
            // true keeps the box from seeing the event, so Qt goes on to the menu shortcut.
            event->ignore();
            return true;
        }
    }
    return false;
}
