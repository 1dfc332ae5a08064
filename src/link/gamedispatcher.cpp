/*
 * Routes one message at a time from the game connection to whatever must act on it.
 * handlePeerMessage first filters repeats within an arrival, then passes the text to
 * handleGameMessage, which decodes it, drops it when its payload is invalid and weighs it against
 * the state of the local turn. What survives goes to m_link for version and connection matters,
 * and otherwise to m_target. Apart from the two arrival numbers no state is kept between messages.
 */
#include "link/gamedispatcher.h"

#include "link/dispatchtarget.h"
#include "link/gamemessagedecoder.h"
#include "link/gamemessages.h"
#include "link/matchlink.h"

GameDispatcher::GameDispatcher(MatchLink &link, DispatchTarget &target, QObject *parent)
    : QObject(parent)
    , m_link(link)
    , m_target(target)
{
}

void GameDispatcher::handlePeerMessage(const QString &messageText, quint64 arrival)
{
    // Only the latest arrival number is remembered for each tag, so a caller must give every
    // arrival a number of its own. Both fields start at 0, which means that an arrival numbered 0
    // would already count as a repeat. The two tags are tracked apart: one arrival may open the
    // history and make an offer.
    if (messageText == GameMessages::gameHistory) {
        if (arrival == m_historyArrival)
            return;
        m_historyArrival = arrival;
    } else if (messageText == GameMessages::requestGame) {
        if (arrival == m_offerArrival) {
            m_target.declineGameRequest();
            return;
        }
        m_offerArrival = arrival;
    }
    handleGameMessage(messageText);
}

void GameDispatcher::handleGameMessage(const QString &messageText)
{
    using Entry = DecodedMessage::Entry;
    // Validity is settled before the target is asked anything, so a malformed message has no
    // effect at all, and the cases below can use the payload without checking its range again.
    const DecodedMessage message = GameMessageDecoder::decode(messageText);
    if (!message.valid)
        return;
    // The peer mirrors its own turn; while the local one runs it has no say
    // over the local dice, holds, Roll button or turn.
    const bool ownTurn = m_target.localTurnInProgress();

    switch (message.entry) {
    case Entry::None:
        return;
    case Entry::RequestGame:
        m_target.gameRequested();
        return;
    case Entry::Accept:
        m_target.gameAccepted();
        return;
    case Entry::Reject:
        m_target.gameRejected();
        return;
    case Entry::YourTurn:
        if (!ownTurn)
            m_target.yourTurn();
        return;
    case Entry::Hold:
        if (!ownTurn)
            m_target.setHold(message.hold, message.checked);
        return;
    case Entry::ResetHolds:
        // it follows "<yourturn>", before the holds are enabled by a roll
        if (!ownTurn || !m_target.holdsEnabled())
            m_target.resetHolds();
        return;
    case Entry::Dice:
        if (!ownTurn)
            m_target.showPeerDice(message.faces);
        return;
    // The turn plays no part here, since the cell lies in the peer's column; the only condition is
    // whether the local window shows the other player's combinations.
    case Entry::CellRed:
        if (m_target.showsOtherPlayersCombinations())
            m_target.lightPeerCell(message.cell);
        return;
    case Entry::AllGray:
        m_target.grayPeerColumn();
        return;
    case Entry::Cells:
        m_target.setPeerCells(message.fields);
        return;
    case Entry::GrandTotal:
        m_target.setPeerGrandTotal(message.text);
        return;
    case Entry::Tie:
    case Entry::IWin:
    case Entry::YouWin:
        // a result belongs to a two-player game whose last turn was the peer's
        if (ownTurn || !m_target.isMultiPlayerGame())
            return;
        // The tags speak from the peer's side: its "<iwin>" means that the peer won, and its
        // "<youwin>" that the local player did.
        m_target.gameResult(message.entry == Entry::Tie    ? DispatchTarget::Result::Tie
                            : message.entry == Entry::IWin ? DispatchTarget::Result::PeerWon
                                                           : DispatchTarget::Result::LocalWon);
        return;
    case Entry::CmdRoll:
        if (!ownTurn)
            m_target.setPeerRollCaption(QStringLiteral("Roll # ") + message.text);
        return;
    case Entry::Version:
        m_link.remoteVersion(message.text);
        return;
    case Entry::VersionUnmatch:
        m_link.remoteVersionUnmatch(message.text);
        return;
    case Entry::Disconnect:
        // The line is shown before the link is told to cancel, so it precedes anything the
        // cancelling may report.
        m_target.setText(QStringLiteral("Remote player disconnected"));
        m_link.mnuCancelConnectionClick();
        return;
    case Entry::LostFocus:
        m_target.setRemoteAway(true);
        return;
    case Entry::GotFocus:
        m_target.setRemoteAway(false);
        return;
    case Entry::End:
        m_link.remoteEnded();
        return;
    case Entry::GameHistory:
        m_target.showGameHistory();
        return;
    case Entry::ResetGameHistory:
        m_target.resetGameHistory();
        m_target.setText(QStringLiteral("Game History Has Been Reset"));
        return;
    case Entry::Color:
        m_target.setPeerColour(message.colour);
        return;
    case Entry::MultiScore:
        m_target.insertMultiScore(message.text, message.score);
        return;
    case Entry::RequestMultiHighScore:
        m_target.reloadMultiplayerHighScores();
        return;
    case Entry::HereMoosyMoosy:
        m_target.startElk();
        m_target.setText(QStringLiteral("Message: Here, moosie moosie moosie!"));
        return;
    }
}
