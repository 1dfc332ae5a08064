/*
 * Plays turns on a real Main and compares what its Playsock sends with the exact text expected.
 * ScriptedRandom fixes the dice, so each message is known beforehand, and the peer reads as many
 * characters as the expected text has, step by step. The second test plays a turn with no link at
 * all.
 */
#include "gamefakes.h"

#include "link/loopbackpair.h"
#include "window/ui/main.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The game's messages as they leave on the main window's game socket, byte
// for byte, to a peer linked over 127.0.0.1.
class TestGameLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rollPlacementAndCompleteTurn();
    void closedSocketDoesNotStopTheGame();

private:
    void startTwoPlayerTurn();
    // the main window reads and writes its data files in the current folder
    QTemporaryDir m_folder;
    Main *m_main = nullptr;
    ScriptedRandom m_random;
};

void TestGameLink::init()
{
    QVERIFY(m_folder.isValid());
    // Set before Main is made, so that its files land in the temporary folder.
    QVERIFY(QDir::setCurrent(m_folder.path()));
    m_main = new Main;
    m_main->game().setRandomSource(&m_random);
}

void TestGameLink::cleanup()
{
    delete m_main;
    m_main = nullptr;
}

void TestGameLink::startTwoPlayerTurn()
{
    Game &game = m_main->game();
    game.setGameState(Game::multiPlayerMode);
    game.setMyTurn(true);
    game.setCmdRollEnabled(true);
}

void TestGameLink::rollPlacementAndCompleteTurn()
{
    QCOMPARE(m_main->Playsock.State(), 0);
    QCOMPARE(m_main->Winsock.State(), 0);
    SocketControl peer;
    QVERIFY(LoopbackPair::link(peer, m_main->Playsock));
    // the connecting side tells its colour as soon as the game connection is made
    QCOMPARE(LoopbackPair::receive(peer, 11), QStringLiteral("<color:255>"));
    startTwoPlayerTurn();
    Game &game = m_main->game();

    // Five draws of five dice, in order: 31415, 26534, 53261, 12643 and last 33366, the full house
    // that counts.
    m_random.push({3, 1, 4, 1, 5, 2, 6, 5, 3, 4, 5, 3, 2, 6, 1, 1, 2, 6, 4, 3, 3, 3, 3, 6, 6});
    game.cmdRollClick();
    const QString roll = QStringLiteral("<allgray><dice:31415><dice:26534><dice:53261><dice:12643>"
                                        "<dice:33366><cellred:21><cellred:24><cellred:28><cellred:30>"
                                        "<cellred:35><cmdroll:2><grandtotal:0>");
    QCOMPARE(LoopbackPair::receive(peer, roll.size()), roll);

    game.cellClick(12);
    // The twelfth of the eighteen fields carries the 25 placed by cellClick(12).
    const QString placement = QStringLiteral("<grandtotal:25><cells:null:null:null:null:null:null: : : "
                                             ":null:null:25:null:null:null:null:null:25>");
    QCOMPARE(LoopbackPair::receive(peer, placement.size()), placement);

    game.cmdCompleteTurnClick();
    const QString complete = QStringLiteral("<allgray><grandtotal:25><yourturn><color:255><resetholds>");
    QCOMPARE(LoopbackPair::receive(peer, complete.size()), complete);
    // Leaves time for stray data to arrive; an empty read then shows that nothing followed the
    // resetholds message.
    QTest::qWait(20);
    QCOMPARE(peer.GetData(), QString());
}

void TestGameLink::closedSocketDoesNotStopTheGame()
{
    startTwoPlayerTurn();
    Game &game = m_main->game();
    // Scripted while no die is held, so all five dice get a face for each of the five draws.
    GameBench::scriptFor(game, m_random, {2, 2, 2, 2, 2});
    game.cmdRollClick();
    game.mnuHoldClick(1);
    game.cellClick(15);
    game.cmdCompleteTurnClick();
    // Five twos in row 15 score 50, and the turn still ends and clears the hold on die 1 though no
    // peer is there.
    QCOMPARE(game.card().caption(15), QStringLiteral("50"));
    QVERIFY(!game.isMyTurn());
    QVERIFY(!game.holds().value(1));
    QCOMPARE(game.cmdRollCaption(), QStringLiteral("Roll #1"));
}

QTEST_MAIN(TestGameLink)
#include "tst_gamelink.moc"
