/*
 * Drives real main windows in one process over loopback sockets and checks what a user or a peer
 * would see: viewer lines, enabled controls, socket states and the messages received. Each test
 * builds its own LinkedMains, and in a linked pair the host has to be set up before the guest
 * connects, because the guest needs the ports the host really got. Winsock carries the chat and
 * Playsock the game messages, so the two can open, fail and close separately. A plain QCOMPARE
 * right after a call states that the effect is there when the call returns, while QTRY_ and
 * qWaitFor run the event loop until the other window has reacted. Where exact bytes or a half-open
 * link matter, a bare socket or server takes the place of one window.
 */
#include "link/linkedmains.h"

#include "base/highlightcolors.h"
#include "game/game.h"
#include "base/ui/look.h"
#include "game/ui/gamearea.h"
#include "game/ui/scorecardview.h"
#include "hosts/ui/frmconnecttohost.h"
#include "link/linkupkeep.h"
#include "link/peertext.h"
#include "link/ui/chatbox.h"
#include "link/ui/chatentry.h"
#include "link/ui/linkstatusview.h"
#include "window/maintimers.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

// Two main windows linked over 127.0.0.1 as two users link them: setting up
// and connecting, the chat both ways, closing from either side or by the
// peer's process going away, the refusals and errors, the version check and
// the upkeep timers.
class TestLinkedWindows : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs the private slots in the order they are declared here. A slot ending in _data is
    // not run as a test of its own: it fills the rows for the slot of the same name without that
    // ending.
    void hostAndConnect();
    void connectThroughTheDialog();
    void connectCancelledOrEmptyChangesNothing_data();
    void connectCancelledOrEmptyChangesNothing();

    void chatBothWays();
    void chatEnterKey();
    void chatNotSentWithoutAConnection();
    void chatFromThePeerIsPlainText();

    void closeFromEitherSide_data();
    void closeFromEitherSide();
    void peerGoneWithoutEnd();
    void onlyTheChatClosedByThePeer();
    void cancelWhileOnlyListening();

    void connectWhereNobodyListens();
    void busyPortIsRefusedAtTheCall();
    void malformedHostIsRefusedAtTheCall();
    void secondPeerIsRefused();

    void versionMismatchOnBothSides();
    void peerVersionTextIsOneLine();

    void pingFailsAfterTheGameSocketIsCut();
    void noPingOutsideATwoPlayerGame();
    void focusNotices();
    void remoteAwayCaption();
    void newSinglePlayerClosesTheLinkFirst();

    void statusDisplayFollowsTheLink();
    void stateTableRowByRow_data();
    void stateTableRowByRow();
    void wireBytesAreTheCatalogueForms();
};

// What the connection items and the chat controls show.
struct MenuState {
    // The order of these fields matters: menusOf and the expected values fill them by position,
    // and stateTableRowByRow numbers its columns the same way. All are bool, so a swapped pair
    // would still compile.
    bool setupHost, connectToHost, cancelConnection, newMultiplayerGame, chat;
    bool operator==(const MenuState &) const = default;
};

using Step = std::function<void(LinkedMains &)>;
// Lets a std::function travel as a test data column. Without the metatype, addColumn<Step> and
// QFETCH(Step, ...) would not compile.
Q_DECLARE_METATYPE(Step)

namespace QTest {
// QCOMPARE calls this to print both values when they differ. It frees the result with delete[], so
// the text has to come from qstrdup. The temporary byte array lives to the end of the return
// expression, long enough to be copied.
template <>
char *toString(const MenuState &s)
{
    return qstrdup(QStringLiteral("setup %1 connect %2 cancel %3 newgame %4 chat %5")
                       .arg(s.setupHost)
                       .arg(s.connectToHost)
                       .arg(s.cancelConnection)
                       .arg(s.newMultiplayerGame)
                       .arg(s.chat)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {

// Dereferences without a check, so it may be used only on a window whose link area and chat box
// exist.
ChatBox &chatOf(Main &main)
{
    return *main.linkArea()->chatBox();
}

// Takes a snapshot by value, so a state kept from before a step does not change with the controls.
// The chat field is true only when the text box and the Send button are both enabled; one of them
// disabled gives false.
MenuState menusOf(Main &main)
{
    const MainMenus &m = *main.menus();
    return {m.mnuSetupHost->isEnabled(), m.mnuConnectToHost->isEnabled(), m.mnuCancelConnection->isEnabled(),
            m.mnuNewMultiplayerGame->isEnabled(),
            chatOf(main).txtSend()->isEnabled() && chatOf(main).cmdSend()->isEnabled()};
}

// Replaces the whole text at once and sends no key events, so the Enter handling stays out of the
// tests that use it. chatEnterKey uses key clicks instead.
void type(Main &main, const QString &text)
{
    chatOf(main).txtSend()->setPlainText(text);
}

// Matches a complete line, not a part of one, anywhere in the viewer. A line that was already
// there satisfies it at once, so wait for a text that has not been shown before. Events run while
// it waits, and it returns false on timeout.
bool waitForLine(Main &main, const QString &line, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return viewerLines(main).contains(line); }, timeoutMs);
}

} // namespace

void TestLinkedWindows::hostAndConnect()
{
    LinkedMains pair;
    QVERIFY(pair.setUpHost());
    // The ports are read back from the sockets after setting up, so the expected line holds the
    // numbers really in use.
    const QString listening = QStringLiteral("Host constructed on port %1 and %2, waiting for login..")
                                  .arg(pair.host->Winsock.LocalPort())
                                  .arg(pair.host->Playsock.LocalPort());
    // Skipping 1 line passes over the welcome line that a fresh window shows, so the comparison
    // covers just what setting up wrote.
    QCOMPARE(linesAfter(*pair.host, 1), QStringList({QStringLiteral("Looking up host.."), listening}));
    QCOMPARE(menusOf(*pair.host), (MenuState{false, false, true, false, false}));

    pair.connectGuest();
    // written at once, before either connection has completed
    QCOMPARE(linesAfter(*pair.guest, 1), QStringList{QStringLiteral("Connected to: 127.0.0.1")});
    // The guest gets the chat and the new game item as soon as it starts to connect. The host,
    // still listening above, has both off until a peer arrives.
    QCOMPARE(menusOf(*pair.guest), (MenuState{false, false, true, true, true}));
    // State 7 is connected; elsewhere in these tests 0 is closed, 2 listening, 8 closing and 9 the
    // state after a refused connection. Both host sockets must get there, since they accept
    // separately.
    QVERIFY(QTest::qWaitFor([&] { return pair.host->Winsock.State() == 7 && pair.host->Playsock.State() == 7; }));
    QTRY_COMPARE(pair.guest->Playsock.State(), 7);

    // Three lines are already accounted for: the welcome and the two from setting up.
    const QStringList hostLines = linesAfter(*pair.host, 3);
    QCOMPARE(hostLines.size(), 1);
    QVERIFY(hostLines.first().startsWith(QStringLiteral("Connected:")));
    bool numeric = false;
    // "Connected:" is 10 characters, so mid(10) leaves what follows the colon. For "Connected: 12"
    // that is " 12"; toInt ignores the blank and sets numeric to true. Any other text after the
    // number would make it false.
    hostLines.first().mid(10).toInt(&numeric);
    QVERIFY(numeric);
    QCOMPARE(menusOf(*pair.host), (MenuState{false, false, true, true, true}));
    // the host tells its version; the same version is not answered
    QTRY_VERIFY(pair.guestReceived.contains(QStringLiteral("<version:Tumbo Version 2.0>")));
    // Once the colour has arrived, the guest's greeting is known to reach the host, which gives
    // the check for a missing version message something to stand on.
    QTRY_VERIFY(pair.hostReceived.contains(QStringLiteral("<color:255>")));
    QVERIFY(!pair.hostReceived.contains(QStringLiteral("<version:Tumbo Version 2.0>")));
    // Leaves time for a late line before checking that there is none. A differing version would
    // have added one to the guest's viewer.
    QTest::qWait(100);
    QCOMPARE(linesAfter(*pair.guest, 2), QStringList());
    // Linking alone starts no game: the mode stays empty on both sides until something sets it.
    QCOMPARE(pair.host->game().gameState(), QString());
    QCOMPARE(pair.guest->game().gameState(), QString());
}

void TestLinkedWindows::connectThroughTheDialog()
{
    LinkedMains pair;
    QVERIFY(pair.setUpHost());
    // The dialog asks only for a host, so the ports must be set on the link beforehand. The chat
    // port comes first and the game port second.
    LinkedMains::linkOf(*pair.guest).setPorts(pair.host->Winsock.LocalPort(), pair.host->Playsock.LocalPort());
    // Has to be arranged before trigger(), which opens the dialog modally and comes back only once
    // it has been closed.
    whenModal<frmConnectToHost>([](frmConnectToHost *dialog) {
        // The blanks around the address test the trimming: both the viewer line and RemoteHost()
        // below hold the bare address.
        dialog->findChild<QLineEdit *>(QStringLiteral("txtHost"))->setText(QStringLiteral("  127.0.0.1  "));
        dialog->findChild<QToolButton *>(QStringLiteral("Command1"))->click();
    });
    pair.guest->menus()->mnuConnectToHost->trigger();
    QCOMPARE(linesAfter(*pair.guest, 1), QStringList{QStringLiteral("Connected to: 127.0.0.1")});
    QTRY_COMPARE(pair.guest->Playsock.State(), 7);
    QTRY_COMPARE(pair.host->Winsock.State(), 7);
    QCOMPARE(pair.guest->Winsock.RemoteHost(), QStringLiteral("127.0.0.1"));
    // The dialog's slot is reached through a free function and not through pair, so it is unloaded
    // here by hand instead of being left to the end of pair.
    connectToHostSlot().unload();
}

void TestLinkedWindows::connectCancelledOrEmptyChangesNothing_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("cancelled") << true;
    QTest::newRow("empty host") << false;
}

void TestLinkedWindows::connectCancelledOrEmptyChangesNothing()
{
    QFETCH(bool, cancel);
    LinkedMains pair;
    const MenuState before = menusOf(*pair.guest);
    whenModal<frmConnectToHost>([cancel](frmConnectToHost *dialog) {
        // Three blanks count as no host at all. Command2 cancels the dialog and Command1 accepts
        // it, so the second row gets as far as the check for an empty host.
        dialog->findChild<QLineEdit *>(QStringLiteral("txtHost"))->setText(QStringLiteral("   "));
        if (cancel)
            dialog->findChild<QToolButton *>(QStringLiteral("Command2"))->click();
        else
            dialog->findChild<QToolButton *>(QStringLiteral("Command1"))->click();
    });
    pair.guest->menus()->mnuConnectToHost->trigger();
    // The welcome line alone is left: neither way out of the dialog writes a message.
    QCOMPARE(viewerLines(*pair.guest), QStringList{QStringLiteral("Welcome to Tumbo 2")});
    QCOMPARE(menusOf(*pair.guest), before);
    QCOMPARE(pair.guest->Winsock.State(), 0);
    QCOMPARE(pair.guest->Playsock.State(), 0);
    connectToHostSlot().unload();
}

void TestLinkedWindows::chatBothWays()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    const qsizetype hostSeen = viewerLines(*pair.host).size();
    const qsizetype guestSeen = viewerLines(*pair.guest).size();

    // The peer gets the text trimmed, as "hi". The sender's echo is "<send> " followed by the text
    // with its leading blanks kept, hence three blanks before "hi"; the trailing ones do not show.
    type(*pair.guest, QStringLiteral("  hi  "));
    chatOf(*pair.guest).cmdSendClick();
    QVERIFY(waitForLine(*pair.host, QStringLiteral("Message: hi")));
    QCOMPARE(linesAfter(*pair.guest, guestSeen), QStringList{QStringLiteral("<send>   hi")});
    QCOMPARE(chatOf(*pair.guest).txtSend()->toPlainText(), QString());
    QCOMPARE(chatOf(*pair.guest).txtSend2()->toPlainText(), QString());

    // a pasted line loses its line breaks, not its inner blanks
    type(*pair.host, QStringLiteral(" a\r\nb c\n"));
    chatOf(*pair.host).cmdSendClick();
    QVERIFY(waitForLine(*pair.guest, QStringLiteral("Message: ab c")));
    QCOMPARE(viewerLines(*pair.host).last(), QStringLiteral("<send>  ab c"));

    // an empty line goes out as an empty text and shows nothing on the peer
    type(*pair.host, QString());
    chatOf(*pair.host).cmdSendClick();
    QCOMPARE(viewerLines(*pair.host).last(), QStringLiteral("<send>"));
    type(*pair.guest, QStringLiteral("last"));
    chatOf(*pair.guest).cmdSendClick();
    QVERIFY(waitForLine(*pair.host, QStringLiteral("Message: last")));
    // hostSeen was taken before the first message, so this exact list also shows that nothing else
    // slipped in between the four lines and that they kept their order.
    QCOMPARE(linesAfter(*pair.host, hostSeen),
             QStringList({QStringLiteral("Message: hi"), QStringLiteral("<send>  ab c"), QStringLiteral("<send>"),
                          QStringLiteral("Message: last")}));
}

void TestLinkedWindows::chatEnterKey()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    ChatEntry *entry = chatOf(*pair.guest).txtSend();
    // The window must be on screen before the entry can really hold the keyboard focus.
    pair.guest->show();
    QVERIFY(QTest::qWaitForWindowExposed(pair.guest.get()));
    entry->setFocus();

    QTest::keyClicks(entry, QStringLiteral("hello"));
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(waitForLine(*pair.host, QStringLiteral("Message: hello")));
    // the Enter goes on to the box after the send emptied it
    QCOMPARE(entry->toPlainText(), QStringLiteral("\n"));
    // The box still holds the line break from the Enter before, so the text now sent has one in
    // front of "again". Sending drops line breaks, and the peer sees the bare word.
    QTest::keyClicks(entry, QStringLiteral("again"));
    // The keypad's Enter is a different key code from Return, so it needs its own check.
    QTest::keyClick(entry, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(waitForLine(*pair.host, QStringLiteral("Message: again")));
    // only the line break left: an empty text is sent and echoed
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(viewerLines(*pair.guest).last(), QStringLiteral("<send>"));

    // Enter with Send disabled sends nothing
    const qsizetype seen = viewerLines(*pair.guest).size();
    entry->setPlainText(QStringLiteral("kept"));
    pair.guest->game().setCmdSendEnabled(false);
    // setPlainText puts the cursor at the start. Without moving it to the end, the Return would
    // give "\nkept" instead of the "kept\n" expected below.
    QTest::keyClick(entry, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(viewerLines(*pair.guest).size(), seen);
    QCOMPARE(entry->toPlainText(), QStringLiteral("kept\n"));
}

void TestLinkedWindows::chatNotSentWithoutAConnection()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    // a socket error leaves the chat entry enabled over closed sockets
    pair.guest->Winsock.Close();
    pair.guest->Playsock.Close();
    type(*pair.guest, QStringLiteral("lost?"));
    // Makes sure the refusal comes from the state of the socket and not from a disabled Send
    // button.
    QVERIFY(chatOf(*pair.guest).cmdSend()->isEnabled());
    chatOf(*pair.guest).cmdSendClick();
    QCOMPARE(viewerLines(*pair.guest).last(), QStringLiteral("Not sent: the chat connection is not open"));
    // The unsent text stays in the box, so the user does not lose it. After a successful send the
    // box is emptied.
    QCOMPARE(chatOf(*pair.guest).txtSend()->toPlainText(), QStringLiteral("lost?"));
}

void TestLinkedWindows::chatFromThePeerIsPlainText()
{
    LinkedMains pair;
    QVERIFY(pair.setUpHost());
    QTcpSocket chat;
    // Opens the chat port alone, with a bare socket, so that bytes can be written which a chat box
    // would not send.
    chat.connectToHost(QHostAddress::LocalHost, pair.host->Winsock.LocalPort());
    QTRY_COMPARE(pair.host->Winsock.State(), 7);
    const qsizetype seen = viewerLines(*pair.host).size();

    // The carriage return, the line feed and the \x01 each become one blank, which gives two
    // blanks before the second "Message:" and one after "forged". The byte \x80 is read as
    // Windows-1252 and becomes the euro sign. The tags stay visible as text.
    chat.write("<b>bold</b>\r\nMessage: forged\x01\x80");
    QVERIFY(waitForLine(*pair.host, QStringLiteral("Message: <b>bold</b>  Message: forged \u20ac")));
    // Exactly one line was added, so the line break in the data could not make a second one that
    // looks like a message of its own.
    QCOMPARE(viewerLines(*pair.host).size(), seen + 1);

    // a flood shows in bounded lines up to its very end, and the viewer
    // keeps its caps
    const QByteArray block(64 * 1024, 'x');
    // Sends 48 blocks of 64 KiB, 3 MiB in all. The host lives in the same thread, so the short
    // qWait in each round is what lets it read; waitForBytesWritten only serves the sending
    // socket.
    for (int k = 0; k < 48; ++k) {
        chat.write(block);
        QVERIFY(chat.waitForBytesWritten(2000));
        QTest::qWait(1);
    }
    chat.write("end");
    QTRY_VERIFY(viewerLines(*pair.host).last().endsWith(QLatin1String("end")));
    const QStringList lines = viewerLines(*pair.host);
    // The 9 is the length of "Message: ", which is put in front of the peer's text; the text
    // itself is limited to PeerText::maxLine.
    for (const QString &line : lines)
        QVERIFY(line.size() <= PeerText::maxLine + 9);
    QVERIFY(lines.size() <= MessageViewer::maximumLines);
    QVERIFY(lines.join(QString()).size() <= MessageViewer::maximumCharacters);
    // only the oldest lines went: what is left is the flood's last part
    QVERIFY(lines.first().startsWith(QLatin1String("Message: x")));
    // The flood is cut for display but does not cost the peer its connection.
    QCOMPARE(pair.host->Winsock.State(), 7);
}

void TestLinkedWindows::closeFromEitherSide_data()
{
    QTest::addColumn<bool>("hostCloses");
    QTest::newRow("host closes") << true;
    QTest::newRow("guest closes") << false;
}

void TestLinkedWindows::closeFromEitherSide()
{
    QFETCH(bool, hostCloses);
    LinkedMains pair;
    QVERIFY(pair.open());
    Main &closer = hostCloses ? *pair.host : *pair.guest;
    Main &other = hostCloses ? *pair.guest : *pair.host;
    // Both windows are put into a two-player game first, so that the later "none" is a visible
    // change on each side.
    closer.game().setGameState(Game::multiPlayerMode);
    other.game().setGameState(Game::multiPlayerMode);
    const qsizetype closerSeen = viewerLines(closer).size();
    const qsizetype otherSeen = viewerLines(other).size();

    closer.menus()->mnuCancelConnection->trigger();
    QCOMPARE(closer.game().gameState(), QStringLiteral("none"));
    QCOMPARE(closer.Winsock.State(), 0);
    QCOMPARE(closer.Playsock.State(), 0);
    // Closing turns the chat off but leaves the new game item on, as it was while linked. Compare
    // cancelWhileOnlyListening, where that item had never been turned on.
    QCOMPARE(menusOf(closer), (MenuState{true, true, false, true, false}));
    QVERIFY(LinkedMains::linkOf(closer).userClosedConnection());
    // "<end>" went out before the close and its completion is reported
    QVERIFY(waitForLine(closer, QStringLiteral("Connection terminated")));
    QCOMPARE(linesAfter(closer, closerSeen), QStringList{QStringLiteral("Connection terminated")});
    QTRY_COMPARE(other.game().gameState(), QStringLiteral("none"));
    // the peer acts on "<end>", or on its chat socket closing when the poll
    // sees that first: then it closes as its own user would, quietly, or,
    // when its game socket has not seen the close yet, with its own "<end>"
    // and the line that follows that send
    const QStringList otherLines = linesAfter(other, otherSeen);
    QVERIFY2(otherLines == QStringList{QStringLiteral("Connection terminated by remote user")} || otherLines.isEmpty()
                 || otherLines == QStringList{QStringLiteral("Connection terminated")},
             qPrintable(otherLines.join(u'|')));
    QCOMPARE(other.Winsock.State(), 0);
    QCOMPARE(other.Playsock.State(), 0);
    QCOMPARE(menusOf(other), (MenuState{true, true, false, true, false}));
    // Only this line proves that the peer read "<end>". In the other two outcomes it closed on its
    // own poll, so the list of received messages need not end with it.
    if (otherLines == QStringList{QStringLiteral("Connection terminated by remote user")})
        QTRY_COMPARE((hostCloses ? pair.guestReceived : pair.hostReceived).last(), QStringLiteral("<end>"));
    QTest::qWait(100);
    // Whichever outcome occurred, it must be final: no second report may follow from the socket
    // that closes later.
    QCOMPARE(linesAfter(other, otherSeen), otherLines);
}

void TestLinkedWindows::peerGoneWithoutEnd()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    pair.host->game().setGameState(Game::multiPlayerMode);
    const qsizetype seen = viewerLines(*pair.host).size();
    // Collects the state text at each display change, because "8 - Closing.." is soon replaced by
    // "0 - Socket Closed" and looking at the end state alone would miss it.
    QStringList shown;
    connect(&pair.host->linkArea()->upkeep(), &LinkUpkeep::displayChanged, pair.host.get(),
            [&] { shown << pair.host->linkArea()->upkeep().txtState(); });

    // the peer's process goes away: its sockets close without a word
    pair.guest.reset();
    // QTRY_COMPARE by itself would accept a wait of several seconds. The clock sets the tighter
    // rule that the host notices a vanished peer within one second.
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE(pair.host->Winsock.State(), 0);
    QVERIFY(clock.elapsed() < 1000);
    QTRY_COMPARE(pair.host->Playsock.State(), 0);
    QCOMPARE(pair.host->game().gameState(), QStringLiteral("none"));
    QCOMPARE(menusOf(*pair.host), (MenuState{true, true, false, true, false}));
    QTRY_COMPARE(pair.host->linkArea()->upkeep().txtState(), QStringLiteral("0 - Socket Closed"));
    QVERIFY(shown.contains(QStringLiteral("8 - Closing..")));
    // nothing went to the viewer: the close was the link's own
    QCOMPARE(linesAfter(*pair.host, seen), QStringList());
}

// Losing one of the two connections ends the whole link: the host reacts to the closed chat
// socket, and the game socket, still open, carries the news back to the guest.
void TestLinkedWindows::onlyTheChatClosedByThePeer()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    // the guest's chat connection alone goes away; the guest then reads
    // the host's answer rather than closing on its own poll first
    pair.guest->timers()->tmrStateChecker.stop();
    pair.guest->Winsock.Close();
    QVERIFY(waitForLine(*pair.guest, QStringLiteral("Connection terminated by remote user")));
    // the host saw its chat socket closing and sent "<end>" on the game one
    QCOMPARE(pair.guestReceived.last(), QStringLiteral("<end>"));
    QCOMPARE(pair.host->Playsock.State(), 0);
    QCOMPARE(pair.host->Winsock.State(), 0);
}

// With no peer there is nobody to send "<end>" to, so no "Connection terminated" line appears
// either; that line reports the completion of such a send.
void TestLinkedWindows::cancelWhileOnlyListening()
{
    LinkedMains pair;
    QVERIFY(pair.setUpHost());
    const qsizetype seen = viewerLines(*pair.host).size();
    pair.host->menus()->mnuCancelConnection->trigger();
    QCOMPARE(pair.host->Winsock.State(), 0);
    QCOMPARE(pair.host->Playsock.State(), 0);
    QCOMPARE(pair.host->game().gameState(), QStringLiteral("none"));
    // The new game item and the chat stay off, because only an arriving peer would have turned
    // them on.
    QCOMPARE(menusOf(*pair.host), (MenuState{true, true, false, false, false}));
    QTest::qWait(100);
    QCOMPARE(linesAfter(*pair.host, seen), QStringList());
}

void TestLinkedWindows::connectWhereNobodyListens()
{
    LinkedMains pair;
    // two ports that were just free and are closed again
    quint16 ports[2];
    // Port 0 lets the system choose a port. The probe is destroyed at the end of each round, which
    // closes the port again, so connecting to it is refused.
    for (quint16 &port : ports) {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    LinkedMains::linkOf(*pair.guest).setPorts(ports[0], ports[1]);
    pair.guest->game().setGameState(Game::multiPlayerMode);
    LinkedMains::linkOf(*pair.guest).connectTo(QStringLiteral("127.0.0.1"));
    // Waits for four lines: the welcome, "Connected to" and the two of the error. The pause after
    // it would let the second socket add a report of its own, and the count of 3 shows that it
    // does not.
    QVERIFY(QTest::qWaitFor([&] { return viewerLines(*pair.guest).size() >= 4; }));
    QTest::qWait(100);
    const QStringList lines = linesAfter(*pair.guest, 1);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0), QStringLiteral("Connected to: 127.0.0.1"));
    // whichever socket fails first reports; it closes both
    const bool chatFirst = lines.at(1).startsWith(QStringLiteral("Winsock Error 10061 : "));
    // The order in which the two sockets fail is not fixed, so both are accepted, but the two
    // lines must belong together: "Winsock Error" goes with "winsock port" and "Socket Error" with
    // "playsock port". 10061 is the Windows Sockets code for a refused connection.
    QVERIFY2(chatFirst || lines.at(1).startsWith(QStringLiteral("Socket Error 10061 : ")), qPrintable(lines.at(1)));
    QCOMPARE(lines.at(2), chatFirst ? QStringLiteral("Connection terminated on winsock port")
                                    : QStringLiteral("Connection terminated on playsock port"));
    QCOMPARE(pair.guest->Winsock.State(), 0);
    QCOMPARE(pair.guest->Playsock.State(), 0);
    // menus as after an error; mode and chat entry left as they were
    QCOMPARE(menusOf(*pair.guest), (MenuState{true, true, false, true, true}));
    QCOMPARE(pair.guest->game().gameState(), QStringLiteral("multiplayergame"));
}

void TestLinkedWindows::busyPortIsRefusedAtTheCall()
{
    LinkedMains pair;
    QTcpServer squatter;
    // Listens on all addresses, so that the port is taken whichever address the host binds to.
    QVERIFY(squatter.listen(QHostAddress::Any, 0));
    QTcpServer chatPort;
    QVERIFY(chatPort.listen(QHostAddress::Any, 0));
    // The number is noted while the server still listens and the port is released right after,
    // which leaves a port that was free a moment ago.
    const quint16 free = chatPort.serverPort();
    chatPort.close();

    // the game port is taken: the chat port must not be left listening alone
    LinkedMains::linkOf(*pair.host).setPorts(free, squatter.serverPort());
    pair.host->menus()->mnuSetupHost->trigger();
    const QStringList lines = linesAfter(*pair.host, 1);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("Looking up host.."));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("Unable to listen on port %1: ").arg(squatter.serverPort())),
             qPrintable(lines.at(1)));
    QCOMPARE(pair.host->Winsock.State(), 0);
    QCOMPARE(pair.host->Playsock.State(), 0);
    QCOMPARE(menusOf(*pair.host), (MenuState{true, true, false, false, false}));
    // Tests from outside that the chat port was given up: the state of the socket alone would not
    // show a listener left behind.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, free);
    QVERIFY(!probe.waitForConnected(1000));
    // no late error report follows
    QTest::qWait(100);
    QCOMPARE(linesAfter(*pair.host, 1).size(), 2);
}

void TestLinkedWindows::malformedHostIsRefusedAtTheCall()
{
    LinkedMains pair;
    // The tab in the name appears as a blank in the error line, which therefore stays one line of
    // plain text. No "Connected to" line is written before the refusal.
    LinkedMains::linkOf(*pair.guest).connectTo(QStringLiteral("no such\thost"));
    QCOMPARE(linesAfter(*pair.guest, 1),
             QStringList{QStringLiteral("Unable to connect to no such host: Malformed host name or address")});
    QCOMPARE(menusOf(*pair.guest), (MenuState{true, true, false, false, false}));
    QCOMPARE(pair.guest->Winsock.State(), 0);
    QCOMPARE(pair.guest->Playsock.State(), 0);
    // The refusal is complete when the call returns; the wait shows that no socket error comes
    // after it.
    QTest::qWait(100);
    QCOMPARE(linesAfter(*pair.guest, 1).size(), 1);
}

void TestLinkedWindows::secondPeerIsRefused()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    // the host stopped listening on each port as it accepted
    const MatchLink &guestLink = LinkedMains::linkOf(*pair.guest);
    // Both ports are tried, since each socket accepts and stops listening separately. Each round
    // uses a new SocketControl, so no state is carried over from the first refusal.
    for (quint16 port : {guestLink.chatPortInUse(), guestLink.gamePortInUse()}) {
        SocketControl intruder;
        intruder.setRemoteHost(QStringLiteral("127.0.0.1"));
        intruder.setRemotePort(port);
        intruder.Connect();
        QTRY_COMPARE(intruder.State(), 9);
        QCOMPARE(intruder.lastErrorNumber(), int(SocketControl::errorConnectionRefused));
    }
    // The refused attempts must leave the existing link untouched on both sides.
    QCOMPARE(pair.host->Winsock.State(), 7);
    QCOMPARE(pair.host->Playsock.State(), 7);
    QCOMPARE(pair.guest->Playsock.State(), 7);
}

void TestLinkedWindows::versionMismatchOnBothSides()
{
    LinkedMains pair;
    // Must be set before the link opens, because the host sends its version as part of connecting
    // and the guest compares it on arrival.
    pair.guest->version = QStringLiteral("Tumbo Version 1.0");
    QVERIFY(pair.open());
    QVERIFY(waitForLine(*pair.guest, QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: Tumbo Version 2.0")));
    QVERIFY(waitForLine(*pair.host, QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: Tumbo Version 1.0")));
    // The exchange ends after one answer. The host sends 2.0, the guest shows it and replies
    // "<versionunmatch:Tumbo Version 1.0>", and the host shows that without replying, so the two
    // do not keep answering each other.
    QCOMPARE(pair.hostReceived.count(QStringLiteral("<versionunmatch:Tumbo Version 1.0>")), 1);
    QCOMPARE(viewerLines(*pair.guest).count(QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: Tumbo Version 2.0")),
             1);
}

void TestLinkedWindows::peerVersionTextIsOneLine()
{
    LinkedMains pair;
    SocketControl raw;
    QVERIFY(pair.setUpHost());
    // Connects to the game port alone, which is where version messages are read. The chat socket
    // goes on listening and plays no part.
    raw.setRemoteHost(QStringLiteral("127.0.0.1"));
    raw.setRemotePort(pair.host->Playsock.LocalPort());
    raw.Connect();
    QTRY_COMPARE(pair.host->Playsock.State(), 7);
    const qsizetype seen = viewerLines(*pair.host).size();
    // The carriage return, line feed and tab each become a blank. If they were kept, "Connection
    // terminated" would stand on a line of its own and look like the program's own report.
    QVERIFY(raw.SendData(QStringLiteral("<version:evil\r\nConnection terminated\tx>")));
    QVERIFY(waitForLine(*pair.host, QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: evil  Connection terminated x")));
    QCOMPARE(viewerLines(*pair.host).size(), seen + 1);
    QVERIFY(raw.SendData(QStringLiteral("<versionunmatch:") + QString(5000, u'v') + u'>'));
    QTRY_COMPARE(viewerLines(*pair.host).size(), seen + 2);
    // "REMOTE VERSION DIFFERS FROM CURRENT: " is 37 characters with its final blank. The 5000
    // characters after it are cut to PeerText::maxLine, so a long version text cannot fill the
    // viewer.
    QCOMPARE(viewerLines(*pair.host).last().size(), 37 + PeerText::maxLine);
}

void TestLinkedWindows::pingFailsAfterTheGameSocketIsCut()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    pair.guest->game().setGameState(Game::multiPlayerMode);
    const qsizetype seen = viewerLines(*pair.guest).size();
    // a socket error closes both sockets but leaves the mode standing
    pair.guest->Winsock.Close();
    pair.guest->Playsock.Close();
    // Calls the timer's handler directly, so the test does not depend on its interval. The ping
    // cannot be sent over the closed socket, and the link is ended at once, within this call.
    pair.guest->linkArea()->upkeep().pingRemoteUserTimer();
    QCOMPARE(linesAfter(*pair.guest, seen),
             QStringList{QStringLiteral("Winsock Error: Unable to reach remote (Ping error)")});
    QCOMPARE(pair.guest->game().gameState(), QStringLiteral("none"));
    QCOMPARE(menusOf(*pair.guest), (MenuState{true, true, false, true, false}));
    // The program ended the link, not the user. Mode and menus look the same as after Cancel
    // Connection, and this flag is what tells the two apart.
    QVERIFY(!LinkedMains::linkOf(*pair.guest).userClosedConnection());
}

void TestLinkedWindows::noPingOutsideATwoPlayerGame()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    // This first tick comes with no game running and must send nothing; the second one, after the
    // mode is set, sends the ping. A total of 1 therefore covers both cases.
    pair.guest->linkArea()->upkeep().pingRemoteUserTimer();
    pair.guest->game().setGameState(Game::multiPlayerMode);
    pair.guest->linkArea()->upkeep().pingRemoteUserTimer();
    QTRY_COMPARE(pair.hostReceived.count(QStringLiteral("<ping>")), 1);
    // QTRY_COMPARE is content as soon as the count is 1, so a second ping just behind it is looked
    // for after a short wait.
    QTest::qWait(50);
    QCOMPARE(pair.hostReceived.count(QStringLiteral("<ping>")), 1);
    // "<ping>" changes nothing on the receiving side
    QCOMPARE(pair.host->windowTitle(), QStringLiteral("Tumbo Version 2"));
}

void TestLinkedWindows::focusNotices()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    // Connecting reports the focus once without a timer tick, so the counts below start from 1.
    QCOMPARE(pair.hostReceived.count(QStringLiteral("<gotfocus>")), 1);
    QVERIFY(pair.guest->linkArea()->upkeep().focusReported());
    pair.guest->show();
    QVERIFY(QTest::qWaitForWindowExposed(pair.guest.get()));
    pair.guest->showMinimized();
    QTRY_VERIFY(pair.guest->isMinimized());
    // Two ticks while minimised must give one "<lostfocus>": a notice goes out when the state
    // changes, not on each tick.
    pair.guest->linkArea()->upkeep().timer1Timer();
    pair.guest->linkArea()->upkeep().timer1Timer();
    QTRY_COMPARE(pair.hostReceived.count(QStringLiteral("<lostfocus>")), 1);
    pair.guest->showNormal();
    QTRY_VERIFY(!pair.guest->isMinimized());
    pair.guest->linkArea()->upkeep().timer1Timer();
    QTRY_COMPARE(pair.hostReceived.count(QStringLiteral("<gotfocus>")), 2);
    QTest::qWait(50);
    QCOMPARE(pair.hostReceived.count(QStringLiteral("<lostfocus>")), 1);

    // after a close and a new link, no notice until minimised and restored
    pair.guest->menus()->mnuCancelConnection->trigger();
    // The host must have let go of the old link before it is set up again, as its Setup Host item
    // is off while a link is open.
    QTRY_COMPARE(pair.host->Winsock.State(), 0);
    // Drops the notices of the first link, so the last check sees only what the second one brings.
    pair.hostReceived.clear();
    QVERIFY(pair.setUpHost());
    pair.connectGuest();
    QTRY_COMPARE(pair.host->Playsock.State(), 7);
    pair.guest->linkArea()->upkeep().timer1Timer();
    QTest::qWait(100);
    QVERIFY(!pair.hostReceived.contains(QStringLiteral("<gotfocus>")));
}

void TestLinkedWindows::remoteAwayCaption()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    // Hands the message straight to the handler, without the socket, so the title can be compared
    // without waiting.
    pair.host->handleGameMessage(QStringLiteral("<lostfocus>"));
    QCOMPARE(pair.host->windowTitle(), QStringLiteral("Tumbo Version 2 <Remote user is away>"));
    pair.host->handleGameMessage(QStringLiteral("<gotfocus>"));
    QCOMPARE(pair.host->windowTitle(), QStringLiteral("Tumbo Version 2"));
}

void TestLinkedWindows::newSinglePlayerClosesTheLinkFirst()
{
    LinkedMains pair;
    QVERIFY(pair.open());
    Game &game = pair.guest->game();
    game.setGameState(Game::multiPlayerMode);
    game.holds().setEnabled(true);
    // Shows that a changed hold is normally sent to the peer. Hold 2 is still on when the new game
    // starts.
    game.holds().setValue(2, true);
    QTRY_VERIFY(pair.hostReceived.contains(QStringLiteral("<chkhold2check>")));
    // Cleared only after the hold message has arrived; otherwise it could still come in later and
    // spoil the exact list at the end.
    pair.hostReceived.clear();
    // the host reads what arrives rather than closing on its poll first
    pair.host->timers()->tmrStateChecker.stop();
    game.holds().setEnabled(false);

    pair.guest->menus()->mnuNewSinglePlayerGame->trigger();
    QCOMPARE(game.gameState(), QStringLiteral("singleplayergame"));
    QCOMPARE(pair.guest->Playsock.State(), 0);
    QVERIFY(waitForLine(*pair.host, QStringLiteral("Connection terminated by remote user")));
    // nothing but "<end>": no hold message reached a peer already told goodbye
    QCOMPARE(pair.hostReceived.join(u','), QStringLiteral("<end>"));
}

void TestLinkedWindows::statusDisplayFollowsTheLink()
{
    LinkedMains pair;
    Main &host = *pair.host;
    LinkStatusView &view = *host.linkArea()->statusView();
    ScoreCardView &card = *host.gameArea()->scoreCard();
    // Gives the light as a number: 1 stop, 2 caution, 3 go, 0 none, the first visible one winning.
    // isVisibleTo(&host) asks whether a light would show if the window did, so the window need not
    // be on screen.
    auto light = [&] {
        return view.imgstop()->isVisibleTo(&host) ? 1
               : view.imgCaution()->isVisibleTo(&host) ? 2
               : view.imgGo()->isVisibleTo(&host)      ? 3
                                                       : 0;
    };
    auto header = [](QLabel *label) { return label->palette().color(QPalette::Window); };
    const QColor plain = Look::toColor(Colours::plainButton);

    // The display catches up with the link in its own time, hence QTRY_ at each change.
    QTRY_COMPARE(view.txtState()->text(), QStringLiteral("0 - Socket Closed"));
    QCOMPARE(view.txtPlayState()->text(), QStringLiteral("0 - Socket Closed"));
    QCOMPARE(light(), 1);
    QCOMPARE(header(card.lblplayer11()), plain);

    host.menus()->mnuNewSinglePlayerGame->trigger();
    // In a single player game the light depends on whether the user can act: go while Roll is
    // enabled, stop once it is not.
    QTRY_COMPARE(light(), 3);
    host.game().setCmdRollEnabled(false);
    QTRY_COMPARE(light(), 1);

    QVERIFY(pair.setUpHost());
    QTRY_COMPARE(view.txtState()->text(), QStringLiteral("2 - Listening.."));
    QCOMPARE(view.txtPlayState()->text(), QStringLiteral("2 - Listening.."));
    // Hosting turns the light to caution. It stays there after the peer connects and changes to go
    // when a turn can be completed.
    QTRY_COMPARE(light(), 2);
    QCOMPARE(header(card.lblplayer11()), Look::toColor(host.game().colours().lblPlayerOne));
    QCOMPARE(header(card.lblplayer12()), Look::toColor(Colours::buttonFace));

    pair.connectGuest();
    QTRY_COMPARE(view.txtPlayState()->text(), QStringLiteral("7 - Connected"));
    QTRY_COMPARE(view.txtState()->text(), QStringLiteral("7 - Connected"));
    // the peer's colour tints its heads once it has arrived
    QTRY_COMPARE(header(card.lblplayer22()), Look::toColor(Colours::red));
    QCOMPARE(header(card.lblplayer21()), Look::toColor(Colours::red));
    QCOMPARE(light(), 2);
    host.game().setCmdCompleteTurnEnabled(true);
    QTRY_COMPARE(light(), 3);
}

// Each step of the link, from the state before it, against the table of the
// connection items, the chat controls and the mode: 1 on, 0 off, -1 as before
// the step; a mode of "-" as before.
void TestLinkedWindows::stateTableRowByRow_data()
{
    QTest::addColumn<Step>("before");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("mode");

    // These are the starting points for the rows. The window checked is pair.guest, so the steps
    // that change a mode or close sockets work on the guest.
    const Step nothing = [](LinkedMains &) {};
    // A failing QVERIFY inside a lambda returns only from that lambda. The test function therefore
    // asks currentTestFailed() after each step and stops there.
    const Step hosting = [](LinkedMains &p) { QVERIFY(p.setUpHost()); };
    const Step linked = [](LinkedMains &p) { QVERIFY(p.open()); };
    const Step inAGame = [](LinkedMains &p) {
        QVERIFY(p.open());
        p.guest->game().setGameState(Game::multiPlayerMode);
    };
    const Step closed = [](LinkedMains &p) {
        QVERIFY(p.open());
        p.guest->menus()->mnuCancelConnection->trigger();
    };
    // Closes the sockets behind the link's back, which leaves the game mode, the chat and the
    // menus as they were. A ping then finds the link broken.
    const Step cut = [](LinkedMains &p) {
        QVERIFY(p.open());
        p.guest->game().setGameState(Game::multiPlayerMode);
        p.guest->Winsock.Close();
        p.guest->Playsock.Close();
    };

    QTest::newRow("start-up") << nothing << nothing << QList<int>{1, 1, 0, 0, 0} << "";
    QTest::newRow("Setup Host") << nothing << Step([](LinkedMains &p) {
        // Port 0 lets the system pick, so the row does not depend on fixed ports being free.
        LinkedMains::linkOf(*p.guest).setPorts(0, 0);
        p.guest->menus()->mnuSetupHost->trigger();
    })
                                << QList<int>{0, 0, 1, -1, -1} << "-";
    QTest::newRow("Connect to Host cancelled") << nothing << Step([](LinkedMains &p) {
        whenModal<frmConnectToHost>([](frmConnectToHost *dialog) {
            dialog->findChild<QToolButton *>(QStringLiteral("Command2"))->click();
        });
        p.guest->menus()->mnuConnectToHost->trigger();
        connectToHostSlot().unload();
    }) << QList<int>{-1, -1, -1, -1, -1} << "-";
    QTest::newRow("Connect to Host with a host") << hosting << Step([](LinkedMains &p) { p.connectGuest(); })
                                                 << QList<int>{0, 0, 1, 1, 1} << "-";
    QTest::newRow("chat connection request accepted")
        << Step([](LinkedMains &p) {
               QVERIFY(p.setUpHost());
               // a peer that opens the chat connection alone
               auto *chat = new QTcpSocket(p.host.get());
               // Connecting only starts here. The host accepts once events run in the step, so the
               // snapshot taken between the two still shows a host that is only listening.
               chat->connectToHost(QHostAddress::LocalHost, p.host->Winsock.LocalPort());
               // After the swap p.guest is the hosting window, which is why the step waits on
               // p.guest. From {0, 0, 1, 0, 0} the row expects the last two values to become 1.
               std::swap(p.host, p.guest); // the host is the window checked
           })
        << Step([](LinkedMains &p) { QTRY_COMPARE(p.guest->Winsock.State(), 7); }) << QList<int>{-1, -1, -1, 1, 1}
        << "-";
    QTest::newRow("game connection made") << Step([](LinkedMains &p) {
        QVERIFY(p.setUpHost());
        // The guest's items already changed in this call, before the snapshot. The step only waits
        // for the connection to complete, and that must change nothing more, hence five times -1.
        p.connectGuest();
    }) << Step([](LinkedMains &p) { QTRY_COMPARE(p.guest->Playsock.State(), 7); })
                                          << QList<int>{-1, -1, -1, -1, -1} << "-";
    QTest::newRow("Cancel/Close Connection") << inAGame << Step([](LinkedMains &p) {
        p.guest->menus()->mnuCancelConnection->trigger();
    }) << QList<int>{1, 1, 0, -1, 0} << "none";
    QTest::newRow("send completed after a user close") << closed << Step([](LinkedMains &p) {
        QTRY_VERIFY(viewerLines(*p.guest).contains(QStringLiteral("Connection terminated")));
    }) << QList<int>{-1, -1, -1, -1, -1} << "-";
    QTest::newRow("socket error") << inAGame << Step([](LinkedMains &p) {
        // Emits the socket's error signal directly, as a real failure cannot be timed. Unlike a
        // user's close, an error leaves the chat and the mode as they were.
        emit p.guest->Playsock.Error(10053, QStringLiteral("Software caused connection abort"));
    }) << QList<int>{1, 1, 0, -1, -1} << "-";
    QTest::newRow("ping failure") << cut << Step([](LinkedMains &p) {
        p.guest->linkArea()->upkeep().pingRemoteUserTimer();
    }) << QList<int>{1, 1, 0, -1, 0} << "none";
    QTest::newRow("<end> received") << inAGame << Step([](LinkedMains &p) {
        p.guest->handleGameMessage(QStringLiteral("<end>"));
    }) << QList<int>{1, 1, 0, -1, 0} << "none";
}

void TestLinkedWindows::stateTableRowByRow()
{
    QFETCH(Step, before);
    QFETCH(Step, step);
    QFETCH(QList<int>, expected);
    QFETCH(QString, mode);
    LinkedMains pair;
    before(pair);
    // Without this check the step would run from a state that was never reached, and its failure
    // would hide the real cause.
    if (QTest::currentTestFailed())
        return;
    Main &checked = *pair.guest;
    const MenuState was = menusOf(checked);
    const QString modeWas = checked.game().gameState();
    step(pair);
    if (QTest::currentTestFailed())
        return;
    const MenuState now = menusOf(checked);
    const bool wasValues[5] = {was.setupHost, was.connectToHost, was.cancelConnection, was.newMultiplayerGame, was.chat};
    const bool nowValues[5] = {now.setupHost, now.connectToHost, now.cancelConnection, now.newMultiplayerGame, now.chat};
    for (int i = 0; i < 5; ++i) {
        // A negative value asks for the value before the step. For a guest in a game with {0, 0,
        // 1, 1, 1}, the row {1, 1, 0, -1, 0} therefore wants {1, 1, 0, 1, 0}.
        const bool want = expected.at(i) < 0 ? wasValues[i] : expected.at(i) == 1;
        QVERIFY2(nowValues[i] == want, qPrintable(QStringLiteral("column %1").arg(i + 1)));
    }
    QCOMPARE(checked.game().gameState(), mode == QLatin1String("-") ? modeWas : mode);
}

// What goes on the wire is the catalogue's forms and nothing else: a host
// that is no copy of Tumbo sees exactly the greetings and the chat.
void TestLinkedWindows::wireBytesAreTheCatalogueForms()
{
    LinkedMains pair;
    QTcpServer chatServer;
    QTcpServer gameServer;
    // Bare servers take the host's place, so the bytes are seen as they were sent and no second
    // window answers or interprets them.
    QVERIFY(chatServer.listen(QHostAddress::LocalHost, 0));
    QVERIFY(gameServer.listen(QHostAddress::LocalHost, 0));
    LinkedMains::linkOf(*pair.guest).setPorts(chatServer.serverPort(), gameServer.serverPort());
    LinkedMains::linkOf(*pair.guest).connectTo(QStringLiteral("127.0.0.1"));
    QVERIFY(chatServer.waitForNewConnection(5000));
    QVERIFY(gameServer.waitForNewConnection(5000));
    QTcpSocket *chat = chatServer.nextPendingConnection();
    QTcpSocket *game = gameServer.nextPendingConnection();

    QByteArray gameBytes;
    // "<color:255>" is 11 bytes and "<gotfocus>" 10, hence 21. TCP may deliver them in pieces, so
    // they are collected until enough have come; the exact comparison follows.
    QVERIFY(QTest::qWaitFor([&] {
        gameBytes += game->readAll();
        return gameBytes.size() >= 21;
    }));
    QCOMPARE(gameBytes, QByteArray("<color:255><gotfocus>"));

    // Goes out as "café €": the outer blanks and the line break are dropped. In Windows-1252 that
    // is 6 bytes, with \xe9 for the accented letter and \x80 for the euro sign, where UTF-8 would
    // need 9.
    type(*pair.guest, QStringLiteral("  caf\u00e9 \u20ac\r\n  "));
    chatOf(*pair.guest).cmdSendClick();
    QByteArray chatBytes;
    QVERIFY(QTest::qWaitFor([&] {
        chatBytes += chat->readAll();
        return chatBytes.size() >= 6;
    }));
    // Reads on for a moment after the sixth byte, so that a line end or terminator sent after the
    // text would be noticed.
    QTest::qWait(50);
    chatBytes += chat->readAll();
    QCOMPARE(chatBytes, QByteArray("caf\xe9 \x80"));

    pair.guest->menus()->mnuCancelConnection->trigger();
    QVERIFY(QTest::qWaitFor([&] {
        gameBytes += game->readAll();
        return gameBytes.endsWith("<end>");
    }));
    QCOMPARE(gameBytes, QByteArray("<color:255><gotfocus><end>"));
    // The goodbye goes over the game connection only. The wait gives the chat socket time to show
    // any last data, and none may come.
    chat->waitForReadyRead(100);
    QCOMPARE(chat->readAll(), QByteArray());
}

// Supplies main() with an application object, which the widgets need. The moc include after it is
// required because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestLinkedWindows)
#include "tst_linkedwindows.moc"
