#include "base/westerntext.h"
#include "link/loopbackpair.h"
#include "link/socketcontrol.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <memory>

namespace {

const QString loopback = QStringLiteral("127.0.0.1");

// A port on 127.0.0.1 that nobody listens on.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port. Closing the server gives it up again, so a connect
    // to the returned number finds no listener. A result of 0 means that the listen itself failed.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

// These are recipes for Scene::build, not State() numbers: NeverOpened and ClosedAfterLink both
// end in state 0, but the controls have a different past.
enum class Situation { NeverOpened, Listening, Linked, ClosedAfterLink, PeerClosed, Failed };

// A pair whose client is the control under test, brought into a situation.
struct Scene
{
    LoopbackPair pair;
    // Refers into pair, so pair must stay declared above it: members are initialised in the order
    // of their declaration. What a test does to control happens to pair.client, with pair.host as
    // its peer.
    SocketControl &control = pair.client;

    // Returns true once the situation is reached. Listening shows directly after the call, but a
    // peer's close and a refused connection arrive through the event loop, so those two wait in
    // qWaitFor, which gives false when its time runs out.
    bool build(Situation situation)
    {
        switch (situation) {
        case Situation::NeverOpened:
            return true;
        case Situation::Listening:
            control.setLocalPort(0);
            control.Listen();
            return control.State() == 2;
        case Situation::Linked:
            return pair.open();
        case Situation::ClosedAfterLink:
            if (!pair.open())
                return false;
            control.Close();
            return true;
        case Situation::PeerClosed:
            if (!pair.open())
                return false;
            // The other end closes here, so the control learns of a close it did not ask for. That
            // is state 8, as opposed to the 0 that follows its own Close().
            pair.host.Close();
            return QTest::qWaitFor([&] { return control.State() == 8; });
        case Situation::Failed:
            control.setRemoteHost(loopback);
            control.setRemotePort(closedPort());
            control.Connect();
            return QTest::qWaitFor([&] { return control.State() == 9; });
        }
        return false;
    }
};

// Shared by both _data functions, so a new situation added here is tried for sending and for
// closing alike. State 7 is the one row in which a send may succeed.
void addSituationRows()
{
    QTest::addColumn<Situation>("situation");
    QTest::addColumn<int>("state");
    QTest::newRow("never opened") << Situation::NeverOpened << 0;
    QTest::newRow("listening") << Situation::Listening << 2;
    QTest::newRow("connected") << Situation::Linked << 7;
    QTest::newRow("closed after a link") << Situation::ClosedAfterLink << 0;
    QTest::newRow("peer closed its end") << Situation::PeerClosed << 8;
    QTest::newRow("after an error") << Situation::Failed << 9;
}

} // namespace

Q_DECLARE_METATYPE(Situation)

class TestSocketControl : public QObject
{
    Q_OBJECT

private slots:
    void linkAsTheProgramDoes();
    void sendOnlyWhenConnected_data();
    void sendOnlyWhenConnected();
    void closeIsHarmlessTwice_data();
    void closeIsHarmlessTwice();
    void arrivalsKeepEveryByteInOrder_data();
    void arrivalsKeepEveryByteInOrder();
    void westernCodePageBothWays();
    void peerCloseKeepsDataReadable();
    void closeStillFlushesAndCompletes();
    void sendCompleteAfterEverySend();
    void connectToClosedPortFails();
    void listenOnBusyPortFailsLater();
    void acceptWithoutRequestFails();
    void laterArrivalsReachNestedLoop();
    void secondPeerIsRefused();
    void requestNotAcceptedIsRefused();
    void closeDropsTheQueuedRead();
    void unreadDataStaysWithThePeer_data();
    void unreadDataStaysWithThePeer();
    void vanishedPeerIsNoticed_data();
    void vanishedPeerIsNoticed();
    void localAddress();
};

// Plays the whole handshake. The host goes from 0 to 2 on Listen, to 3 inside the request, back to
// 0 on Close and to 7 on Accept; the client goes from 6 after Connect to 7.
void TestSocketControl::linkAsTheProgramDoes()
{
    SocketControl host;
    SocketControl client;
    QSignalSpy hostErrors(&host, &SocketControl::Error);
    QSignalSpy clientErrors(&client, &SocketControl::Error);
    QSignalSpy connected(&client, &SocketControl::Connected);

    host.setLocalPort(0);
    QCOMPARE(host.State(), 0);
    host.Listen();
    QCOMPARE(host.State(), 2);
    QVERIFY(host.LocalPort() != 0);

    int requests = 0;
    // No state expected here is -1, so a handler that did not run cannot pass for one that saw
    // state 0.
    int stateInRequest = -1;
    int stateAfterClose = -1;
    int stateAfterAccept = -1;
    bool sentAtOnce = false;
    // Close() ends the listening but must leave the request usable, since Accept() follows with
    // the id the signal brought. A failing QCOMPARE in here would merely return from the lambda,
    // so the values are stored and compared in the test body.
    connect(&host, &SocketControl::ConnectionRequest, &host, [&](int requestId) {
        ++requests;
        stateInRequest = host.State();
        host.Close();
        stateAfterClose = host.State();
        host.Accept(requestId);
        stateAfterAccept = host.State();
        sentAtOnce = host.SendData(QStringLiteral("<version:Tumbo>"));
    });

    client.setRemoteHost(loopback);
    client.setRemotePort(host.LocalPort());
    client.Connect();
    QCOMPARE(client.RemoteHost(), loopback);
    // No event loop has run since Connect(), so the link is still being made and Connected has not
    // been emitted. The caller's next lines therefore run before the signal's handler does.
    QCOMPARE(client.State(), 6);
    QCOMPARE(connected.count(), 0);

    QTRY_COMPARE(connected.count(), 1);
    QCOMPARE(client.State(), 7);
    QTRY_COMPARE(requests, 1);
    QCOMPARE(stateInRequest, 3);
    QCOMPARE(stateAfterClose, 0);
    QCOMPARE(stateAfterAccept, 7);
    QVERIFY(sentAtOnce);
    // The number given to receive is the length of the expected text: 15 characters here, and 6
    // for <ping> below.
    QCOMPARE(LoopbackPair::receive(client, 15), QStringLiteral("<version:Tumbo>"));

    QVERIFY(client.SendData(QStringLiteral("<ping>")));
    QCOMPARE(LoopbackPair::receive(host, 6), QStringLiteral("<ping>"));
    QCOMPARE(host.State(), 7);
    QCOMPARE(hostErrors.count(), 0);
    QCOMPARE(clientErrors.count(), 0);
}

void TestSocketControl::sendOnlyWhenConnected_data()
{
    addSituationRows();
}

void TestSocketControl::sendOnlyWhenConnected()
{
    QFETCH(Situation, situation);
    QFETCH(int, state);
    Scene scene;
    QVERIFY(scene.build(situation));
    QCOMPARE(scene.control.State(), state);
    // The spy starts after build(), so it counts completions of the send below and nothing from
    // the way into the situation.
    QSignalSpy completions(&scene.control, &SocketControl::SendComplete);

    const bool sent = scene.control.SendData(QStringLiteral("<ping>"));
    QCOMPARE(sent, state == 7);
    if (sent) {
        QCOMPARE(LoopbackPair::receive(scene.pair.host, 6), QStringLiteral("<ping>"));
        QTRY_COMPARE(completions.count(), 1);
    } else {
        // A refused send must leave no trace. The 50 ms in the event loop give a late SendComplete
        // the chance to show up, and the state must be the one from before the call.
        QTest::qWait(50);
        QCOMPARE(completions.count(), 0);
        QCOMPARE(scene.control.State(), state);
    }
}

void TestSocketControl::closeIsHarmlessTwice_data()
{
    addSituationRows();
}

void TestSocketControl::closeIsHarmlessTwice()
{
    QFETCH(Situation, situation);
    Scene scene;
    QVERIFY(scene.build(situation));
    // Created after build(), because the row "after an error" has a failed connection behind it
    // that must not be counted here.
    QSignalSpy errors(&scene.control, &SocketControl::Error);
    QSignalSpy arrivals(&scene.control, &SocketControl::DataArrival);

    scene.control.Close();
    QCOMPARE(scene.control.State(), 0);
    scene.control.Close();
    QCOMPARE(scene.control.State(), 0);
    // GetData must give an empty string and SendData must return false on a closed control.
    // Neither call may lead to an error or an arrival during the wait that follows.
    QCOMPARE(scene.control.GetData(), QString());
    QVERIFY(!scene.control.SendData(QStringLiteral("<ping>")));
    QTest::qWait(50);
    QCOMPARE(scene.control.State(), 0);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(arrivals.count(), 0);
}

// TCP keeps no message borders, so these rows cut and join messages in awkward places. The row of
// small writes sends 40 times 6 bytes, 240 in all; the large one sends 200005 bytes, ending in a
// mark that shows whether the tail came through.
void TestSocketControl::arrivalsKeepEveryByteInOrder_data()
{
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::newRow("one message in three pieces")
        << QList<QByteArray>{"<dice", ":1:", "5>"};
    QTest::newRow("three messages in one write") << QList<QByteArray>{"<allgray><cmdroll:1><ping>"};
    QTest::newRow("many small writes") << QList<QByteArray>(40, "<ping>");
    QTest::newRow("a message cut after its opening bracket")
        << QList<QByteArray>{"<grandtotal:12><", "yourturn>"};
    QTest::newRow("large write") << QList<QByteArray>{QByteArray(200000, 'x') + "<end>"};
}

void TestSocketControl::arrivalsKeepEveryByteInOrder()
{
    QFETCH(QList<QByteArray>, writes);
    SocketControl control;
    QTcpSocket peer;
    QVERIFY(LoopbackPair::linkRaw(control, peer));

    QString received;
    int emptyArrivals = 0;
    // emptyArrivals guards two rules at once: an arrival has text to read, and one GetData takes
    // all the text on offer. Breaking either raises the count.
    connect(&control, &SocketControl::DataArrival, &control, [&] {
        const QString text = control.GetData();
        if (text.isEmpty())
            ++emptyArrivals;
        received += text;
        // Read means gone: a second read right after finds nothing.
        if (!control.GetData().isEmpty())
            ++emptyArrivals;
    });

    QByteArray all;
    for (const QByteArray &bytes : writes) {
        all += bytes;
        peer.write(bytes);
        // Waiting for the write blocks without serving the control. The 5 ms in the event loop
        // then let it take this piece before the next one is written, which makes separate
        // arrivals likely.
        QVERIFY(peer.waitForBytesWritten(2000));
        QTest::qWait(5);
    }
    // Characters can be compared with bytes because the decoding gives one for each: 240 bytes
    // sent must become 240 characters received.
    QTRY_COMPARE(received.size(), all.size());
    QCOMPARE(received, WesternText::decode(all));
    QCOMPARE(emptyArrivals, 0);
    QCOMPARE(control.BytesReceived(), 0);
}

void TestSocketControl::westernCodePageBothWays()
{
    SocketControl control;
    QTcpSocket peer;
    QVERIFY(LoopbackPair::linkRaw(control, peer));

    // Puts each byte value at its own index, so after decoding the character at position 0x80 is
    // what byte 0x80 stands for.
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte += char(value);
    peer.write(everyByte);
    const QString text = LoopbackPair::receive(control, 256);
    QCOMPARE(text.size(), 256);
    // one character a byte; 0x80 to 0x9F are the code page's letters and
    // signs, not control characters
    QCOMPARE(text.at(0x41), QChar(u'A'));
    QCOMPARE(text.at(0x80), QChar(u'\u20ac'));
    QCOMPARE(text.at(0x93), QChar(u'\u201c'));
    QCOMPARE(text.at(0x9f), QChar(u'\u0178'));
    QCOMPARE(text.at(0xe9), QChar(u'\u00e9'));

    QVERIFY(control.SendData(QStringLiteral("<chat:caf\u00e9 \u20ac5 \u0416>")));
    // Counts the bytes after encoding: 6 for "<chat:", 4 for the accented word, 2 for the euro
    // sign and the 5, 2 for the blanks, 2 for the last letter and the bracket, 16 in all. The
    // Cyrillic letter has no place in the code page and goes out as a question mark.
    QVERIFY(QTest::qWaitFor([&] { return peer.bytesAvailable() >= 16; }));
    // The literal is split after \x80 because a hex escape swallows all hex digits that follow,
    // and the 5 would become part of it.
    QCOMPARE(peer.readAll(), QByteArray("<chat:caf\xe9 \x80" "5 ?>"));
}

void TestSocketControl::peerCloseKeepsDataReadable()
{
    LoopbackPair pair;
    QVERIFY(pair.open());
    QSignalSpy errors(&pair.host, &SocketControl::Error);

    // The host does not read until it has reached state 8, so these 16 characters must outlast the
    // close of the end that sent them.
    QVERIFY(pair.client.SendData(QStringLiteral("<cells:1:2><end>")));
    pair.client.Close();
    QTRY_COMPARE(pair.host.State(), 8);
    // Reading does not end the closing state; only Close does.
    QCOMPARE(LoopbackPair::receive(pair.host, 16), QStringLiteral("<cells:1:2><end>"));
    QCOMPARE(pair.host.State(), 8);
    QVERIFY(!pair.host.SendData(QStringLiteral("<ping>")));
    QTest::qWait(50);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(pair.host.State(), 8);
    pair.host.Close();
    QCOMPARE(pair.host.State(), 0);
}

void TestSocketControl::closeStillFlushesAndCompletes()
{
    LoopbackPair pair;
    QVERIFY(pair.open());
    QSignalSpy completions(&pair.client, &SocketControl::SendComplete);

    // Enough to still be queued when the close comes.
    const QString bulk = QString(300000, QLatin1Char('z')) + QStringLiteral("<end>");
    QVERIFY(pair.client.SendData(bulk));
    pair.client.Close();
    // Nothing has run the event loop since SendData, so the completion cannot have come yet,
    // although the state is already 0. The bulk of 300005 characters leaves during the receive
    // below.
    QCOMPARE(pair.client.State(), 0);
    QCOMPARE(completions.count(), 0);

    const QString received = LoopbackPair::receive(pair.host, bulk.size());
    QCOMPARE(received.size(), bulk.size());
    QVERIFY(received.endsWith(QStringLiteral("<end>")));
    // The completion comes from a control that has long reported state 0, once for the one send.
    // The host must have got the full bulk as well as the close, so closing may not cut off what
    // was queued.
    QTRY_COMPARE(completions.count(), 1);
    QTRY_COMPARE(pair.host.State(), 8);
    QCOMPARE(pair.client.State(), 0);
}

// Waiting for the first completion before sending again keeps the two apart, so the count must
// step from 1 to 2. The host reads at the very end and finds both texts joined: 9 and 12
// characters make 21.
void TestSocketControl::sendCompleteAfterEverySend()
{
    LoopbackPair pair;
    QVERIFY(pair.open());
    QSignalSpy completions(&pair.client, &SocketControl::SendComplete);
    QVERIFY(pair.client.SendData(QStringLiteral("<allgray>")));
    QTRY_COMPARE(completions.count(), 1);
    QVERIFY(pair.client.SendData(QStringLiteral("<resetholds>")));
    QTRY_COMPARE(completions.count(), 2);
    QCOMPARE(LoopbackPair::receive(pair.host, 21), QStringLiteral("<allgray><resetholds>"));
}

void TestSocketControl::connectToClosedPortFails()
{
    SocketControl control;
    QSignalSpy errors(&control, &SocketControl::Error);
    QSignalSpy connected(&control, &SocketControl::Connected);
    control.setRemoteHost(loopback);
    control.setRemotePort(closedPort());
    control.Connect();
    QCOMPARE(errors.count(), 0);

    QTRY_COMPARE(errors.count(), 1);
    // The signal carries the error number first and its text second.
    QCOMPARE(errors.at(0).at(0).toInt(), int(SocketControl::errorConnectionRefused));
    QVERIFY(!errors.at(0).at(1).toString().isEmpty());
    QCOMPARE(control.State(), 9);
    QCOMPARE(connected.count(), 0);
    QVERIFY(!control.SendData(QStringLiteral("<ping>")));
    control.Close();
    QCOMPARE(control.State(), 0);
    // Closing a failed control must not report the failure again, so the count stays at 1 after
    // more time in the event loop.
    QTest::qWait(50);
    QCOMPARE(errors.count(), 1);
}

void TestSocketControl::listenOnBusyPortFailsLater()
{
    QTcpServer squatter;
    // The squatter holds its port for as long as it lives, so it has to stay in scope across the
    // Listen() below.
    QVERIFY(squatter.listen(QHostAddress::Any, 0));
    SocketControl control;
    QSignalSpy errors(&control, &SocketControl::Error);
    control.setLocalPort(squatter.serverPort());
    control.Listen();
    QCOMPARE(control.State(), 9);
    // The caller finishes its own steps before the error is handled.
    QCOMPARE(errors.count(), 0);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(SocketControl::errorAddressInUse));
    control.Close();
    QCOMPARE(control.State(), 0);
}

void TestSocketControl::acceptWithoutRequestFails()
{
    SocketControl control;
    QSignalSpy errors(&control, &SocketControl::Error);
    // Nothing was listening, so no request can have this id. As with a failed Listen(), the state
    // changes within the call and the signal is awaited.
    control.Accept(4242);
    QCOMPARE(control.State(), 9);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(SocketControl::errorInvalidOperation));
}

void TestSocketControl::laterArrivalsReachNestedLoop()
{
    LoopbackPair pair;
    QVERIFY(pair.open());

    // The first arrival's handler waits in a nested loop, as a modal window
    // does; the second arrival must be handled meanwhile.
    QStringList handled;
    bool secondSeenInside = false;
    // Tells the outer call of the handler from the inner one. The first arrival sees depth 1 and
    // opens the nested loop; the second enters the same lambda at depth 2, stores its text and
    // returns, which lets the outer call finish.
    int depth = 0;
    connect(&pair.host, &SocketControl::DataArrival, &pair.host, [&] {
        ++depth;
        handled << pair.host.GetData();
        if (depth == 1) {
            QEventLoop modal;
            QTimer::singleShot(0, &pair.client, [&] { pair.client.SendData(QStringLiteral("<second>")); });
            // Ends the nested loop after 3 s if the second arrival stays away, so the test fails
            // with secondSeenInside still false and does not hang.
            QTimer::singleShot(3000, &modal, &QEventLoop::quit);
            // Qt calls slots in the order they were connected, so the outer lambda has already
            // stored the text when this one looks for it. With modal as the context object, the
            // connection ends together with the loop.
            connect(&pair.host, &SocketControl::DataArrival, &modal, [&] {
                secondSeenInside = handled.contains(QStringLiteral("<second>"));
                modal.quit();
            });
            modal.exec();
        }
        --depth;
    });

    QVERIFY(pair.client.SendData(QStringLiteral("<first>")));
    QTRY_COMPARE(handled.size(), 2);
    QCOMPARE(handled, (QStringList{QStringLiteral("<first>"), QStringLiteral("<second>")}));
    QVERIFY(secondSeenInside);
}

void TestSocketControl::secondPeerIsRefused()
{
    SocketControl host;
    SocketControl first;
    // Lives outside the handler because its state is checked long after the handler has returned.
    SocketControl second;
    host.setLocalPort(0);
    host.Listen();
    QCOMPARE(host.State(), 2);

    int requests = 0;
    connect(&host, &SocketControl::ConnectionRequest, &host, [&](int requestId) {
        ++requests;
        // While this request is held another peer knocks.
        second.setRemoteHost(loopback);
        second.setRemotePort(host.LocalPort());
        second.Connect();
        (void)QTest::qWaitFor([&] { return second.State() == 8 || second.State() == 9; }, 3000);
        // By now the second peer has come and gone inside the wait. The first request must still
        // be valid after that and after Close(), or the Accept() below would not bring the host to
        // state 7.
        host.Close();
        host.Accept(requestId);
    });
    first.setRemoteHost(loopback);
    first.setRemotePort(host.LocalPort());
    first.Connect();

    QTRY_COMPARE(host.State(), 7);
    QTRY_COMPARE(first.State(), 7);
    // Either end counts as refused: 8 if the link came up and was closed again, 9 if the
    // connection failed.
    QVERIFY(second.State() == 8 || second.State() == 9);
    QCOMPARE(requests, 1);
    QVERIFY(!second.SendData(QStringLiteral("<ping>")));
    QVERIFY(first.SendData(QStringLiteral("<ping>")));
    QCOMPARE(LoopbackPair::receive(host, 6), QStringLiteral("<ping>"));

    // Accepting ended the listening: a third peer finds nobody.
    SocketControl third;
    third.setRemoteHost(loopback);
    third.setRemotePort(host.LocalPort());
    third.Connect();
    QTRY_VERIFY(third.State() == 8 || third.State() == 9);
    QCOMPARE(requests, 1);
}

void TestSocketControl::requestNotAcceptedIsRefused()
{
    SocketControl host;
    host.setLocalPort(0);
    host.Listen();
    int requests = 0;
    // This handler counts the request and does not accept it. The connection handle is kept so
    // that the handler can be taken off before the accepting one is put on.
    auto handler = connect(&host, &SocketControl::ConnectionRequest, &host, [&] { ++requests; });

    SocketControl ignored;
    ignored.setRemoteHost(loopback);
    ignored.setRemotePort(host.LocalPort());
    ignored.Connect();
    QTRY_COMPARE(requests, 1);
    QCOMPARE(host.State(), 2);
    // State 8 and not 9: the connection was made and then closed from the host's side, once the
    // signal's handlers had returned without an Accept().
    QTRY_COMPARE(ignored.State(), 8);

    // The host still listens and takes the next peer.
    disconnect(handler);
    connect(&host, &SocketControl::ConnectionRequest, &host, [&](int requestId) {
        host.Close();
        host.Accept(requestId);
    });
    SocketControl next;
    next.setRemoteHost(loopback);
    next.setRemotePort(host.LocalPort());
    next.Connect();
    QTRY_COMPARE(host.State(), 7);
    QTRY_COMPARE(next.State(), 7);
}

// A close between a read and the next piece's reading drops that reading
// with the old connection, and the next connection reads on from its first
// piece to its last.
void TestSocketControl::closeDropsTheQueuedRead()
{
    SocketControl control;
    // Four pieces: the control takes one, Qt's buffer holds one, and two stay behind them. After
    // one GetData, three are still unread when the connection is closed.
    const QByteArray bytes(4 * SocketControl::readChunk, 'q');
    QTcpSocket first;
    QVERIFY(LoopbackPair::linkRaw(control, first));
    first.write(bytes);
    // a piece taken and the next one waiting in Qt's buffer
    QTRY_COMPARE(control.BytesReceived(), 2 * SocketControl::readChunk);
    // the read queues the next piece's reading; the close comes first
    QCOMPARE(control.GetData().size(), SocketControl::readChunk);
    control.Close();
    QCOMPARE(control.State(), 0);

    QTcpSocket second;
    // Links the same control again. All four new pieces must come out and nothing may be left
    // over, so a piece lost at the start or kept from the first connection would upset one of the
    // two final counts.
    QVERIFY(LoopbackPair::linkRaw(control, second));
    second.write(bytes);
    // read as the first one was: once Qt's buffer is full behind the piece
    QTRY_COMPARE(control.BytesReceived(), 2 * SocketControl::readChunk);
    QCOMPARE(LoopbackPair::receive(control, bytes.size()).size(), bytes.size());
    QCOMPARE(control.BytesReceived(), 0);
}

// What the program has not read is not taken from the peer: one piece waits
// for GetData, the rest stays with Qt and the kernel, and nothing is lost or
// dropped however long nobody reads.
void TestSocketControl::unreadDataStaysWithThePeer_data()
{
    QTest::addColumn<qsizetype>("size");
    // Here everything fits into the first piece, so the amount held is the full size; in the other
    // row it stops at two pieces.
    QTest::newRow("less than a piece") << SocketControl::readChunk / 2;
    QTest::newRow("a megabyte and one byte") << qsizetype(1024 * 1024 + 1);
}

void TestSocketControl::unreadDataStaysWithThePeer()
{
    QFETCH(qsizetype, size);
    SocketControl control;
    QTcpSocket peer;
    QVERIFY(LoopbackPair::linkRaw(control, peer));
    QSignalSpy errors(&control, &SocketControl::Error);
    QSignalSpy arrivals(&control, &SocketControl::DataArrival);

    // Nobody reads: the handler ignores every arrival.
    QByteArray sent(size, 'a');
    // Puts a mark at every 997th byte. As 997 leaves a rest of 1 when divided by 3, the marks run
    // through '<', '=' and '>' in turn, and a lost, doubled or swapped stretch shows in the final
    // comparison.
    for (qsizetype k = 0; k < size; k += 997)
        sent[k] = char('<' + k % 3);
    peer.write(sent);
    // the piece taken, and at most as much again in Qt's buffer
    const qsizetype held = std::min<qsizetype>(size, 2 * SocketControl::readChunk);
    QTRY_COMPARE(control.BytesReceived(), held);
    QTest::qWait(100);
    QCOMPARE(control.BytesReceived(), held);
    // One arrival although two pieces may be at hand: the next is not announced until GetData has
    // taken the first.
    QCOMPARE(arrivals.count(), 1);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(control.State(), 7);

    // Read on, one piece an arrival, every byte in order.
    QString received;
    // Takes one piece a turn, with the event loop running in between to fetch the next. A piece
    // above readChunk ends the wait early, and the comparison below then fails on the incomplete
    // text.
    QVERIFY(QTest::qWaitFor(
        [&] {
            const QString text = control.GetData();
            if (text.size() > SocketControl::readChunk)
                return true;
            received += text;
            return received.size() >= size;
        },
        10000));
    QCOMPARE(received, QString::fromLatin1(sent));
    QCOMPARE(errors.count(), 0);
}

// A peer that vanishes without a FIN or RST (a pulled cable) sends nothing
// the program could notice; the kernel must give up on the connection by
// itself: data unacknowledged for 20 s (the ping goes every 5 s, so within
// half a minute in a game) and a silent link probed (within a minute).
void TestSocketControl::vanishedPeerIsNoticed_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("connection accepted by the host") << true;
    QTest::newRow("connection made by the connecting side") << false;
}

void TestSocketControl::vanishedPeerIsNoticed()
{
    QFETCH(bool, accepted);
    LoopbackPair pair;
    QVERIFY(pair.open());
    // Both ends are tried because an accepted socket and a connecting one come about in different
    // ways, and the options must be set on each.
    SocketControl &control = accepted ? pair.host : pair.client;
    const QTcpSocket *socket = nullptr;
    // The socket is found as a QObject child of the control, so this relies on that ownership. The
    // state check picks the linked socket should there be others.
    for (const QTcpSocket *child : control.findChildren<QTcpSocket *>()) {
        if (child->state() == QAbstractSocket::ConnectedState)
            socket = child;
    }
    QVERIFY(socket);
    const int fd = int(socket->socketDescriptor());
    // Gives -1 when the option cannot be read, a value that fails each of the checks below.
    auto option = [fd](int level, int name) {
        int value = -1;
        socklen_t size = sizeof value;
        return ::getsockopt(fd, level, name, &value, &size) == 0 ? value : -1;
    };
    QCOMPARE(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    const int userTimeoutMs = option(IPPROTO_TCP, TCP_USER_TIMEOUT);
    // The 5000 is the gap between pings: the last good one may be that old before unacknowledged
    // data starts the clock. A timeout of 20000 ms gives 25000, within the limit of 30000.
    QVERIFY(userTimeoutMs > 0 && userTimeoutMs + 5000 <= 30000);
    const int silentSeconds = option(IPPROTO_TCP, TCP_KEEPIDLE);
    const int probeSeconds = option(IPPROTO_TCP, TCP_KEEPINTVL);
    const int probes = option(IPPROTO_TCP, TCP_KEEPCNT);
    QVERIFY(silentSeconds > 0 && probeSeconds > 0 && probes > 0);
    // The worst case for a silent link is the idle time plus all probes unanswered. An idle time
    // of 30 s with 3 probes 10 s apart would just reach the 60 allowed.
    QVERIFY(silentSeconds + probeSeconds * probes <= 60);
    // a healthy link stays up: the peer answers every probe
    QCOMPARE(control.State(), 7);
}

void TestSocketControl::localAddress()
{
    SocketControl control;
    // Text that is no address parses to an unknown protocol, so the next check also covers an
    // empty or malformed LocalIP().
    const QHostAddress address(control.LocalIP());
    QCOMPARE(address.protocol(), QAbstractSocket::IPv4Protocol);
    QVERIFY(!address.isLoopback() || control.LocalIP() == loopback);
    QVERIFY(!control.LocalHostName().isEmpty());
}

QTEST_MAIN(TestSocketControl)
#include "tst_socketcontrol.moc"
