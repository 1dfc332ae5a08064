#include "base/westerntext.h"
#include "link/gamereceiver.h"
#include "link/loopbackpair.h"
#include "link/socketcontrol.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// The host's game socket with a receiver on it, fed by a bare peer socket
// so that the test decides exactly which bytes go in which write.
struct ReceivingHost
{
    SocketControl host;
    GameReceiver receiver{host};
    QTcpSocket peer;
    QStringList received;
    std::function<void(const QString &)> onMessage;
    int depth = 0;
    int deepest = 0;

    ReceivingHost()
    {
        QObject::connect(&receiver, &GameReceiver::gameMessage, &receiver, [this](const QString &message) {
            ++depth;
            deepest = std::max(deepest, depth);
            received << message;
            if (onMessage)
                onMessage(message);
            --depth;
        });
    }

    bool open() { return LoopbackPair::linkRaw(host, peer); }

    void send(const QByteArray &bytes)
    {
        peer.write(bytes);
        peer.flush();
    }

    bool waitFor(qsizetype count) { return QTest::qWaitFor([&] { return received.size() >= count; }); }
};

} // namespace

class TestGameReceiver : public QObject
{
    Q_OBJECT

private slots:
    void messagesInOrder();
    void messageSplitAcrossArrivals();
    void laterArrivalGoesThroughWhileHandlerWaits();
    void arrivalBegunInAWindowFinishesFirst();
    void receiverGoneInsideHandler();
    void newConnectionForgetsUnfinishedMessage();
    void everyByteValue();
    void floodIsHandedOnInTurns();
    void closeDropsWhatIsLeftForLaterTurns();
};

void TestGameReceiver::messagesInOrder()
{
    ReceivingHost scene;
    QVERIFY(scene.open());
    scene.send("<dice:12345><cmdroll:2>x<yourturn><ping>");
    QVERIFY(scene.waitFor(4));
    QCOMPARE(scene.received, (QStringList{"<dice:12345>", "<cmdroll:2>", "x<yourturn>", "<ping>"}));
    QCOMPARE(scene.deepest, 1);
}

void TestGameReceiver::messageSplitAcrossArrivals()
{
    ReceivingHost scene;
    QVERIFY(scene.open());
    scene.send("<allgray><dice:12");
    QVERIFY(scene.waitFor(1));
    // Nothing more comes of the first arrival: the unfinished message waits.
    QTest::qWait(50);
    QCOMPARE(scene.received, QStringList{"<allgray>"});
    scene.send("345><cmdroll:3>");
    QVERIFY(scene.waitFor(3));
    QCOMPARE(scene.received, (QStringList{"<allgray>", "<dice:12345>", "<cmdroll:3>"}));
}

// A handler waiting in a loop of its own (a modal window) holds back the rest
// of its arrival; what arrives meanwhile is handled at once.
void TestGameReceiver::laterArrivalGoesThroughWhileHandlerWaits()
{
    ReceivingHost scene;
    QVERIFY(scene.open());
    bool waited = false;
    scene.onMessage = [&](const QString &message) {
        if (message != QLatin1String("<requestgame>"))
            return;
        scene.send("<yourturn>");
        QEventLoop modal;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &modal, [&] {
            if (scene.received.contains(QStringLiteral("<yourturn>")))
                modal.quit();
        });
        poll.start(5);
        QTimer::singleShot(5000, &modal, &QEventLoop::quit);
        modal.exec();
        waited = true;
    };
    scene.send("<requestgame><accept>");
    QVERIFY(scene.waitFor(3));
    QVERIFY(waited);
    QCOMPARE(scene.received, (QStringList{"<requestgame>", "<yourturn>", "<accept>"}));
}

// An arrival handed on inside a window's loop, in turns, finishes before the
// rest of the arrival whose handler opened the window, even when the window
// closes between two of its turns.
void TestGameReceiver::arrivalBegunInAWindowFinishesFirst()
{
    ReceivingHost scene;
    QVERIFY(scene.open());
    const int later = GameReceiver::messagesPerTurn + 50;
    QByteArray burst;
    QStringList expected{QStringLiteral("<requestgame>")};
    for (int k = 0; k < later; ++k) {
        burst += "<b:" + QByteArray::number(k) + '>';
        expected << QStringLiteral("<b:%1>").arg(k);
    }
    expected << QStringLiteral("<accept>") << QStringLiteral("<ping>");
    QEventLoop modal;
    scene.onMessage = [&](const QString &message) {
        if (message == QLatin1String("<requestgame>")) {
            scene.send(burst);
            QTimer::singleShot(5000, &modal, &QEventLoop::quit);
            modal.exec();
        } else if (message == QLatin1String("<b:99>")) {
            // the window closes while the later arrival is half handed on
            modal.quit();
        }
    };
    scene.send("<requestgame><accept><ping>");
    QVERIFY(scene.waitFor(expected.size()));
    QCOMPARE(scene.received, expected);
}

void TestGameReceiver::receiverGoneInsideHandler()
{
    SocketControl host;
    QTcpSocket peer;
    auto *receiver = new GameReceiver(host);
    QStringList received;
    // Tied to the socket, not the receiver, so that whatever still comes out
    // of this arrival after the receiver is gone is recorded.
    connect(receiver, &GameReceiver::gameMessage, &host, [&](const QString &message) {
        received << message;
        if (message == QLatin1String("<end>"))
            delete receiver;
    });
    QVERIFY(LoopbackPair::linkRaw(host, peer));
    peer.write("<ping><end><yourturn><ping>");
    QVERIFY(QTest::qWaitFor([&] { return received.size() >= 2; }));
    QTest::qWait(50);
    QCOMPARE(received, (QStringList{"<ping>", "<end>"}));
}

// A message left unfinished by one peer never runs into the next peer's.
void TestGameReceiver::newConnectionForgetsUnfinishedMessage()
{
    ReceivingHost scene;
    QVERIFY(scene.open());
    scene.send("<ping><dice:12");
    QVERIFY(scene.waitFor(1));
    scene.peer.disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return scene.host.State() == 8; }));
    QTest::qWait(20);

    QTcpSocket nextPeer;
    QVERIFY(LoopbackPair::linkRaw(scene.host, nextPeer));
    // The rest of the old message is a piece without "<", cut like any junk,
    // and, counted as no message, pushes out the arrival's last one.
    nextPeer.write("345><yourturn>");
    QVERIFY(scene.waitFor(2));
    QCOMPARE(scene.received, (QStringList{"<ping>", "345>"}));
}

// Every byte value, in many small writes, comes through as the framing cuts
// the whole stream; nothing is lost or changed on the way.
void TestGameReceiver::everyByteValue()
{
    ReceivingHost scene;
    QVERIFY(scene.open());
    QByteArray payload;
    for (int b = 0; b < 256; ++b) {
        if (b != '<' && b != '>')
            payload += char(b);
    }
    QByteArray stream;
    for (int k = 0; k < 50; ++k)
        stream += "<" + payload + ">";
    for (qsizetype at = 0; at < stream.size(); at += 997) {
        scene.send(stream.mid(at, 997));
        QTest::qWait(1);
    }
    QVERIFY(scene.waitFor(50));
    const QString expected = u'<' + WesternText::decode(payload) + u'>';
    QCOMPARE(scene.received, QStringList(50, expected));
}

// However many messages one arrival holds, a turn of the event loop hands
// on a pass of them: timers and other sockets run between the passes, the
// order stays, and the next arrival is read only once all before it went.
void TestGameReceiver::floodIsHandedOnInTurns()
{
    ReceivingHost scene;
    QVERIFY(scene.open());
    QList<qsizetype> seenByTimer;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &timer, [&] { seenByTimer << scene.received.size(); });
    qsizetype mostUnread = 0;
    scene.onMessage = [&](const QString &) {
        mostUnread = std::max(mostUnread, scene.host.BytesReceived());
        if (!timer.isActive())
            timer.start(0);
    };
    QByteArray flood;
    for (int k = 0; k < 1000; ++k)
        flood += "<n:" + QByteArray::number(k) + ">";
    scene.send(flood);
    scene.send("<last>");
    QVERIFY(scene.waitFor(1001));
    timer.stop();

    QStringList expected;
    for (int k = 0; k < 1000; ++k)
        expected << QStringLiteral("<n:%1>").arg(k);
    expected << QStringLiteral("<last>");
    QCOMPARE(scene.received, expected);
    // the timer ran while the flood was being handed on, in passes
    QVERIFY(seenByTimer.size() >= 1000 / GameReceiver::messagesPerTurn - 1);
    for (qsizetype k = 1; k < seenByTimer.size(); ++k)
        QVERIFY(seenByTimer.at(k) - seenByTimer.at(k - 1) <= GameReceiver::messagesPerTurn);
    // one piece taken, and at most one more waiting in Qt's buffer
    QVERIFY(mostUnread <= 2 * SocketControl::readChunk);
    QCOMPARE(scene.receiver.waiting(), 0);
}

// A connection closed by a handler ends its flood: at most the turn under
// way runs out, the later ones never come.
void TestGameReceiver::closeDropsWhatIsLeftForLaterTurns()
{
    ReceivingHost scene;
    QVERIFY(scene.open());
    scene.onMessage = [&](const QString &message) {
        if (message == QLatin1String("<end>"))
            scene.host.Close();
    };
    QByteArray flood = "<a><end>";
    for (int k = 0; k < 1000; ++k)
        flood += "<ping>";
    scene.send(flood);
    QVERIFY(scene.waitFor(2));
    QTest::qWait(100);
    QVERIFY(scene.received.size() <= GameReceiver::messagesPerTurn);
    QCOMPARE(scene.receiver.waiting(), 0);
}

QTEST_GUILESS_MAIN(TestGameReceiver)
#include "tst_gamereceiver.moc"
