#include "game/gamefakes.h"
#include "link/linkedmains.h"

#include "base/westerntext.h"
#include "link/gamereceiver.h"
#include "link/linkupkeep.h"
#include "link/ui/frmstartgame.h"
#include "link/ui/linkarea.h"
#include "records/gamehistory.h"
#include "records/multihighscoretable.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "records/ui/frmmultiplayerhistory.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTcpSocket>
#include <QToolButton>

#include <sys/socket.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// A raw socket plays the peer and sends what no copy of Tumbo would: every
// malformed payload, floods, splits, repeats, markup and bytes above 127.
// The window keeps running, keeps the local player's dice and card, answers
// the next good message, and its files keep their form.
class TestHostilePeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void malformedPayloadsAreIgnored();
    void floodsSplitsAndRepeats();
    void noSayOverTheLocalTurn();
    void unsolicitedAcceptStartsNothing();
    void repeatedOffersOpenOnePrompt();
    void resultsBeyondTheHistory();
    void multiscoreCannotBreakTheFile();
    void historyFloodOpensOneWindow();
    void chatFloodLeavesTheGameAnswering();
    void burstBeforeCloseIsActedOnWhole_data();
    void burstBeforeCloseIsActedOnWhole();

private:
    bool link();
    // What the window sent on the game connection since the last call.
    QByteArray sent(int waitMs = 0);
    void send(const QByteArray &bytes);
    // The window still answers: another version is answered at once.
    void answersTheNextGoodMessage();

    std::unique_ptr<LinkedMains> m_pair;
    Main *m_main = nullptr;
    QTcpSocket m_chat;
    QTcpSocket m_game;
    QByteArray m_sent;
};

void TestHostilePeer::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestHostilePeer::init()
{
    m_pair = std::make_unique<LinkedMains>();
    m_main = m_pair->host.get();
    m_sent.clear();
    QVERIFY(link());
}

void TestHostilePeer::cleanup()
{
    m_chat.abort();
    m_game.abort();
    startGameSlot().unload();
    gameHistorySlot().unload();
    nameEntrySlot().unload();
    m_pair.reset();
}

bool TestHostilePeer::link()
{
    if (!m_pair->setUpHost())
        return false;
    m_chat.connectToHost(QHostAddress::LocalHost, m_main->Winsock.LocalPort());
    m_game.connectToHost(QHostAddress::LocalHost, m_main->Playsock.LocalPort());
    if (!m_chat.waitForConnected(5000) || !m_game.waitForConnected(5000))
        return false;
    return QTest::qWaitFor([&] { return m_main->Playsock.State() == 7 && sent().contains("<color:255>"); });
}

QByteArray TestHostilePeer::sent(int waitMs)
{
    if (waitMs > 0)
        QTest::qWait(waitMs);
    QCoreApplication::processEvents();
    m_sent += m_game.readAll();
    return m_sent;
}

void TestHostilePeer::send(const QByteArray &bytes)
{
    m_game.write(bytes);
    QVERIFY(m_game.waitForBytesWritten(2000));
}

void TestHostilePeer::answersTheNextGoodMessage()
{
    m_sent.clear();
    send("<version:Another>");
    QVERIFY(QTest::qWaitFor([&] { return sent().contains("<versionunmatch:Tumbo Version 2.0>"); }));
    QCOMPARE(m_main->Playsock.State(), 7);
}

void TestHostilePeer::malformedPayloadsAreIgnored()
{
    Game &game = m_main->game();
    const QString ownBefore = game.card().caption(5);
    const ColourNumber peerColour = game.colours().lblplayertwo;
    const ColourNumber grandTotalColour = game.card().backColour(37);
    const qsizetype lines = viewerLines(*m_main).size();
    send("<cellred:99><cellred:5><cellred:37><cellred:-1><cellred:ab>"
         "<cells:1:2:3><cells:><cells"
         "<color:abc><color:99999999><color:-1><color><color: 5>"
         "<multiscore:x><multiscore::5><multiscore:Eve:99999><multiscore:Eve:-99999>"
         "<grandtotal:\x01\x02\x85>"
         "<bogus:1><YOURTURN><\xff\xfe>");
    QTest::qWait(100);
    for (int cell = 1; cell <= 18; ++cell)
        QVERIFY(!game.card().isOpaque(cell));
    QCOMPARE(game.card().backColour(37), grandTotalColour);
    QCOMPARE(game.card().caption(5), ownBefore);
    QCOMPARE(game.colours().lblplayertwo, peerColour);
    QCOMPARE(viewerLines(*m_main).size(), lines);
    // the peer's total shows as sent, as plain text
    QCOMPARE(game.card().caption(38), QStringLiteral("\x01\x02\u2026"));
    answersTheNextGoodMessage();
}

void TestHostilePeer::floodsSplitsAndRepeats()
{
    Game &game = m_main->game();
    // 150 messages in one write, none lost
    QByteArray burst;
    for (int k = 0; k < 150; ++k)
        burst += k % 2 ? "<chkhold2uncheck>" : "<chkhold2check>";
    burst += "<dice:64646>";
    send(burst);
    QVERIFY(QTest::qWaitFor([&] { return game.die(1) == 6 && game.die(2) == 4; }));
    QVERIFY(!game.holds().value(2));

    // one message over many writes
    for (char c : QByteArray("<chkhold4check>")) {
        send(QByteArray(1, c));
        QTest::qWait(2);
    }
    QVERIFY(QTest::qWaitFor([&] { return game.holds().value(4); }));

    // junk that leaves a "<" open does not swallow the next whole message
    send("junk<");
    QTest::qWait(20);
    send("<chkhold4uncheck>");
    QVERIFY(QTest::qWaitFor([&] { return !game.holds().value(4); }));

    // a huge unfinished message is dropped, not held without end
    send("<" + QByteArray(200 * 1024, 'x'));
    QTest::qWait(50);
    send("<chkhold5check>");
    QVERIFY(QTest::qWaitFor([&] { return game.holds().value(5); }));
    answersTheNextGoodMessage();
}

// The peer has no say over the local dice, holds, Roll button or turn while
// the local player's turn runs.
void TestHostilePeer::noSayOverTheLocalTurn()
{
    Game &game = m_main->game();
    ScriptedRandom random;
    game.setRandomSource(&random);
    // the window offers, the raw peer accepts: the window moves first
    m_main->menus()->mnuNewMultiplayerGame->trigger();
    QVERIFY(QTest::qWaitFor([&] { return sent().contains("<requestgame>"); }));
    send("<accept>");
    QVERIFY(QTest::qWaitFor([&] { return game.cmdRollEnabled(); }));
    GameBench::scriptFor(game, random, Faces{2, 3, 4, 5, 6});
    game.cmdRollClick();
    QCOMPARE(game.dice(), (Faces{2, 3, 4, 5, 6}));
    game.holds().setValue(1, true);

    send("<dice:11111><chkhold1uncheck><chkhold2check><cmdroll:3><yourturn><resetholds><youwin><iwin><tie>");
    QTest::qWait(100);
    QCOMPARE(game.dice(), (Faces{2, 3, 4, 5, 6}));
    QVERIFY(game.holds().value(1));
    QVERIFY(!game.holds().value(2));
    QVERIFY(game.cmdRollEnabled());
    QCOMPARE(game.cmdRollCaption(), QStringLiteral("Roll #2"));
    QCOMPARE(m_main->gameHistory().scoreIndex(), qint16(0));
    // the local scoring goes on with the local dice
    game.cellClick(14);
    QCOMPARE(game.card().caption(14), QStringLiteral("40"));
    answersTheNextGoodMessage();
}

void TestHostilePeer::unsolicitedAcceptStartsNothing()
{
    Game &game = m_main->game();
    game.newSinglePlayerGame();
    const qsizetype lines = viewerLines(*m_main).size();
    send("<accept><accept>");
    QTest::qWait(100);
    QCOMPARE(game.gameState(), QStringLiteral("singleplayergame"));
    QCOMPARE(viewerLines(*m_main).size(), lines);
    answersTheNextGoodMessage();
}

void TestHostilePeer::repeatedOffersOpenOnePrompt()
{
    int prompts = 0;
    whenModal<frmStartGame>([&](frmStartGame *prompt) {
        ++prompts;
        prompt->cmdNo()->click();
    });
    send("<requestgame><requestgame><requestgame><requestgame><requestgame>");
    QVERIFY(QTest::qWaitFor([&] { return sent().count("<reject>") == 5; }));
    QTest::qWait(100);
    QCOMPARE(prompts, 1);
    QCOMPARE(m_main->game().gameState(), QString());
    answersTheNextGoodMessage();
}

void TestHostilePeer::resultsBeyondTheHistory()
{
    m_main->game().setGameState(Game::multiPlayerMode);
    QByteArray results;
    for (int k = 0; k < 101; ++k)
        results += "<iwin>";
    send(results);
    QVERIFY(QTest::qWaitFor([&] { return m_main->gameHistory().scoreIndex() == GameHistory::capacity; }));
    QTest::qWait(50);
    QCOMPARE(m_main->gameHistory().scoreIndex(), qint16(GameHistory::capacity));
    QCOMPARE(viewerLines(*m_main).count(QStringLiteral("Game Over, you loose")), 101);
    answersTheNextGoodMessage();
}

void TestHostilePeer::multiscoreCannotBreakTheFile()
{
    // no ">" can stand in a name: it would end the message
    QByteArray evil = "<multiscore:E&amp;ve\x80\x85\t\r\n";
    evil += QByteArray(5000, 'n');
    evil += ":300>";
    send(evil);
    send("<multiscore:Mallory:-32768><multiscore:Trent:30000>");
    QTest::qWait(200);
    QFile file(QStringLiteral("multihighscore.dat"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // CR LF lines only, no other control character, 41 lines
    QCOMPARE(bytes.count("\r\n"), 41);
    for (int i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes.at(i));
        if (c == '\r')
            QCOMPARE(bytes.at(i + 1), '\n');
        else if (c != '\n')
            QVERIFY2(c >= 0x20 && c != 0x7f, qPrintable(QString::number(i)));
    }
    // the table reads back whole, the names as plain text
    MultiHighScoreTable table;
    table.reloadFromFile(false);
    QCOMPARE(table.rows().front().score.trimmed(), QStringLiteral("30000"));
    QCOMPARE(table.rows().at(1).name.left(11), QStringLiteral("E&amp;ve\u20ac\u2026n"));
    QVERIFY(table.rows().at(1).name.size() <= 200);
    answersTheNextGoodMessage();
}

void TestHostilePeer::historyFloodOpensOneWindow()
{
    int windows = 0;
    whenModal<frmMultiplayerHistory>([&](frmMultiplayerHistory *window) {
        ++windows;
        QTest::qWait(100); // the rest of the flood arrives meanwhile
        QCOMPARE(QApplication::activeModalWidget(), window);
        window->cmdOK()->click();
    });
    send("<gamehistory><gamehistory><gamehistory><gamehistory>");
    QVERIFY(QTest::qWaitFor([&] { return windows == 1 && !gameHistorySlot().isShownModally(); }));
    QTest::qWait(200);
    QCOMPARE(windows, 1);
    answersTheNextGoodMessage();
}

// A peer writing the chat port as fast as the window takes it: the game port
// still answers within moments, and the viewer ends with the flood's end.
void TestHostilePeer::chatFloodLeavesTheGameAnswering()
{
    const qsizetype megabytes = 12;
    std::atomic<bool> flooding{true};
    // from a thread of its own, so the flood waits for nothing of this one
    std::thread flood([fd = int(m_chat.socketDescriptor()), &flooding, megabytes] {
        QByteArray chunk(64 * 1024, 'f');
        for (qsizetype k = 96; k < chunk.size(); k += 97)
            chunk[k] = '\n';
        for (qsizetype left = megabytes * 1024 * 1024; left > 0;) {
            const ssize_t sent = ::send(fd, chunk.constData(), size_t(std::min(left, chunk.size())), MSG_NOSIGNAL);
            if (sent > 0) {
                left -= sent;
            } else {
                pollfd writable{fd, POLLOUT, 0};
                if (::poll(&writable, 1, 5000) <= 0)
                    break;
            }
        }
        const QByteArray end("flood end");
        (void)::send(fd, end.constData(), size_t(end.size()), MSG_NOSIGNAL);
        flooding = false;
    });

    std::vector<qint64> answers;
    QElapsedTimer clock;
    while (flooding || answers.size() < 5) {
        m_sent.clear();
        clock.start();
        send("<version:probe>");
        if (!QTest::qWaitFor([&] { return sent().contains("<versionunmatch:"); }, 10000))
            break;
        answers.push_back(clock.elapsed());
        QTest::qWait(20);
    }
    flood.join();
    QVERIFY(answers.size() >= 5);
    std::sort(answers.begin(), answers.end());
    const qint64 median = answers[answers.size() / 2];
    QVERIFY2(median < 250, qPrintable(QStringLiteral("median answer %1 ms").arg(median)));
    QVERIFY2(answers.back() < 2000, qPrintable(QStringLiteral("slowest answer %1 ms").arg(answers.back())));
    QTRY_VERIFY_WITH_TIMEOUT(viewerLines(*m_main).last().endsWith(QLatin1String("flood end")), 10000);
    QCOMPARE(m_main->Winsock.State(), 7);
}

void TestHostilePeer::burstBeforeCloseIsActedOnWhole_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("closeChat");
    QTest::addColumn<bool>("closeGame");
    QTest::addColumn<bool>("inGame");
    QTest::newRow("300, both closed") << 300 << true << true << false;
    QTest::newRow("1000, both closed") << 1000 << true << true << false;
    QTest::newRow("3000, both closed") << 3000 << true << true << false;
    QTest::newRow("1000, chat closed") << 1000 << true << false << false;
    QTest::newRow("1000, game closed") << 1000 << false << true << false;
    // the ping of a game, due while the burst is handed on, fails on the
    // closed socket; it waits for the burst as the state poll does
    QTest::newRow("3000 in a game, ping due") << 3000 << true << true << true;
}

// A peer that sends a burst in one write and closes at once: every message
// that reached this side is acted on, in order, before the link goes, and
// the farewell's line comes last.
void TestHostilePeer::burstBeforeCloseIsActedOnWhole()
{
    QFETCH(int, count);
    QFETCH(bool, closeChat);
    QFETCH(bool, closeGame);
    QFETCH(bool, inGame);
    if (inGame)
        m_main->game().setGameState(Game::multiPlayerMode);
    const qsizetype before = viewerLines(*m_main).size();
    QByteArray burst;
    QStringList expected;
    for (int k = 0; k < count; ++k) {
        const QByteArray version = QByteArray::number(k).rightJustified(6, '0') + '-' + QByteArray(40, 'x');
        burst += "<versionunmatch:" + version + '>';
        expected << QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: ") + QString::fromLatin1(version);
    }
    burst += "<end>";
    expected << QStringLiteral("Connection terminated by remote user");
    // in a game, the ping comes due once the close is seen, between two
    // messages of the burst
    bool pinged = false;
    if (inGame) {
        connect(&m_main->linkArea()->receiver(), &GameReceiver::gameMessage, this, [&] {
            if (!pinged && m_main->Playsock.State() == 8) {
                pinged = true;
                m_main->linkArea()->upkeep().pingRemoteUserTimer();
            }
        });
    }
    // whatever the window sent is read first, so that a close is a plain one
    // and TCP keeps all the burst
    (void)sent();
    m_game.write(burst);
    while (m_game.bytesToWrite() > 0)
        QVERIFY(m_game.waitForBytesWritten(5000));
    if (closeChat)
        m_chat.abort();
    if (closeGame)
        m_game.abort();
    QTRY_COMPARE_WITH_TIMEOUT(m_main->Playsock.State(), 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->Winsock.State(), 0, 10000);
    QTest::qWait(100);
    const QStringList lines = linesAfter(*m_main, before);
    QCOMPARE(lines.size(), expected.size());
    QCOMPARE(lines, expected);
    QCOMPARE(pinged, inGame);
}

QTEST_MAIN(TestHostilePeer)
#include "tst_hostilepeer.moc"
