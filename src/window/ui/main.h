#pragma once

#include "link/socketcontrol.h"

#include <QMainWindow>
#include <QString>

#include <memory>

class AnimationLayer;
class ColourDialog;
class FixedWindowSize;
class Game;
class GameArea;
class GameHistory;
class LinkArea;
class MainDispatchTarget;
class TwoPlayerGame;
class MainExit;
class MainMenus;
class MainTimers;
class MessageViewer;
class OptionsMenu;
class ScoreSource;
class StatusArea;

// The main window: the score card, the dice, the message viewer and the status
// area on a fixed 629 x 450 client area, with the menu bar above it.
class Main : public QMainWindow
{
    Q_OBJECT

public:
    explicit Main(QWidget *parent = nullptr);
    ~Main() override;

    MainMenus *menus() const { return m_menus; }
    QWidget *clientArea() const { return m_client; }
    GameArea *gameArea() const { return m_gameArea; }
    Game &game() const;
    LinkArea *linkArea() const { return m_linkArea; }
    AnimationLayer *animations() const { return m_animations; }
    TwoPlayerGame &twoPlayerGame() const { return *m_twoPlayer; }
    // The two-player games played since start-up.
    GameHistory &gameHistory() const { return *m_history; }

    SocketControl Winsock;  // chat
    SocketControl Playsock; // game

    // Appends one line to the message viewer.
    void setText(const QString &text);
    // Chooses the current highlight colour, repaints what shows it and, unless
    // suppressed, tells the peer the local player's colour.
    void refreshHighlightColor(bool suppressSend);

    QString title;   // the caption taken at start-up
    QString version; // the version exchanged with the peer

    // Opens the single-player high-score table; also run when a single-player
    // card is full.
    void mnuHighScoreClick();
    // The one reader of game messages, also of those handed over directly.
    void handleGameMessage(const QString &messageText);

    MessageViewer *viewer() const { return m_viewer; }
    StatusArea *statusArea() const { return m_status; }
    OptionsMenu *options() const { return m_options; }
    ColourDialog *cmnDialog() const { return m_cmnDialog; }
    MainTimers *timers() const { return m_timers; }
    MainExit *exit() const { return m_exit; }
    FixedWindowSize *fixedSize() const { return m_fixedSize; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildLink();
    // Built last: the pictures lie above everything, and the button that
    // starts the elk comes last in the Tab order.
    void buildAnimations();
    // The connection menu items and the chat entry follow the link.
    void followLink();
    void followHeaders();
    void mnuViewMulitplayerScoreHistoryClick();
    void formLoad();

    MainMenus *m_menus;
    QWidget *m_client;
    GameArea *m_gameArea;
    MessageViewer *m_viewer;
    StatusArea *m_status;
    ColourDialog *m_cmnDialog;
    OptionsMenu *m_options;
    MainTimers *m_timers;
    MainExit *m_exit;
    std::unique_ptr<ScoreSource> m_scoreSource; // the game as the high-score tables see it
    FixedWindowSize *m_fixedSize;
    TwoPlayerGame *m_twoPlayer = nullptr;
    GameHistory *m_history = nullptr;
    std::unique_ptr<MainDispatchTarget> m_dispatchTarget;
    LinkArea *m_linkArea = nullptr;
    AnimationLayer *m_animations = nullptr;
};
