#pragma once

#include <QObject>
#include <QString>

#include <functional>

class SocketControl;

// The chat over the chat connection: a line typed in the entry goes out as
// bare text and is echoed in the viewer; whatever one arrival holds is shown
// as one message.
class Chat : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Chat)

public:
    Chat(SocketControl &winsock, std::function<void(const QString &)> setText, QObject *parent = nullptr);

    // Sends the entry's line. Returns what the entry holds afterwards: empty
    // once sent; the entry as it was when the chat connection is not open, so
    // that the line is not lost (the viewer says it was not sent).
    QString send(const QString &entry);

    // The Enter key in the entry: true when it sends (the entry is not empty
    // and Send is enabled). The key itself still reaches the entry.
    static bool enterSends(const QString &entry, bool sendEnabled);

    // The scratch holder of the line being sent.
    QString txtSend2() const { return m_scratch; }

private:
    void winsockDataArrival();

    SocketControl &m_winsock;
    std::function<void(const QString &)> m_setText;
    QString m_scratch = QStringLiteral("Text1");
};
