/*
 * Cuts streams of text into messages and checks that the pieces are right however the text is
 * spread over arrivals. GameFraming::take() puts the text it still holds together with a new
 * arrival and returns a FramedArrival, which is emptied pass by pass with nextPass() until
 * atEnd(). FramedArrival::cut() does the cutting for one text by itself and serves as the
 * yardstick. An unfinished end waits in the framing for the next arrival, so one GameFraming
 * belongs to one stream and its arrivals must be taken in order.
 */
#include "link/framedarrival.h"
#include "link/gameframing.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

namespace {

QString messages(const QString &message, int count)
{
    return message.repeated(count);
}

// Numbered messages, so a lost or reordered one shows.
QStringList numbered(int count)
{
    QStringList list;
    for (int k = 1; k <= count; ++k)
        list << QStringLiteral("<grandtotal:%1>").arg(k);
    return list;
}

// Every piece that one framing hands out for a run of arrivals.
QStringList frameAll(GameFraming &framing, const QStringList &arrivals)
{
    // The framing comes in by reference and keeps its held text after the return, so a test can
    // call this again to go on with the same stream.
    QStringList pieces;
    for (const QString &arrival : arrivals) {
        FramedArrival framed = framing.take(arrival);
        // Each arrival is emptied before the next one is taken, which keeps the pieces in the
        // order of the stream.
        while (!framed.atEnd())
            pieces += framed.nextPass();
    }
    return pieces;
}

// One roll and a placement as a copy sends them.
const QString sampleStream = QStringLiteral(
    "<allgray><dice:12345><dice:22345><dice:23345><dice:23445><dice:23455>"
    "<cellred:19><cellred:33><cmdroll:2><grandtotal:0>"
    "<cells:3:null:null:null:null:null: : : :null:null:null:null:null:null:null:null: >"
    "<chkhold3check><color:16711680><yourturn>");

} // namespace

class TestGameFraming : public QObject
{
    Q_OBJECT

private slots:
    void oneArrival_data();
    void oneArrival();
    void passesOfAHundred();
    void strayAcrossPasses();
    void arrivals_data();
    void arrivals();
    void splitAnywhereGivesTheSameMessages();
    void heldPieceIsCapped();
    void arbitraryBytesStayBounded();
    void hugeArrivals_data();
    void hugeArrivals();
    void longRunWithoutCloseIsCutOnce();
};

// Each arrival framed alone, and as the first of a run. The carrying framing
// holds back the unfinished piece at the end ("held") instead of cutting it
// into empty pieces; everything before it frames exactly the same.
void TestGameFraming::oneArrival_data()
{
    // The pieces column is what cut() returns. There are as many pieces as there are "<" in the
    // text, and each piece runs from the end of the one before up to the next ">"; when no ">" is
    // left, the piece is empty.
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("held");

    QTest::newRow("dice then roll number") << "<dice:12345><cmdroll:2>"
                                           << QStringList{"<dice:12345>", "<cmdroll:2>"} << "";
    QTest::newRow("empty arrival") << "" << QStringList{} << "";
    QTest::newRow("no < at all") << "yourturn> >> junk\r\n" << QStringList{} << "";
    QTest::newRow("text before the first <") << "x<yourturn>" << QStringList{"x<yourturn>"} << "";
    QTest::newRow("text before a later <") << "<ping>ab<yourturn>"
                                           << QStringList{"<ping>", "ab<yourturn>"} << "";
    // Two "<" allow two pieces, but there are three ">". The stray one uses up the second piece,
    // and "<cmdroll:2>" no longer gets one.
    QTest::newRow("stray > pushes the last message out") << "<dice:12345>><cmdroll:2>"
                                                         << QStringList{"<dice:12345>", ">"} << "";
    QTest::newRow("stray > first") << "><ping><end>" << QStringList{">", "<ping>"} << "";
    // cut() returns three empty pieces for the three "<", while the carrying framing returns none
    // and keeps all three characters, since a ">" may still come.
    QTest::newRow("< without >") << "<<<" << QStringList{"", "", ""} << "<<<";
    QTest::newRow("message without its >") << "<ping><dice:1" << QStringList{"<ping>", ""} << "<dice:1";
    // Two "<" and one ">": the first piece takes everything up to the ">", the second is empty.
    // Nothing is held, because the text ends with its ">".
    QTest::newRow("< inside a message") << "<a<b>" << QStringList{"<a<b>", ""} << "";
    QTest::newRow("text after the last piece") << "<ping>tail>" << QStringList{"<ping>"} << "";
    QTest::newRow("exactly one hundred messages") << numbered(100).join(QString()) << numbered(100) << "";
    QTest::newRow("more than a hundred messages") << numbered(101).join(QString()) << numbered(101) << "";
}

void TestGameFraming::oneArrival()
{
    QFETCH(QString, arrival);
    QFETCH(QStringList, pieces);
    QFETCH(QString, held);
    QCOMPARE(FramedArrival::cut(arrival), pieces);

    GameFraming framing;
    const QStringList carried = frameAll(framing, {arrival});
    QCOMPARE(framing.held(), held);
    // With text held back, the framing must return what cut() makes of the rest. For
    // "<ping><dice:1" the last seven characters are taken off and cut("<ping>") remains.
    QCOMPARE(carried, held.isEmpty() ? pieces : FramedArrival::cut(arrival.chopped(held.size())));
}

void TestGameFraming::passesOfAHundred()
{
    const QStringList sent = numbered(250);
    FramedArrival arrival(sent.join(QString()));
    // Counts the pieces not yet handed out, known before the first pass.
    QCOMPARE(arrival.remaining(), 250);
    QStringList received;
    QList<qsizetype> passSizes;
    while (!arrival.atEnd()) {
        const QStringList pass = arrival.nextPass();
        passSizes << pass.size();
        received += pass;
    }
    // Full passes come first and the remainder last: 250 = 100 + 100 + 50. The outer parentheses
    // keep the macro from splitting the list at its commas.
    QCOMPARE(passSizes, (QList<qsizetype>{100, 100, 50}));
    QCOMPARE(received, sent);
    // Asking again after the end is allowed and gives an empty list.
    QVERIFY(arrival.nextPass().isEmpty());
}

// The count runs on across the passes: a stray ">" in the first hundred
// pushes out the very last message, not the first of the next pass.
void TestGameFraming::strayAcrossPasses()
{
    QStringList sent = numbered(150);
    // Index 9 is the tenth message. The text now has 151 ">" but still 150 "<", so there are 150
    // pieces: the stray ">" comes eleventh, at index 10, and message 150 drops out.
    sent[9] += u'>';
    QStringList expected = numbered(150);
    expected.insert(10, QStringLiteral(">"));
    expected.removeLast();
    QCOMPARE(FramedArrival::cut(sent.join(QString())), expected);
}

void TestGameFraming::arrivals_data()
{
    QTest::addColumn<QStringList>("arrivals");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("held");

    QTest::newRow("split inside a payload") << QStringList{"<dice:123", "45><cmdroll:2>"}
                                            << QStringList{"<dice:12345>", "<cmdroll:2>"} << "";
    QTest::newRow("split after the <") << QStringList{"<", "yourturn>"} << QStringList{"<yourturn>"} << "";
    QTest::newRow("split before the >") << QStringList{"<ping", ">"} << QStringList{"<ping>"} << "";
    QTest::newRow("split over three arrivals") << QStringList{"<cells:1", ":2:3", ":4>"}
                                               << QStringList{"<cells:1:2:3:4>"} << "";
    QTest::newRow("whole messages, then a split one") << QStringList{"<allgray><dice:1", "2345>"}
                                                      << QStringList{"<allgray>", "<dice:12345>"} << "";
    QTest::newRow("unfinished at the end is held") << QStringList{"<ping><dice:12"} << QStringList{"<ping>"}
                                                   << "<dice:12";
    QTest::newRow("text before a split message stays with it") << QStringList{"x<your", "turn>"}
                                                               << QStringList{"x<yourturn>"} << "";
    // Text is held only if it contains a "<". Otherwise the result would be "junk<yourturn>",
    // which the decoder does not recognise.
    QTest::newRow("text without < is not held") << QStringList{"junk", "<yourturn>"}
                                                << QStringList{"<yourturn>"} << "";
    // The unfinished "<c" is set aside before counting, so "<a>><b>" has two pieces, "<a>" and the
    // stray ">", and "<b>" is pushed out. "<c" is then completed on its own.
    QTest::newRow("stray > in an arrival ending unfinished")
        << QStringList{"<a>><b><c", "d>"} << QStringList{"<a>", ">", "<cd>"} << "";
    // Within one arrival the held text begins after the last ">", so both "<" are kept. Joined
    // with the rest they give two pieces, the second of them empty.
    QTest::newRow("two unfinished pieces are held together") << QStringList{"<abc<def", "gh>"}
                                                             << QStringList{"<abc<defgh>", ""} << "";
    QTest::newRow("junk ending in < is dropped by a whole message") << QStringList{"junk<", "<end>"}
                                                                    << QStringList{"<end>"} << "";
    // A following arrival that starts a message of its own shows that the held one will not be
    // finished. Joining them would yield "<dice:1<yourturn>" and spoil a good message.
    QTest::newRow("an unfinished piece is dropped by the next message")
        << QStringList{"<ping><dice:1", "<yourturn><end>"} << QStringList{"<ping>", "<yourturn>", "<end>"} << "";
    // The same holds when the new message is itself unfinished: "<abc" goes and "<de" takes its
    // place. In a single arrival both would have stayed.
    QTest::newRow("a new unfinished piece replaces the dropped one") << QStringList{"<abc", "<de", "f>"}
                                                                     << QStringList{"<def>"} << "";
    // The first nine messages have 14 characters and the next ninety 15, so the first 47 end at 9
    // * 14 + 38 * 15 = 696. The cut at 700 falls after "<gra" of the 48th.
    QTest::newRow("a hundred messages split in two")
        << QStringList{numbered(100).join(QString()).left(700), numbered(100).join(QString()).mid(700)}
        << numbered(100) << "";
}

void TestGameFraming::arrivals()
{
    QFETCH(QStringList, arrivals);
    QFETCH(QStringList, pieces);
    QFETCH(QString, held);
    GameFraming framing;
    QCOMPARE(frameAll(framing, arrivals), pieces);
    QCOMPARE(framing.held(), held);
    // Forgets the unfinished text, so that it cannot be joined to the start of another stream.
    framing.reset();
    QCOMPARE(framing.held(), QString());
}

// However the transport cuts the stream of whole messages into two or three
// arrivals, the same messages come out in the same order.
void TestGameFraming::splitAnywhereGivesTheSameMessages()
{
    const QStringList whole = FramedArrival::cut(sampleStream);
    // Pins the yardstick itself, as a sample cut wrongly in the same way everywhere would pass the
    // comparisons below.
    QCOMPARE(whole.size(), 14);
    // Both ends are included, so the first or the second arrival is empty once.
    for (qsizetype first = 0; first <= sampleStream.size(); ++first) {
        GameFraming framing;
        const QStringList pieces = frameAll(framing, {sampleStream.left(first), sampleStream.mid(first)});
        QVERIFY2(pieces == whole, qPrintable(QStringLiteral("split at %1").arg(first)));
        QCOMPARE(framing.held(), QString());
    }
    // Trying each pair of cuts would take far more runs; steps of 7 and 5 still reach many
    // different places. The second cut starts at the first, so an empty arrival in the middle
    // occurs too.
    for (qsizetype first = 0; first < sampleStream.size(); first += 7) {
        for (qsizetype second = first; second <= sampleStream.size(); second += 5) {
            GameFraming framing;
            const QStringList pieces = frameAll(
                framing, {sampleStream.left(first), sampleStream.mid(first, second - first), sampleStream.mid(second)});
            QVERIFY2(pieces == whole, qPrintable(QStringLiteral("split at %1 and %2").arg(first).arg(second)));
        }
    }
}

void TestGameFraming::heldPieceIsCapped()
{
    // One "<" and maxHeld - 1 letters: exactly as much as may be held.
    const QString atCap = u'<' + QString(GameFraming::maxHeld - 1, u'x');
    GameFraming framing;
    QVERIFY(frameAll(framing, {atCap}).isEmpty());
    QCOMPARE(framing.held().size(), GameFraming::maxHeld);
    // The cap applies to the waiting text, not to the finished message, which here is one
    // character longer.
    QCOMPARE(frameAll(framing, {QStringLiteral(">")}), QStringList{atCap + u'>'});

    // One character more and the piece is dropped, whatever follows.
    QVERIFY(frameAll(framing, {QStringLiteral("<ping>") + atCap + u'x'}) == QStringList{"<ping>"});
    QCOMPARE(framing.held(), QString());
    // The ">" finds no beginning to close, and without a "<" it makes no piece.
    QVERIFY(frameAll(framing, {QStringLiteral(">")}).isEmpty());

    // A peer feeding an unfinished piece bit by bit never makes it grow past the cap.
    const QString chunk(4096, u'y');
    QVERIFY(frameAll(framing, {QStringLiteral("<")}).isEmpty());
    // Forty chunks bring 163,840 characters. Once the piece is dropped, the later chunks contain
    // no "<" and so do not start a new one.
    for (int k = 0; k < 40; ++k) {
        (void)frameAll(framing, {chunk});
        QVERIFY(framing.held().size() <= GameFraming::maxHeld);
    }
}

// Any bytes at all, in any cut into arrivals: nothing breaks, each piece is
// either empty or ends at its only ">", no arrival gives more pieces than it
// and the held text hold "<", and the held text stays capped.
void TestGameFraming::arbitraryBytesStayBounded()
{
    // The fixed seed makes each run use the same texts, so a failure can be repeated.
    QRandomGenerator random(20261226);
    GameFraming framing;
    qsizetype total = 0;
    for (int round = 0; round < 2000; ++round) {
        // One character a byte, every value from 0 to 255 in play;
        // a bias towards the brackets makes many short pieces.
        QString arrival(random.bounded(1, 600), Qt::Uninitialized);
        // The string was created uninitialised, so this loop has to set each character. One pick
        // in ten gives "<" and one in ten ">"; the other eight give any value from 0 to 255, which
        // may be a bracket again.
        for (QChar &c : arrival) {
            const int pick = random.bounded(10);
            c = pick == 0 ? QChar(u'<') : pick == 1 ? QChar(u'>') : QChar(char16_t(random.bounded(256)));
        }
        // Taken before take(), which changes the held text. As each piece needs a "<", the number
        // of "<" in both texts together is the upper limit.
        const qsizetype limit = (framing.held() + arrival).count(u'<');
        FramedArrival framed = framing.take(arrival);
        QVERIFY(framed.remaining() <= limit);
        while (!framed.atEnd()) {
            const QStringList pass = framed.nextPass();
            QVERIFY(pass.size() <= FramedArrival::passSize);
            for (const QString &piece : pass) {
                QVERIFY(piece.isEmpty() || (piece.endsWith(u'>') && piece.count(u'>') == 1));
                total += piece.size();
            }
        }
        QVERIFY(framing.held().size() <= GameFraming::maxHeld);
    }
    // Keeps the test from passing when the framing returns nothing but empty pieces.
    QVERIFY(total > 0);
}

void TestGameFraming::hugeArrivals_data()
{
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<qsizetype>("pieceCount");
    QTest::addColumn<qsizetype>("firstPieceSize");
    QTest::addColumn<qsizetype>("heldSize");

    const qsizetype mebibyte = 1024 * 1024;
    // 1,048,576 "<" give as many pieces. The first takes the whole text, one character more than
    // that number, and the rest are empty. The zeros are written as qsizetype because a table cell
    // must have exactly its column's type.
    QTest::newRow("a mebibyte of < then >") << QString(mebibyte, u'<') + u'>' << mebibyte << mebibyte + 1 << qsizetype(0);
    // Without a ">" the whole text would be held, but it is over the cap and is dropped: no pieces
    // and nothing held.
    QTest::newRow("a mebibyte of < alone") << QString(mebibyte, u'<') << qsizetype(0) << qsizetype(0) << qsizetype(0);
    QTest::newRow("a message, then a mebibyte without >")
        << QStringLiteral("<ping><") + QString(mebibyte, u'z') << qsizetype(1) << qsizetype(6) << qsizetype(0);
    QTest::newRow("half a million empty messages") << messages(QStringLiteral("<>"), 500000) << qsizetype(500000)
                                                   << qsizetype(2) << qsizetype(0);
    // "<dice:1" has seven characters and stays below the cap, so it is held while the 5000
    // messages before it come out.
    QTest::newRow("thousands of messages, the last unfinished")
        << messages(QStringLiteral("<ping>"), 5000) + QStringLiteral("<dice:1") << qsizetype(5000) << qsizetype(6)
        << qsizetype(7);
    QTest::newRow("a mebibyte of >") << QString(mebibyte, u'>') << qsizetype(0) << qsizetype(0) << qsizetype(0);
}

void TestGameFraming::hugeArrivals()
{
    QFETCH(QString, arrival);
    QFETCH(qsizetype, pieceCount);
    QFETCH(qsizetype, firstPieceSize);
    QFETCH(qsizetype, heldSize);

    GameFraming framing;
    FramedArrival framed = framing.take(arrival);
    QCOMPARE(framed.remaining(), pieceCount);
    QCOMPARE(framing.held().size(), heldSize);
    qsizetype count = 0;
    qsizetype first = 0;
    while (!framed.atEnd()) {
        const QStringList pass = framed.nextPass();
        // A pass before the end must not be empty, or a caller looping until atEnd() would never
        // finish.
        QVERIFY(!pass.isEmpty() && pass.size() <= FramedArrival::passSize);
        // The size of the first piece is noted in the first pass only, as count is above 0 from
        // then on.
        if (count == 0)
            first = pass.first().size();
        count += pass.size();
    }
    QCOMPARE(count, pieceCount);
    QCOMPARE(first, firstPieceSize);
}

// Half a mebibyte of "<" after the last ">": every one of those pieces is
// empty, and finding that must not mean searching the whole run again for
// each of them (which takes minutes instead of milliseconds).
void TestGameFraming::longRunWithoutCloseIsCutOnce()
{
    const qsizetype half = 512 * 1024;
    const QString arrival = QString(half, u'<') + u'>' + QString(half, u'<');
    QElapsedTimer clock;
    clock.start();
    const QStringList pieces = FramedArrival::cut(arrival);
    // A generous limit that a slow machine can meet, yet far below what a repeated search for each
    // "<" would take.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // Both halves count, 1,048,576 "<" in all. The single ">" closes the first piece, 524,288
    // characters and the ">" itself, and the others stay empty.
    QCOMPARE(pieces.size(), 2 * half);
    QCOMPARE(pieces.first().size(), half + 1);
    QVERIFY(pieces.last().isEmpty());
}

// No window system is needed here either. The include after it supplies the meta-object code for
// the test class above.
QTEST_GUILESS_MAIN(TestGameFraming)
#include "tst_gameframing.moc"
