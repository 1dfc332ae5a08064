#pragma once

#include <functional>

class MainMenus;
class MessageViewer;
class OptionsMenu;
class QMainWindow;

// Leaving the program: the main window's Unload handler. It is refused while
// a connection, a connection attempt or a listening host exists; otherwise
// the user confirms, the options are written and the other windows closed.
class MainExit
{
public:
    static inline const char *const stillConnected = "Still connected, please disconnect first";

    // The windows of other parts of the program, closed in this order around
    // the confirmation and the about box. A window that is not open is passed
    // over; an empty hook stands for a window that does not exist yet.
    struct Closers {
        std::function<void()> highScore;
        std::function<void()> frmStartGame;
        // frmResetHighScore
        std::function<void()> frmMultiplayerHistory;
        // sets exitOverride before closing, so the window lets itself go
        std::function<void()> frmMultiPlayerHighScore;
        std::function<void()> frmConnectToHost;
        // frmAbout
        std::function<void()> dlgNewHighScore;
    };

    MainExit(QMainWindow &main, MainMenus &menus, MessageViewer &viewer, OptionsMenu &options);

    Closers closers;

    // Returns true when the main window may close.
    bool formUnload();

private:
    bool askToLeave();
    void closeOtherWindows();

    QMainWindow &m_main;
    MainMenus &m_menus;
    MessageViewer &m_viewer;
    OptionsMenu &m_options;
    bool m_running = false;
};
