#pragma once

class QString;

// Where the game's outgoing messages go: the game connection. A send on a
// closed connection is dropped by the sink and never stops the caller.
class GameSender
{
public:
    virtual ~GameSender();
    virtual void sendGameMessage(const QString &message) = 0;
    // The game connection is connected (the colour is sent only then).
    virtual bool linkConnected() const = 0;
};
