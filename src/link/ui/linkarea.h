#pragma once

#include "link/linkupkeep.h"
#include "link/matchlink.h"

#include <QObject>
#include <QPixmap>

#include <array>

class Chat;
class ChatBox;
class DispatchTarget;
class GameDispatcher;
class GameReceiver;
class LinkStatusView;
class QTimer;
class QWidget;
class SocketControl;
struct HighlightColors;

// The link's part of the main window: making and closing the link, the
// chat, the upkeep timers' work, the game messages from their arrival to
// the dispatcher, and the controls that show all of it.
class LinkArea : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkArea)

public:
    struct Hooks {
        MatchLink::Hooks link;
        LinkUpkeep::Hooks upkeep;
    };
    struct Timers {
        QTimer *pingRemoteUser;
        QTimer *timer1;
        QTimer *tmrStateChecker;
    };

    LinkArea(QWidget *clientArea, SocketControl &winsock, SocketControl &playsock, const HighlightColors &colours,
             DispatchTarget &target, Hooks hooks, const Timers &timers, const std::array<QPixmap, 3> &lights,
             QObject *parent);
    ~LinkArea() override;

    MatchLink &link() { return m_link; }
    LinkUpkeep &upkeep() { return m_upkeep; }
    Chat &chat() const { return *m_chat; }
    GameDispatcher &dispatcher() const { return *m_dispatcher; }
    GameReceiver &receiver() const { return *m_receiver; }
    ChatBox *chatBox() const { return m_chatBox; }
    LinkStatusView *statusView() const { return m_statusView; }

private:
    MatchLink m_link;
    // before the upkeep, which watches what it has still to hand on
    GameReceiver *m_receiver;
    LinkUpkeep m_upkeep;
    Chat *m_chat;
    GameDispatcher *m_dispatcher;
    ChatBox *m_chatBox;
    LinkStatusView *m_statusView;
};
