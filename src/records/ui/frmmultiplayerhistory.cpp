/*
 * Shows the game history as lines of text with an OK and a Reset button. showGameHistory() loads
 * the window, gives it the history and the hook for the peer, fills the box and then stays in the
 * modal showing until the window closes. The text is copied in before the showing, so it is a
 * snapshot. Reset, once confirmed, empties the history, replaces the text and then calls the hook.
 */
#include "records/ui/frmmultiplayerhistory.h"

#include "base/twips.h"
#include "base/ui/frmresethighscore.h"
#include "base/ui/linebox.h"
#include "base/ui/look.h"
#include "records/gamehistory.h"
#include "records/ui/flatbutton.h"

#include <QPushButton>

static QPushButton *historyButton(QWidget *parent, const QString &caption, QRect place)
{
    QPushButton *button = makeFlatButton(parent, caption, place);
    button->setFont(Look::sansFont(9.75, true));
    button->setAutoDefault(false);
    return button;
}

frmMultiplayerHistory::frmMultiplayerHistory(Vars &, QWidget *parent)
    : Form(parent)
{
    setWindowTitle(QStringLiteral("Multiplayer History"));
    setClientTwips(4815, 2790);

    m_buffer = new LineBox(this);
    m_buffer->setObjectName(QStringLiteral("txtBuffer"));
    m_buffer->setGeometry(twipRect(120, 120, 4575, 1815));

    m_ok = historyButton(this, QStringLiteral("OK"), twipRect(120, 2040, 2295, 615));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    // The buttons overlap by 15 twips: the first ends at 120 + 2295 = 2415 and this one starts at
    // 2400.
    m_reset = historyButton(this, QStringLiteral("Reset"), twipRect(2400, 2040, 2295, 615));
    m_reset->setObjectName(QStringLiteral("cmdReset"));

    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_reset, &QPushButton::clicked, this, &frmMultiplayerHistory::cmdResetClick);
}

void frmMultiplayerHistory::setHistory(GameHistory *history, std::function<void()> sendResetIfConnected)
{
    // Held in a QPointer, which turns null when the history is destroyed. The hook has no such
    // guard, so it may be called only while m_history is set.
    m_history = history;
    m_sendReset = std::move(sendResetIfConnected);
}

void frmMultiplayerHistory::setText(const QString &text)
{
    m_buffer->appendLine(text);
}

void frmMultiplayerHistory::clearText()
{
    m_buffer->clear();
}

QString frmMultiplayerHistory::text() const
{
    return m_buffer->textWithLineEnds();
}

void frmMultiplayerHistory::cmdResetClick()
{
    // The window may be unloaded while the question is open, so it is tested before any member is
    // used.
    QPointer<frmMultiplayerHistory> self(this);
    if (!askConfirmation(nullptr) || !self)
        return;
    // the history and its hook belong to the main window; once the history
    // has gone with it, only this window's text changes
    if (m_history)
        m_history->reset();
    m_buffer->setPlainText(QStringLiteral("Data not available"));
    // The peer is told last, when the history on this side is already empty; an empty hook is
    // skipped, since calling one would throw.
    if (m_history && m_sendReset)
        m_sendReset();
}

FormSlot<frmMultiplayerHistory> &gameHistorySlot()
{
    static FormSlot<frmMultiplayerHistory> slot;
    return slot;
}

void showGameHistory(GameHistory *history, std::function<void()> sendResetIfConnected)
{
    FormSlot<frmMultiplayerHistory> &slot = gameHistorySlot();
    // the window open right now keeps its snapshot
    if (slot.isShownModally())
        return;
    // The slot is known not to be shown modally here, so the history, hook and text can be
    // replaced without disturbing an open view.
    frmMultiplayerHistory *form = slot.load(nullptr);
    form->setHistory(history, std::move(sendResetIfConnected));
    // setText() only appends, so text left from before would otherwise stay above the new lines.
    form->clearText();
    // Without a history, a temporary empty one supplies the lines, so the box shows what an empty
    // history looks like. The list is a copy and outlives the temporary.
    const QStringList lines = history ? history->viewLines() : GameHistory().viewLines();
    for (const QString &line : lines)
        form->setText(line);
    slot.showModal(nullptr);
}

void unloadGameHistoryWindow()
{
    gameHistorySlot().unload();
}
