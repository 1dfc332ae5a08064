#include "records/ui/frmmultiplayerhistory.h"

#include "base/twips.h"
#include "base/ui/frmresethighscore.h"
#include "base/ui/look.h"
#include "records/gamehistory.h"
#include "records/ui/flatbutton.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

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

    m_buffer = new QPlainTextEdit(this);
    m_buffer->setObjectName(QStringLiteral("txtBuffer"));
    m_buffer->setGeometry(twipRect(120, 120, 4575, 1815));
    m_buffer->setFont(Look::sansFont(8.25));
    m_buffer->setReadOnly(true);
    m_buffer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_buffer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_buffer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_buffer->setUndoRedoEnabled(false);
    Look::setAllColours(m_buffer, Colours::plainButton);

    m_ok = historyButton(this, QStringLiteral("OK"), twipRect(120, 2040, 2295, 615));
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_reset = historyButton(this, QStringLiteral("Reset"), twipRect(2400, 2040, 2295, 615));
    m_reset->setObjectName(QStringLiteral("cmdReset"));

    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_reset, &QPushButton::clicked, this, &frmMultiplayerHistory::cmdResetClick);
}

void frmMultiplayerHistory::setHistory(GameHistory *history, std::function<void()> sendResetIfConnected)
{
    m_history = history;
    m_sendReset = std::move(sendResetIfConnected);
}

void frmMultiplayerHistory::setText(const QString &text)
{
    if (m_buffer->document()->isEmpty()) {
        m_buffer->setPlainText(text);
        return;
    }
    QTextCursor cursor(m_buffer->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(text);
    // the caret one character before the end, nothing selected: the box
    // scrolls to its last line
    const int length = m_buffer->document()->characterCount() - 1;
    cursor.setPosition(qMax(0, length - 1));
    m_buffer->setTextCursor(cursor);
    m_buffer->ensureCursorVisible();
    m_buffer->verticalScrollBar()->setValue(m_buffer->verticalScrollBar()->maximum());
}

void frmMultiplayerHistory::clearText()
{
    m_buffer->clear();
}

QString frmMultiplayerHistory::text() const
{
    return m_buffer->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void frmMultiplayerHistory::cmdResetClick()
{
    QPointer<frmMultiplayerHistory> self(this);
    if (!askConfirmation(nullptr) || !self)
        return;
    // the history and its hook belong to the main window; once the history
    // has gone with it, only this window's text changes
    if (m_history)
        m_history->reset();
    m_buffer->setPlainText(QStringLiteral("Data not available"));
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
    frmMultiplayerHistory *form = slot.load(nullptr);
    form->setHistory(history, std::move(sendResetIfConnected));
    form->clearText();
    const QStringList lines = history ? history->viewLines() : GameHistory().viewLines();
    for (const QString &line : lines)
        form->setText(line);
    slot.showModal(nullptr);
}

void unloadGameHistoryWindow()
{
    gameHistorySlot().unload();
}
