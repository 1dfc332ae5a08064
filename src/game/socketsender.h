#pragma once

#include "game/gamesender.h"

#include <QObject>
#include <QPointer>

class SocketControl;

// Sends the game's messages on the game socket. A send that the socket
// refuses (it is not connected) is dropped: the game goes on with its steps.
class SocketSender : public QObject, public GameSender
{
    Q_OBJECT

public:
    SocketSender(SocketControl *socket, QObject *parent);

    void sendGameMessage(const QString &message) override;
    bool linkConnected() const override;

private:
    QPointer<SocketControl> m_socket;
};
