#include "link/linkupkeep.h"

#include "base/highlightcolors.h"
#include "link/gamereceiver.h"
#include "link/gamemessages.h"
#include "link/matchlink.h"
#include "link/netstatusdecoder.h"
#include "link/socketcontrol.h"

LinkUpkeep::LinkUpkeep(SocketControl &winsock, SocketControl &playsock, const GameReceiver &receiver,
                       MatchLink &link, const HighlightColors &colours, Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_winsock(winsock)
    , m_playsock(playsock)
    , m_receiver(receiver)
    , m_link(link)
    , m_colours(colours)
    , m_hooks(std::move(hooks))
{
}

void LinkUpkeep::pingRemoteUserTimer()
{
    if (!m_hooks.isMultiPlayerGame())
        return;
    // a peer that closed its end is let go by the state poll, once what it
    // sent before has been acted on
    if (m_playsock.State() == 8 && stillHandingOn())
        return;
    // nothing else is tested first: a send on a closed game socket fails
    if (!m_playsock.SendData(GameMessages::ping))
        m_link.pingFailed();
}

void LinkUpkeep::timer1Timer()
{
    if (m_playsock.State() != 7)
        return;
    const bool minimized = m_hooks.isMinimized();
    // The flag holds what the peer was last told, so a notice goes out once per change and not on
    // each tick. It starts false, so a window that is not minimised reports focus on the first
    // connected tick.
    if (minimized && m_focusReported) {
        (void)m_playsock.SendData(GameMessages::lostFocus);
        m_focusReported = false;
    }
    if (!minimized && !m_focusReported) {
        (void)m_playsock.SendData(GameMessages::gotFocus);
        m_focusReported = true;
    }
}

void LinkUpkeep::tmrStateCheckerTimer()
{
    setShown(m_chatState, decodeNetStatus(qint16(m_winsock.State())));
    setShown(m_playState, decodeNetStatus(qint16(m_playsock.State())));
    // The peer's close waits until everything it sent before on either
    // socket has been acted on: what it sent last (such as its farewell)
    // would otherwise be lost with the link.
    if ((m_winsock.State() == 8 || m_playsock.State() == 8) && !stillHandingOn())
        m_link.mnuCancelConnectionClick();

    const bool chatOpen = m_winsock.State() != 0;
    if (m_hooks.localTurn())
        showTurnLight(goLight);
    else
        showTurnLight(chatOpen ? cautionLight : stopLight);

    setShown(m_peerHeader, chatOpen ? m_colours.lblplayertwo : m_colours.lblButtonColor);
    setShown(m_localHeader, chatOpen ? m_colours.lblPlayerOne : m_colours.lblButtonColor);

    if (m_changed) {
        m_changed = false;
        emit displayChanged();
    }
}

bool LinkUpkeep::stillHandingOn() const
{
    return m_winsock.BytesReceived() > 0 || m_playsock.BytesReceived() > 0 || m_receiver.waiting() > 0;
}

void LinkUpkeep::showTurnLight(qint16 light)
{
    // Tested before the cast to the enum; 0 is turned away too, so a light once shown does not go
    // back to noLight.
    if (light < stopLight || light > goLight)
        return;
    setShown(m_light, TurnLight(light));
}
