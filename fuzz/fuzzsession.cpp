#include "fuzzsession.h"

#include "base/westerntext.h"
#include "game/game.h"
#include "game/twoplayergame.h"
#include "invariants.h"
#include "link/framedarrival.h"
#include "link/gameframing.h"
#include "link/gamereceiver.h"
#include "link/peertext.h"
#include "link/ui/linkarea.h"
#include "modalanswerer.h"
#include "peerlink.h"
#include "window/maintimers.h"
#include "window/ui/main.h"
#include "base/ui/linebox.h"
#include "window/ui/messageviewer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

#include <sanitizer/common_interface_defs.h>

// Cuts before converting, so a huge message costs no more than 120 characters in the notes.
static QString shown(const QString &text)
{
    return PeerText::forLine(text.left(120));
}

// The messages that may start a game anew: "<accept>" of an own offer, a
// "<requestgame>" the user accepts, and a "<reject>" of the own offer while
// the peer's offer is held back, as the held one comes to the prompt then.
static bool mayStartGame(const QString &message, bool offerHeld)
{
    return message == u"<accept>" || message == u"<requestgame>" || (offerHeld && message == u"<reject>");
}

// A folder in memory when there is one (unless TUMBO_FUZZ_DISK=1): the
// window replaces its data files through synced writes, which on a disk
// cost more than the rest of an input.
static std::unique_ptr<QTemporaryDir> ownFolder()
{
    const QString shared = QStringLiteral("/dev/shm");
    const QFileInfo info(shared);
    if (qEnvironmentVariableIntValue("TUMBO_FUZZ_DISK") == 0 && info.isDir() && info.isWritable()) {
        // Creating the folder can still fail after the checks above, in which case the default
        // temporary location is used.
        auto folder = std::make_unique<QTemporaryDir>(shared + QStringLiteral("/tumbo-fuzz-XXXXXX"));
        if (folder->isValid())
            return folder;
    }
    return std::make_unique<QTemporaryDir>();
}

FuzzSession::FuzzSession()
    : m_folder(ownFolder())
{
    // The folder has to be current before Main is constructed below, so that the window's files
    // land there.
    if (!m_folder->isValid() || !QDir::setCurrent(m_folder->path()))
        Invariants::fail(QStringLiteral("no folder of its own for the window's files"));
    // An unset variable reads as 0, so by default tracing and heap profiles are off, the timers
    // are stopped and the window is shown.
    m_trace = qEnvironmentVariableIntValue("TUMBO_FUZZ_TRACE") != 0;
    m_heapProfileEvery = qEnvironmentVariableIntValue("TUMBO_FUZZ_HEAP_PROFILE");
    m_main = std::make_unique<Main>();
    // The timers would make an input's course depend on the clock; the
    // upkeep they drive is not the peer's to reach. TUMBO_FUZZ_TIMERS=1
    // keeps them running.
    if (qEnvironmentVariableIntValue("TUMBO_FUZZ_TIMERS") == 0) {
        MainTimers *timers = m_main->timers();
        for (QTimer *timer : {&timers->Fireworks, &timers->tmrElkAnimate, &timers->tmrStateChecker, &timers->Timer1,
                              &timers->pingRemoteUser})
            timer->stop();
    }
    m_main->game().setRandomSource(&m_dice);
    if (qEnvironmentVariableIntValue("TUMBO_FUZZ_HIDDEN") == 0)
        m_main->show();
    m_answerer = std::make_unique<ModalAnswerer>([this] { feedWhileOpen(); });
    m_peer = std::make_unique<PeerLink>(*m_main);
    // Qt calls slots in the order they were connected, so this one runs after those the window
    // connected while it was being built.
    QObject::connect(&m_main->linkArea()->receiver(), &GameReceiver::gameMessage, m_main.get(),
                     [this](const QString &message) { onReceived(message); });
    m_startColours = m_main->game().colours();
    QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletions when no event loop is running, so they
    // are sent explicitly; otherwise widgets on their way out would count in the baseline of
    // top-level windows below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_startTopLevels = int(QApplication::topLevelWidgets().size());
}

FuzzSession::~FuzzSession() = default;

int FuzzSession::connectFailures() const
{
    return m_peer->connectFailures();
}

int FuzzSession::unsettledDeliveries() const
{
    return m_peer->unsettled();
}

QString FuzzSession::folder() const
{
    return m_folder->path();
}

void FuzzSession::feed(const QByteArray &bytes)
{
    ++m_depth;
    FramedArrival arrival = m_framing->take(WesternText::decode(bytes));
    if (m_framing->held().size() > GameFraming::maxHeld)
        Invariants::fail(QStringLiteral("the framing holds back %1 characters").arg(m_framing->held().size()));
    Game &game = m_main->game();
    while (!arrival.atEnd()) {
        const QStringList pass = arrival.nextPass();
        if (pass.size() > FramedArrival::passSize)
            Invariants::fail(QStringLiteral("a pass of %1 messages").arg(pass.size()));
        for (const QString &message : pass) {
            Invariants::note(QStringLiteral("%1message \"%2\"").arg(QString(2 * (m_depth - 1), u' '), shown(message)));
            if (m_trace)
                std::fprintf(stderr, "  %*speer: \"%s\"\n", 2 * (m_depth - 1), "",
                             qPrintable(PeerText::forLine(message.left(200))));
            // Only a new game may clear the own column, over an open link:
            // this message or one handled while its window was open.
            const int startsBefore = m_gameStarts;
            if (game.linkConnected() && mayStartGame(message, m_main->twoPlayerGame().offerHeld()))
                ++m_gameStarts;
            const Invariants::LocalState before = Invariants::LocalState::of(game);
            m_main->handleGameMessage(message);
            Invariants::checkMessage(before, Invariants::LocalState::of(game), message, m_gameStarts != startsBefore);
        }
    }
    // what the arrival set off runs before the next one comes
    QCoreApplication::processEvents();
    --m_depth;
}

void FuzzSession::deliver(const QByteArray &bytes)
{
    if (!m_throughSocket) {
        feed(bytes);
        return;
    }
    // a closed link takes nothing more
    m_lastState = Invariants::LocalState::of(m_main->game());
    noteHeldOffer();
    if (!m_peer->deliver(bytes))
        m_arrivals.clear();
}

void FuzzSession::onReceived(const QString &message)
{
    Invariants::note(QStringLiteral("message over the link \"%1\"%2")
                         .arg(shown(message), m_throughSocket ? QString() : QStringLiteral(" (unasked)")));
    if (!m_throughSocket) {
        // Bytes of an earlier input that came late; none should. One that
        // starts a game is allowed to clear the card like any other.
        ++m_stats.unasked;
        if (m_stats.unasked == 1)
            std::fprintf(stderr, "note: a message came over the link unasked: \"%s\"\n", qPrintable(shown(message)));
        if (mayStartGame(message, m_offerHeldSeen))
            ++m_gameStarts;
        noteHeldOffer();
        return;
    }
    // the dispatcher, connected first, has handled it
    if (m_trace)
        std::fprintf(stderr, "  peer over the link: \"%s\"\n", qPrintable(PeerText::forLine(message.left(200))));
    const Invariants::LocalState after = Invariants::LocalState::of(m_main->game());
    Invariants::checkMessage(m_lastState, after, message, mayStartGame(message, m_offerHeldSeen));
    m_lastState = after;
    noteHeldOffer();
}

void FuzzSession::noteHeldOffer()
{
    m_offerHeldSeen = m_offerHeldSeen || m_main->twoPlayerGame().offerHeld();
}

// Does nothing outside the delivery loop of run(), where m_framing is null. The arrival is taken
// off the list before it is delivered, so nested windows can't deliver it twice and the recursion
// ends with the list.
void FuzzSession::feedWhileOpen()
{
    // later arrivals are handled while a modal window holds back the rest
    // of the one that opened it
    if (m_framing && !m_arrivals.isEmpty())
        deliver(m_arrivals.takeFirst());
}

void FuzzSession::trace(const FuzzInput &input, bool connected) const
{
    const Game &game = m_main->game();
    std::fprintf(stderr, "input: turn %d, local column %d, peer column %s, %s, %d arrivals%s; mode \"%s\"\n",
                 int(input.turn), int(input.localColumn), input.peerColumnFull ? "full" : "partial",
                 connected ? (input.windowHosts ? "hosting" : "connected") : "no link",
                 int(input.arrivals.size()), connected && input.throughSocket ? " over the link" : "",
                 qPrintable(game.gameState()));
    QStringList captions;
    for (int cell = 1; cell <= ScoreCard::cellCount; ++cell)
        captions << game.card().caption(cell);
    std::fprintf(stderr, "  card: [%s]\n  roll %d, complete %d, holds %d, my turn %d\n",
                 qPrintable(captions.join(u'|')), game.cmdRollEnabled(), game.cmdCompleteTurnEnabled(),
                 game.holds().isEnabled(), game.isMyTurn());
}

void FuzzSession::run(const FuzzInput &input)
{
    Invariants::clearNotes();
    QElapsedTimer clock;
    clock.start();
    const bool connected = m_peer->ensure(input.connected, input.windowHosts);
    if (connected)
        ++m_stats.connectedInputs;
    m_stats.linkNs += clock.nsecsElapsed();
    clock.restart();

    TableSetup::apply(*m_main, input, connected, m_startColours, m_dice);
    QCoreApplication::processEvents();
    m_stats.setUpNs += clock.nsecsElapsed();
    clock.restart();

    const QTextDocument *viewer = m_main->viewer()->txtChatBuffer()->document();
    const int linesBefore = viewer->blockCount();
    if (m_trace)
        trace(input, connected);
    Invariants::note(QStringLiteral("set up: turn %1, link %2, over the link %3, %4 arrivals")
                         .arg(int(input.turn))
                         .arg(connected)
                         .arg(input.throughSocket)
                         .arg(input.arrivals.size()));
    m_answerer->reseed(input.answerSeed);
    GameFraming framing;
    m_framing = &framing;
    m_arrivals = input.arrivals;
    m_throughSocket = input.throughSocket && connected;
    m_offerHeldSeen = false;
    while (!m_arrivals.isEmpty())
        deliver(m_arrivals.takeFirst());
    m_throughSocket = false;
    m_framing = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_stats.feedNs += clock.nsecsElapsed();
    clock.restart();
    m_stats.answered += m_answerer->answered();
    if (m_trace) {
        for (QTextBlock block = viewer->findBlockByNumber(linesBefore); block.isValid(); block = block.next())
            std::fprintf(stderr, "  viewer: %s\n", qPrintable(block.text().left(200)));
        std::fprintf(stderr, "  %d modal windows answered; mode \"%s\"\n", m_answerer->answered(),
                     qPrintable(m_main->game().gameState()));
    }

    ++m_stats.inputs;
    Invariants::checkInput(*m_main, m_startColours, m_startTopLevels);
    m_stats.checkNs += clock.nsecsElapsed();
    // how the time goes, every thousand inputs: a slowing fuzzer shows what
    // piles up
    if (m_stats.inputs % 1000 == 0) {
        const Stats &now = m_stats;
        std::fprintf(stderr,
                     "tumbo fuzz: inputs %lld-%lld: link %.1f s, set-up %.1f s, peer's bytes %.1f s, checks %.1f s; "
                     "%lld windows, %lld sockets under the game socket\n",
                     now.inputs - 1000, now.inputs, (now.linkNs - m_lastReport.linkNs) / 1e9,
                     (now.setUpNs - m_lastReport.setUpNs) / 1e9, (now.feedNs - m_lastReport.feedNs) / 1e9,
                     (now.checkNs - m_lastReport.checkNs) / 1e9, qint64(QApplication::topLevelWidgets().size()),
                     qint64(m_main->Playsock.findChildren<QObject *>().size()));
        m_lastReport = now;
    }
    // where the memory that stays goes, every so many inputs
    if (m_heapProfileEvery > 0 && m_stats.inputs % m_heapProfileEvery == 0) {
        std::fprintf(stderr, "heap profile after %lld inputs:\n", m_stats.inputs);
        __sanitizer_print_memory_profile(90, 12);
    }
}
