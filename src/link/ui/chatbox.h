#pragma once

#include <QObject>

class Chat;
class ChatEntry;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// The chat controls below the message viewer: the entry line txtSend, the
// Send button cmdSend and the scratch box txtSend2, which lies outside the
// visible area and is never shown.
class ChatBox : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChatBox)

public:
    ChatBox(QWidget *clientArea, Chat &chat);

    ChatEntry *txtSend() const { return m_entry; }
    QPushButton *cmdSend() const { return m_send; }
    QPlainTextEdit *txtSend2() const { return m_scratch; }

    void cmdSendClick();

private:
    void txtSendEnter();

    Chat &m_chat;
    ChatEntry *m_entry;
    QPushButton *m_send;
    QPlainTextEdit *m_scratch;
};
