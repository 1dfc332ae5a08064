#pragma once

#include "base/ui/form.h"
#include "base/ui/formslot.h"

#include <QPointer>

#include <functional>

class GameHistory;
class LineBox;
class QPushButton;

// The multiplayer history: one line per game, then the totals and the games
// won, lost and tied. Loaded on first use, unloaded by OK and the close box.
// Reset empties the history here and, over an open game connection, on the
// peer's side too.
class frmMultiplayerHistory : public Form
{
    Q_OBJECT

public:
    struct Vars {};

    frmMultiplayerHistory(Vars &vars, QWidget *parent = nullptr);

    // The history Reset empties and the hook that tells the peer, which
    // sends only while the game connection is connected. Once the history is
    // gone (its owner closed) Reset touches neither.
    void setHistory(GameHistory *history, std::function<void()> sendResetIfConnected);

    // Appends one line to the box and scrolls to it.
    void setText(const QString &text);
    void clearText();
    // The box's text, its lines joined by CR LF.
    QString text() const;

    LineBox *txtBuffer() const { return m_buffer; }
    QPushButton *cmdOK() const { return m_ok; }
    QPushButton *cmdReset() const { return m_reset; }

private:
    void cmdResetClick();

    QPointer<GameHistory> m_history;
    std::function<void()> m_sendReset;
    LineBox *m_buffer;
    QPushButton *m_ok;
    QPushButton *m_reset;
};

FormSlot<frmMultiplayerHistory> &gameHistorySlot();

// The history view: fills the window with the history's lines and shows it
// modally with no owner; returns once it has been closed. A request while the
// window is already shown returns at once and leaves it as it is.
void showGameHistory(GameHistory *history, std::function<void()> sendResetIfConnected);

// The exit: unloads the window if it is loaded.
void unloadGameHistoryWindow();
