/*
 * Checks how GameHistory records pairs of own and remote game totals and renders them as text.
 * Scores enter as numbers through append() or as captions through appendCaptions(), and are read
 * back by a game number that starts at 1 or as the list from viewLines(). That list holds one line
 * per game followed by five summary lines, so the position of a summary line depends on how many
 * games are held. Each case builds its own history and shares no state with the others.
 */
#include "records/gamehistory.h"

#include <QTest>

// The same three games seen from either side, with the two score columns swapped. On the own side
// 245 + 180 + 200 gives 625 and 198 + 220 + 200 gives 618; the peer sees these totals exchanged.
// Won, lost and tied stay at 1 each, because each side wins one game.
static QStringList threeGameLines(bool fromPeer)
{
    if (fromPeer) {
        return {QStringLiteral("Game: 1, Your Score: 198, Remote Score: 245"),
                QStringLiteral("Game: 2, Your Score: 220, Remote Score: 180"),
                QStringLiteral("Game: 3, Your Score: 200, Remote Score: 200"),
                QStringLiteral("Your Total Score: 618"),
                QStringLiteral("Remote Total Score: 625"),
                QStringLiteral("Games Won: 1"),
                QStringLiteral("Games Lost: 1"),
                QStringLiteral("Games Tied: 1")};
    }
    return {QStringLiteral("Game: 1, Your Score: 245, Remote Score: 198"),
            QStringLiteral("Game: 2, Your Score: 180, Remote Score: 220"),
            QStringLiteral("Game: 3, Your Score: 200, Remote Score: 200"),
            QStringLiteral("Your Total Score: 625"),
            QStringLiteral("Remote Total Score: 618"),
            QStringLiteral("Games Won: 1"),
            QStringLiteral("Games Lost: 1"),
            QStringLiteral("Games Tied: 1")};
}

// With no games the five summary lines still appear, all at zero.
static QStringList emptyLines()
{
    return {QStringLiteral("Your Total Score: 0"), QStringLiteral("Remote Total Score: 0"),
            QStringLiteral("Games Won: 0"), QStringLiteral("Games Lost: 0"), QStringLiteral("Games Tied: 0")};
}

class TestGameHistory : public QObject
{
    Q_OBJECT

private slots:
    void startsEmpty();
    void threeGames_data();
    void threeGames();
    void captions_data();
    void captions();
    void emptyOwnTotalIsRecordedAsZero();
    void fullHistoryDropsTheOldestGame();
    void resetLetsTheNextGameOverwriteEntryOne();
    void totalsDoNotOverflow();
};

void TestGameHistory::startsEmpty()
{
    GameHistory history;
    QCOMPARE(history.scoreIndex(), qint16(0));
    QCOMPARE(history.viewLines(), emptyLines());
}

void TestGameHistory::threeGames_data()
{
    QTest::addColumn<bool>("fromPeer");
    QTest::newRow("own side") << false;
    QTest::newRow("the peer's side") << true;
}

void TestGameHistory::threeGames()
{
    QFETCH(bool, fromPeer);
    const int games[3][2] = {{245, 198}, {180, 220}, {200, 200}};
    GameHistory history;
    for (const auto &game : games) {
        // The peer enters the same games with own and remote exchanged, as each side puts its own
        // score first.
        const int mine = fromPeer ? game[1] : game[0];
        const int remote = fromPeer ? game[0] : game[1];
        history.appendCaptions(QString::number(mine), QString::number(remote));
    }
    QCOMPARE(history.scoreIndex(), qint16(3));
    // Game numbers start at 1, so 2 is the middle game: 180 against 220.
    QCOMPARE(history.myGameScores(2), qint16(fromPeer ? 220 : 180));
    QCOMPARE(history.remoteGameScores(2), qint16(fromPeer ? 180 : 220));
    QCOMPARE(history.viewLines(), threeGameLines(fromPeer));
}

void TestGameHistory::captions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("total");
    QTest::newRow("a total") << "245" << 245;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("one blank") << " " << 0;
    QTest::newRow("blanks around") << "  7 " << 7;
    // Reading stops at the first character that cannot belong to the number; a caption that does
    // not start with one, such as "-S-", gives 0.
    QTest::newRow("letters after the number") << "12abc" << 12;
    QTest::newRow("letters only") << "abc" << 0;
    QTest::newRow("struck row mark") << "-S-" << 0;
    QTest::newRow("fraction floored") << "3.9" << 3;
    QTest::newRow("negative") << "-5" << -5;
    // Fractions are floored, not cut off, so -0.5 becomes -1 and not 0.
    QTest::newRow("negative fraction floored") << "-0.5" << -1;
    // Values outside the 16-bit range stop at its ends, -32768 and 32767, and do not wrap round.
    QTest::newRow("too large") << "99999" << 32767;
    QTest::newRow("largest") << "32767" << 32767;
    QTest::newRow("too small") << "-99999" << -32768;
    // Forty digits exceed even a 64-bit integer, so the limit must hold for numbers that no
    // integer type can take.
    QTest::newRow("forty digits") << QString(40, QLatin1Char('9')) << 32767;
    QTest::newRow("markup") << "<b>300</b>" << 0;
}

void TestGameHistory::captions()
{
    QFETCH(QString, caption);
    QFETCH(int, total);
    QCOMPARE(int(GameHistory::grandTotalOf(caption)), total);

    // a hostile peer's caption lands in the history as that number
    GameHistory history;
    // The remote score goes through the same conversion as grandTotalOf(), so the stored number
    // and the displayed line must both match the total.
    history.appendCaptions(QStringLiteral("100"), caption);
    QCOMPARE(int(history.remoteGameScores(1)), total);
    QCOMPARE(history.viewLines().at(0), QStringLiteral("Game: 1, Your Score: 100, Remote Score: %1").arg(total));
}

void TestGameHistory::emptyOwnTotalIsRecordedAsZero()
{
    GameHistory history;
    history.appendCaptions(QString(), QStringLiteral("12"));
    QCOMPARE(history.myGameScores(1), qint16(0));
    QCOMPARE(history.viewLines().mid(0, 1), QStringList{QStringLiteral("Game: 1, Your Score: 0, Remote Score: 12")});
    // One game line comes first, then own total, remote total and won, which puts lost at index 4.
    // A score of 0 against 12 counts as a loss.
    QCOMPARE(history.viewLines().at(4), QStringLiteral("Games Lost: 1"));
}

void TestGameHistory::fullHistoryDropsTheOldestGame()
{
    GameHistory history;
    // Game n scores n against 1000 + n, so each value tells which game sits in an entry after the
    // shift.
    for (int game = 1; game <= GameHistory::capacity; ++game)
        history.append(qint16(game), qint16(1000 + game));
    QCOMPARE(history.scoreIndex(), qint16(100));
    QCOMPARE(history.myGameScores(1), qint16(1));
    QCOMPARE(history.myGameScores(100), qint16(100));

    history.append(101, 1101);
    // The index stays at 100 while every game moves down one entry: game 2 is now entry 1 and game
    // 101 is entry 100. Asking for entry 101, past the end, gives 0.
    QCOMPARE(history.scoreIndex(), qint16(100));
    QCOMPARE(history.myGameScores(1), qint16(2));
    QCOMPARE(history.remoteGameScores(1), qint16(1002));
    QCOMPARE(history.myGameScores(99), qint16(100));
    QCOMPARE(history.myGameScores(100), qint16(101));
    QCOMPARE(history.remoteGameScores(100), qint16(1101));
    QCOMPARE(history.myGameScores(101), qint16(0));

    const QStringList lines = history.viewLines();
    // 100 game lines and 5 summary lines.
    QCOMPARE(lines.size(), 105);
    QCOMPARE(lines.at(0), QStringLiteral("Game: 1, Your Score: 2, Remote Score: 1002"));
    QCOMPARE(lines.at(99), QStringLiteral("Game: 100, Your Score: 101, Remote Score: 1101"));
    // 2 + ... + 101
    QCOMPARE(lines.at(100), QStringLiteral("Your Total Score: 5150"));
    QCOMPARE(lines.at(104), QStringLiteral("Games Tied: 0"));
}

void TestGameHistory::resetLetsTheNextGameOverwriteEntryOne()
{
    GameHistory history;
    history.append(245, 198);
    history.append(180, 220);
    history.reset();
    QCOMPARE(history.scoreIndex(), qint16(0));
    QCOMPARE(history.viewLines(), emptyLines());

    // After a reset the next game becomes entry 1, and the totals count it alone: 150, with
    // nothing left of 245 and 180.
    history.append(150, 150);
    QCOMPARE(history.scoreIndex(), qint16(1));
    QCOMPARE(history.myGameScores(1), qint16(150));
    QCOMPARE(history.viewLines(), (QStringList{QStringLiteral("Game: 1, Your Score: 150, Remote Score: 150"),
                                              QStringLiteral("Your Total Score: 150"),
                                              QStringLiteral("Remote Total Score: 150"),
                                              QStringLiteral("Games Won: 0"), QStringLiteral("Games Lost: 0"),
                                              QStringLiteral("Games Tied: 1")}));
}

void TestGameHistory::totalsDoNotOverflow()
{
    GameHistory history;
    for (int game = 1; game <= GameHistory::capacity; ++game)
        history.appendCaptions(QStringLiteral("32767"), QStringLiteral("-99999"));
    const QStringList lines = history.viewLines();
    // The totals need more than 16 bits: 100 times 32767 is 3276700. The remote caption is first
    // limited to -32768, so its sum is -3276800.
    QCOMPARE(lines.at(100), QStringLiteral("Your Total Score: 3276700"));
    QCOMPARE(lines.at(101), QStringLiteral("Remote Total Score: -3276800"));
    QCOMPARE(lines.at(102), QStringLiteral("Games Won: 100"));
}

QTEST_GUILESS_MAIN(TestGameHistory)
#include "tst_gamehistory.moc"
