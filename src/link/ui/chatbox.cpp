/*
 * Builds the chat entry line, its Send button and a hidden scratch box, and turns a click or an
 * Enter into a call of Chat::send. Both routes end in cmdSendClick, which hands over the entry's
 * text and puts back whatever text send returns. The entry and the button start disabled, and
 * nothing here enables them.
 */
#include "link/ui/chatbox.h"

#include "base/twips.h"
#include "base/ui/look.h"
#include "link/chat.h"
#include "link/ui/chatentry.h"

#include <QPushButton>

ChatBox::ChatBox(QWidget *clientArea, Chat &chat)
    : QObject(clientArea)
    , m_chat(chat)
{
    m_entry = new ChatEntry(clientArea);
    m_entry->setObjectName(QStringLiteral("txtSend"));
    m_entry->setGeometry(twipRect(120, 5640, 6015, 285));
    m_entry->setFont(Look::sansFont(8.25));
    m_entry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_entry->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_entry->setTabChangesFocus(true);
    m_entry->setUndoRedoEnabled(false);
    Look::setAllColours(m_entry, Colours::plainButton);
    m_entry->setEnabled(false);

    m_send = new QPushButton(QStringLiteral("Send"), clientArea);
    m_send->setObjectName(QStringLiteral("cmdSend"));
    m_send->setGeometry(twipRect(6120, 5640, 1215, 290));
    m_send->setFont(Look::sansFont(8.25));
    Look::setAllColours(m_send, Colours::plainButton);
    m_send->setEnabled(false);

    m_scratch = new QPlainTextEdit(QStringLiteral("Text1"), clientArea);
    m_scratch->setObjectName(QStringLiteral("txtSend2"));
    m_scratch->setGeometry(twipRect(4200, 8760, 3255, 285));
    m_scratch->setFocusPolicy(Qt::NoFocus);
    m_scratch->hide();

    connect(m_send, &QPushButton::clicked, this, &ChatBox::cmdSendClick);
    connect(m_entry, &ChatEntry::enterPressed, this, &ChatBox::txtSendEnter);
}

void ChatBox::cmdSendClick()
{
    const QString left = m_chat.send(m_entry->toPlainText());
    m_scratch->setPlainText(m_chat.txtSend2());
    // Setting the text resets the cursor and the selection even when it is the same, so the box is
    // left alone unless send returned something different.
    if (left != m_entry->toPlainText())
        m_entry->setPlainText(left);
}

void ChatBox::txtSendEnter()
{
    if (Chat::enterSends(m_entry->toPlainText(), m_send->isEnabled()))
        cmdSendClick();
}
