#pragma once

#include "link/socketcontrol.h"

#include <QMainWindow>

class Game;
class GameArea;
class MainMenus;

// The main window: the score card, the dice, the message viewer and the status
// area on a fixed 629 x 450 client area, with the menu bar above it.
class Main : public QMainWindow
{
    Q_OBJECT

public:
    explicit Main(QWidget *parent = nullptr);

    MainMenus *menus() const { return m_menus; }
    QWidget *clientArea() const { return m_client; }
    GameArea *gameArea() const { return m_gameArea; }
    Game &game() const;

    SocketControl Winsock;  // chat
    SocketControl Playsock; // game

private:
    void mnuConnectToHostClick();
    // Opens the chat and game connections to the host the user chose.
    void connectToHostChosen(const QString &host);

    MainMenus *m_menus;
    QWidget *m_client;
    GameArea *m_gameArea;
};
