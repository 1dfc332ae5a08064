/*
 * Checks three kinds of link text as plain function calls, with no socket involved. Table rows
 * feed decodeNetStatus, the ChatText steps and PeerText::forLine, and the results must match
 * exactly, blanks included. A chat entry is cleaned once, and both the wire text and the local
 * echo are then made from that cleaned text.
 */
#include "link/chattext.h"
#include "link/netstatusdecoder.h"
#include "link/peertext.h"

#include <QTest>

// The texts the link shows: the socket states, the chat line from the entry
// to the wire and the viewer, and peer text made safe for one viewer line.
class TestLinkTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
    // names must change together.
    void netStatus_data();
    void netStatus();
    void chatLine_data();
    void chatLine();
    void receivedChat();
    void peerText_data();
    void peerText();
};

void TestLinkTexts::netStatus_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0 - Socket Closed";
    QTest::newRow("1") << 1 << "1 - Socket Open";
    QTest::newRow("2") << 2 << "2 - Listening..";
    QTest::newRow("3") << 3 << "3 - Connection Pending";
    QTest::newRow("4") << 4 << "4 - Resolving Host..";
    QTest::newRow("5") << 5 << "5 - Host Resolved";
    QTest::newRow("6") << 6 << "6 - Connecting..";
    QTest::newRow("7") << 7 << "7 - Connected";
    QTest::newRow("8") << 8 << "8 - Closing..";
    QTest::newRow("9") << 9 << "9 - Error";
    // Numbers outside 0 to 9 must give an empty text; -32768 is the lowest value that survives the
    // cast to qint16 in netStatus.
    QTest::newRow("10 is no state") << 10 << "";
    QTest::newRow("negative is no state") << -1 << "";
    QTest::newRow("16-bit extreme") << -32768 << "";
}

void TestLinkTexts::netStatus()
{
    QFETCH(int, state);
    QFETCH(QString, text);
    QCOMPARE(decodeNetStatus(qint16(state)), text);
}

void TestLinkTexts::chatLine_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("echo");
    QTest::newRow("a line break inside") << "a\r\nb" << "ab" << "<send> ab";
    // The wire text loses the blanks at both ends, the echo only those at the end: "<send> "
    // followed by "  hi" leaves three blanks before hi. For the same reason an empty entry echoes
    // as "<send>" with no blank after it.
    QTest::newRow("blanks around") << "  hi  " << "hi" << "<send>   hi";
    QTest::newRow("empty") << "" << "" << "<send>";
    QTest::newRow("only the line break of an Enter") << "\n" << "" << "<send>";
    QTest::newRow("after an Enter") << "\nhello" << "hello" << "<send> hello";
    QTest::newRow("tabs are not blanks") << "\tx\t" << "\tx\t" << "<send> \tx\t";
    QTest::newRow("markup is text") << "<b>x</b>" << "<b>x</b>" << "<send> <b>x</b>";
}

void TestLinkTexts::chatLine()
{
    QFETCH(QString, entry);
    QFETCH(QString, sent);
    QFETCH(QString, echo);
    const QString cleaned = ChatText::cleaned(entry);
    QVERIFY(!cleaned.contains(u'\r') && !cleaned.contains(u'\n'));
    QCOMPARE(ChatText::forSocket(cleaned), sent);
    QCOMPARE(ChatText::echo(cleaned), echo);
}

void TestLinkTexts::receivedChat()
{
    QCOMPARE(ChatText::received(QStringLiteral("hello")), QStringList{QStringLiteral("Message: hello")});
    // no trimming, and two lines run together stay one entry
    QCOMPARE(ChatText::received(QStringLiteral(" a b ")), QStringList{QStringLiteral("Message:  a b ")});
    QCOMPARE(ChatText::received(QString()), QStringList{QStringLiteral("Message: ")});
    // The cut is made before the prefix is added: two full pieces use up 2 * maxLine characters,
    // and the last entry holds the one x left over.
    const QStringList pieces = ChatText::received(QString(2 * PeerText::maxLine + 1, u'x'));
    QCOMPARE(pieces.size(), 3);
    QCOMPARE(pieces.last(), QStringLiteral("Message: x"));
}

void TestLinkTexts::peerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("plain") << "Tumbo Version 2.0" << "Tumbo Version 2.0";
    QTest::newRow("line breaks") << "a\r\nb" << "a  b";
    // Each control character becomes one blank. The literal is split because the compiler would
    // otherwise take the c as a further hex digit of \x1b.
    QTest::newRow("tab, escape, delete") << "a\tb\x1b" "c\x7f" << "a b c ";
    QTest::newRow("Unicode separators") << QStringLiteral("a\u2028b\u2029c") << "a b c";
    QTest::newRow("C1 controls") << QStringLiteral("a\u0085b") << "a b";
    // Here the rest is dropped, while ChatText::received splits long text. The row tests the cut
    // only while maxLine is below 5000.
    QTest::newRow("kept to a line's length") << QString(5000, u'v') << QString(PeerText::maxLine, u'v');
}

void TestLinkTexts::peerText()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QCOMPARE(PeerText::forLine(text), line);
}

QTEST_GUILESS_MAIN(TestLinkTexts)
#include "tst_linktexts.moc"
