#include "link/linkedmains.h"

#include "game/twoplayergame.h"
#include "link/ui/frmstartgame.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

// Offers that cross between a main window and a raw socket that plays a peer
// following the protocol to the letter, in both roles and for every answer
// of the two users and the ways the peer's answer can reach the window: the
// crossing ends in one game with one first mover, or in none.
class TestStrictPeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void crossingOffers_data();
    void crossingOffers();
    void repeatsWhileAnOfferIsHeld();
};

namespace {

const QByteArray peerColour = "<color:65535>";

bool upkeep(const QByteArray &message)
{
    return message == "<ping>" || message == "<gotfocus>" || message == "<lostfocus>";
}

// The peer's side of the game connection. It shows the prompt for every
// "<requestgame>", even with its own offer out; runs the start (it moves
// first) on every "<accept>", at any time; and on "<reject>" only writes its
// line. Its Yes disables its Roll and leaves it waiting, the start enables
// its Roll. What it sends waits in an outbox until the test delivers it, so
// that the test chooses what reaches the window in one arrival.
class StrictPeer
{
public:
    void attach(QTcpSocket *game) { m_game = game; }

    void offer() { m_outbox += "<requestgame>"; }
    void answer(bool yes)
    {
        QVERIFY(m_promptsOpen > 0);
        --m_promptsOpen;
        if (!yes) {
            m_outbox += "<reject>";
            return;
        }
        m_outbox += "<accept>" + peerColour + "<allgray><resetholds>";
        m_inGame = true;
        m_rollEnabled = false;
    }
    void deliver()
    {
        if (m_outbox.isEmpty())
            return;
        m_game->write(m_outbox);
        m_outbox.clear();
        QVERIFY(m_game->waitForBytesWritten(2000));
    }
    // Reads what the window sent and acts on it; true when anything came.
    bool read()
    {
        QCoreApplication::processEvents();
        const QByteArray bytes = m_game->readAll();
        m_unread += bytes;
        for (qsizetype end = m_unread.indexOf('>'); end >= 0; end = m_unread.indexOf('>')) {
            const QByteArray message = m_unread.left(end + 1);
            m_unread.remove(0, end + 1);
            if (upkeep(message))
                continue;
            m_received << QString::fromLatin1(message);
            if (message == "<requestgame>") {
                ++m_promptsOpen;
            } else if (message == "<accept>") {
                m_inGame = true;
                m_rollEnabled = true;
                m_myTurn = true;
                m_outbox += "<resetholds>" + peerColour;
            }
        }
        return !bytes.isEmpty();
    }
    void forget() { m_received.clear(); }

    int promptsOpen() const { return m_promptsOpen; }
    const QStringList &received() const { return m_received; }
    bool movesFirst() const { return m_inGame && m_rollEnabled && m_myTurn; }
    bool waits() const { return m_inGame && !m_rollEnabled; }
    bool inGame() const { return m_inGame; }

private:
    QTcpSocket *m_game = nullptr;
    QByteArray m_outbox;
    QByteArray m_unread;
    QStringList m_received;
    int m_promptsOpen = 0;
    bool m_inGame = false;
    bool m_rollEnabled = false;
    bool m_myTurn = false;
};

// A main window linked to the peer's raw sockets, in either role, with the
// link's greetings read, and the window's game-offer prompt answered as the
// test says.
struct Table {
    LinkedMains pair;
    QTcpServer chatServer;
    QTcpServer gameServer;
    QTcpSocket chatClient;
    QTcpSocket gameClient;
    QTcpSocket *game = &gameClient; // the peer's end of the game connection
    Main *main = nullptr;
    StrictPeer peer;
    bool windowYes = false;
    int windowPrompts = 0;
    QTimer answerer;

    bool link(bool windowHosts)
    {
        main = windowHosts ? pair.host.get() : pair.guest.get();
        if (windowHosts) {
            if (!pair.setUpHost())
                return false;
            chatClient.connectToHost(QHostAddress::LocalHost, main->Winsock.LocalPort());
            gameClient.connectToHost(QHostAddress::LocalHost, main->Playsock.LocalPort());
            if (!chatClient.waitForConnected(5000) || !gameClient.waitForConnected(5000))
                return false;
        } else {
            if (!chatServer.listen(QHostAddress::LocalHost, 0) || !gameServer.listen(QHostAddress::LocalHost, 0))
                return false;
            LinkedMains::linkOf(*main).setPorts(chatServer.serverPort(), gameServer.serverPort());
            LinkedMains::linkOf(*main).connectTo(QStringLiteral("127.0.0.1"));
            if (!QTest::qWaitFor([&] { return gameServer.hasPendingConnections(); }))
                return false;
            game = gameServer.nextPendingConnection();
            // a host tells its version and colour
            game->write("<version:Tumbo Version 2.0>" + peerColour);
        }
        if (!QTest::qWaitFor([&] { return main->Winsock.State() == 7 && main->Playsock.State() == 7; }))
            return false;
        peer.attach(game);
        // the greetings of the link are not part of what is checked
        const bool greeted = QTest::qWaitFor([&] {
            peer.read();
            return peer.received().contains(QStringLiteral("<color:255>"));
        });
        peer.forget();

        QObject::connect(&answerer, &QTimer::timeout, &answerer, [this] {
            if (auto *prompt = qobject_cast<frmStartGame *>(QApplication::activeModalWidget())) {
                ++windowPrompts;
                (windowYes ? prompt->cmdYes() : prompt->cmdNo())->click();
            }
        });
        answerer.start(0);
        return greeted;
    }
    const QStringList &windowReceived() const
    {
        return main == pair.host.get() ? pair.hostReceived : pair.guestReceived;
    }
    // Runs both sides until nothing moves for a while.
    void settle()
    {
        for (int quiet = 0; quiet < 8;) {
            QTest::qWait(10);
            const bool moved = peer.read();
            peer.deliver();
            quiet = moved ? 0 : quiet + 1;
        }
    }
    // Who moves first, from the window's controls and the peer's model.
    QString outcome() const
    {
        const Game &own = main->game();
        const bool windowInGame = own.isMultiPlayerGame();
        if (windowInGame && own.cmdRollEnabled() && own.isMyTurn() && peer.waits())
            return QStringLiteral("window moves first");
        if (windowInGame && !own.cmdRollEnabled() && peer.movesFirst())
            return QStringLiteral("peer moves first");
        if (!windowInGame && !peer.inGame())
            return QStringLiteral("no game");
        return QStringLiteral("the two sides disagree");
    }
};

} // namespace

void TestStrictPeer::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestStrictPeer::cleanup()
{
    startGameSlot().unload();
}

void TestStrictPeer::crossingOffers_data()
{
    QTest::addColumn<bool>("windowHosts");
    QTest::addColumn<bool>("peerYes");
    QTest::addColumn<bool>("windowYes");
    QTest::addColumn<bool>("together");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<QString>("outcome");

    const QStringList startsFirst{"<requestgame>", "<reject>", "<resetholds>", "<color:255>"};
    const QStringList declines{"<requestgame>", "<reject>"};
    const QStringList accepts{"<requestgame>", "<accept>", "<color:255>", "<allgray>", "<resetholds>"};
    for (bool together : {false, true}) {
        // together: the peer's offer reaches the window in one arrival with
        // its answer to the window's offer; else the window has handled the
        // peer's offer before the answer comes
        const QString arrival = together ? QStringLiteral(", offer and answer together")
                                         : QStringLiteral(", answer later");
        auto row = [&](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(name) + arrival));
        };
        // the window connects: the host's answer to the window's offer comes
        // first; the window's user is asked only when it is "<reject>"
        row("connecting, peer yes, window would say yes") << false << true << true << together << startsFirst << 0
                                                           << "window moves first";
        row("connecting, peer yes, window would say no") << false << true << false << together << startsFirst << 0
                                                          << "window moves first";
        row("connecting, peer no, window yes") << false << false << true << together << accepts << 1
                                                << "peer moves first";
        row("connecting, peer no, window no") << false << false << false << together << declines << 1 << "no game";
        // the window hosts: its offer stands, the peer's is declined at once
        row("hosting, peer yes, window would say yes") << true << true << true << together << startsFirst << 0
                                                        << "window moves first";
        row("hosting, peer yes, window would say no") << true << true << false << together << startsFirst << 0
                                                       << "window moves first";
        row("hosting, peer no, window would say yes") << true << false << true << together << declines << 0
                                                       << "no game";
        row("hosting, peer no, window would say no") << true << false << false << together << declines << 0
                                                      << "no game";
    }
}

void TestStrictPeer::crossingOffers()
{
    QFETCH(bool, windowHosts);
    QFETCH(bool, peerYes);
    QFETCH(bool, windowYes);
    QFETCH(bool, together);
    QFETCH(QStringList, sent);
    QFETCH(int, prompts);
    QFETCH(QString, outcome);
    Table table;
    table.windowYes = windowYes;
    QVERIFY(table.link(windowHosts));
    StrictPeer &peer = table.peer;

    // both offer before either has read the other's offer
    peer.offer();
    if (!together)
        peer.deliver();
    table.main->menus()->mnuNewMultiplayerGame->trigger();
    QVERIFY(QTest::qWaitFor([&] {
        peer.read();
        return peer.promptsOpen() == 1;
    }));
    if (!together)
        QVERIFY(QTest::qWaitFor([&] { return table.windowReceived().contains(QStringLiteral("<requestgame>")); }));
    peer.answer(peerYes);
    peer.deliver();
    table.settle();

    QCOMPARE(peer.received(), sent);
    QCOMPARE(table.windowPrompts, prompts);
    QCOMPARE(peer.promptsOpen(), 0);
    QCOMPARE(table.outcome(), outcome);
    QVERIFY(!table.main->twoPlayerGame().offerHeld());
    QCOMPARE(table.main->Playsock.State(), 7);
}

// A host that repeats its offer and its answers while the window's offer is
// out: one offer is held, the rest are declined at once, the held one gets
// one prompt, and an "<accept>" after the "<reject>" starts nothing.
void TestStrictPeer::repeatsWhileAnOfferIsHeld()
{
    Table table;
    QVERIFY(table.link(false));
    table.main->menus()->mnuNewMultiplayerGame->trigger();
    QVERIFY(QTest::qWaitFor([&] {
        table.peer.read();
        return table.peer.received().contains(QStringLiteral("<requestgame>"));
    }));
    table.peer.forget();
    QTcpSocket *game = table.game;
    game->write("<requestgame><requestgame>");
    QVERIFY(game->waitForBytesWritten(2000));
    QVERIFY(QTest::qWaitFor([&] { return table.windowReceived().count(QStringLiteral("<requestgame>")) == 2; }));
    game->write("<requestgame><reject><reject><accept>");
    QVERIFY(game->waitForBytesWritten(2000));
    table.settle();
    // "<reject>" for the repeat in the first arrival and for the offer in
    // the second, then the user's No for the held one
    QCOMPARE(table.peer.received(), QStringList(3, QStringLiteral("<reject>")));
    QCOMPARE(table.windowPrompts, 1);
    QCOMPARE(table.main->game().gameState(), QString());
    QVERIFY(!table.main->twoPlayerGame().offerHeld());
}

QTEST_MAIN(TestStrictPeer)
#include "tst_strictpeer.moc"
