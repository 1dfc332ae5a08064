/*
 * Builds the link's objects and wires them together: game messages go from the receiver to the
 * dispatcher, three timers drive the upkeep, and the upkeep's change signal refreshes the status
 * view.
 */
#include "link/ui/linkarea.h"

#include "link/chat.h"
#include "link/gamedispatcher.h"
#include "link/gamereceiver.h"
#include "link/ui/chatbox.h"
#include "link/ui/linkstatusview.h"

#include <QTimer>
#include <QWidget>

// Members are initialised in the header's declaration order, whatever the order here: the upkeep
// takes the link and the dereferenced receiver, so both must be declared before it.
LinkArea::LinkArea(QWidget *clientArea, SocketControl &winsock, SocketControl &playsock,
                   const HighlightColors &colours, DispatchTarget &target, Hooks hooks, const Timers &timers,
                   const std::array<QPixmap, 3> &lights, QObject *parent)
    : QObject(parent)
    , m_link(winsock, playsock, hooks.link)
    , m_receiver(new GameReceiver(playsock, this))
    , m_upkeep(winsock, playsock, *m_receiver, m_link, colours, hooks.upkeep)
    , m_chat(new Chat(winsock, hooks.link.setText, this))
    , m_dispatcher(new GameDispatcher(m_link, target, this))
    , m_chatBox(new ChatBox(clientArea, *m_chat))
    , m_statusView(new LinkStatusView(clientArea, m_upkeep, lights))
{
    connect(m_receiver, &GameReceiver::gameMessage, m_dispatcher, &GameDispatcher::handlePeerMessage);
    // With this object as context, the timer connections end with it even if the timers live on.
    connect(timers.pingRemoteUser, &QTimer::timeout, this, [this] { m_upkeep.pingRemoteUserTimer(); });
    connect(timers.timer1, &QTimer::timeout, this, [this] { m_upkeep.timer1Timer(); });
    connect(timers.tmrStateChecker, &QTimer::timeout, this, [this] { m_upkeep.tmrStateCheckerTimer(); });
    connect(&m_upkeep, &LinkUpkeep::displayChanged, m_statusView, &LinkStatusView::follow);
}

LinkArea::~LinkArea() = default;
