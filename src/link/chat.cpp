/*
 * Carries lines between the entry, the socket and the viewer, with ChatText shaping the text and
 * m_setText receiving both echoes and arrivals.
 */
#include "link/chat.h"

#include "link/chattext.h"
#include "link/socketcontrol.h"

Chat::Chat(SocketControl &winsock, std::function<void(const QString &)> setText, QObject *parent)
    : QObject(parent)
    , m_winsock(winsock)
    , m_setText(std::move(setText))
{
    connect(&winsock, &SocketControl::DataArrival, this, &Chat::winsockDataArrival);
}

QString Chat::send(const QString &entry)
{
    m_scratch = entry;
    const QString line = ChatText::cleaned(m_scratch);
    m_scratch = line;
    // On failure the caller gets its entry back uncleaned while m_scratch keeps the cleaned line;
    // only a successful send clears it.
    if (!m_winsock.SendData(ChatText::forSocket(line))) {
        m_setText(ChatText::notSent);
        return entry;
    }
    m_setText(ChatText::echo(line));
    m_scratch.clear();
    return QString();
}

bool Chat::enterSends(const QString &entry, bool sendEnabled)
{
    return !entry.isEmpty() && sendEnabled;
}

void Chat::winsockDataArrival()
{
    for (const QString &entry : ChatText::received(m_winsock.GetData()))
        m_setText(entry);
}
