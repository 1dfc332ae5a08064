/*
 * Drives a whole Game through its buttons, menu items and cell clicks and checks the card, totals
 * and enabled controls afterwards. A GameBench supplies the game with scripted random faces and
 * records what would be sent, so the dice and the number of draws are exact. A turn goes from a
 * roll to a cell click, which leaves a pending placement, and then to the complete-turn button
 * that makes it final. Until then the score can be moved, taken back by a click on a filled row or
 * undone by another roll. The later tests string such turns together up to a full card.
 */
#include "gamefakes.h"

#include <QSignalSpy>
#include <QTest>

using Rows = QList<int>;
using Captions = QMap<int, QString>;
// Needed so that Faces can be a column type in the data tables below.
Q_DECLARE_METATYPE(Faces)

// The single-player flow of a game: the roll, placing a score and taking it
// back, the totals and the end of a card.
class TestTurnFlow : public QObject
{
    Q_OBJECT

private slots:
    void drawRedrawsRepeatedFace_data();
    void drawRedrawsRepeatedFace();
    void rollDrawsFiveTimes();
    void rollCounter();
    void placement_data();
    void placement();
    void clicksThatDoNothing_data();
    void clicksThatDoNothing();
    void bonusThreshold_data();
    void bonusThreshold();
    void cardEnd_data();
    void cardEnd();
    void allStruckButChance();
    void newSinglePlayerWhilePending();
    void optionOffStillFindsRows();
    void highlightStaysOnPlacedRow();
    void rollTakesPlacementBack();
};

void TestTurnFlow::drawRedrawsRepeatedFace_data()
{
    QTest::addColumn<Faces>("before");
    QTest::addColumn<Rows>("held");
    QTest::addColumn<Rows>("script");
    QTest::addColumn<Faces>("after");
    QTest::addColumn<int>("draws");

    QTest::newRow("a die without a face is drawn once") << Faces{0, 0, 0, 0, 0} << Rows{}
                                                        << Rows{1, 1, 1, 1, 1} << Faces{1, 1, 1, 1, 1} << 5;
    // Die 1 draws 3, which it already shows, and draws again to get 4. Die 2 does the same with 3
    // and 5, the others need one draw each, which makes 7 draws in all.
    QTest::newRow("a repeated face is drawn again") << Faces{3, 3, 3, 3, 3} << Rows{}
                                                    << Rows{3, 4, 3, 5, 1, 2, 6} << Faces{4, 5, 1, 2, 6} << 7;
    // Die 1 draws 2 twice and keeps it, so there is a single second try and no loop until the face
    // changes.
    QTest::newRow("the second result stands") << Faces{2, 2, 2, 2, 2} << Rows{}
                                              << Rows{2, 2, 1, 1, 1, 1} << Faces{2, 1, 1, 1, 1} << 6;
    // Held dice take nothing from the script. Die 2 draws its old 6 and then 1, die 4 draws 2,
    // which makes 3 draws.
    QTest::newRow("held dice keep their faces") << Faces{6, 6, 6, 6, 6} << Rows{1, 3, 5}
                                                << Rows{6, 1, 2} << Faces{6, 1, 6, 2, 6} << 3;
    QTest::newRow("a stray face matches no face") << Faces{9, 9, 9, 9, 9} << Rows{}
                                                  << Rows{6, 6, 6, 6, 6} << Faces{6, 6, 6, 6, 6} << 5;
}

void TestTurnFlow::drawRedrawsRepeatedFace()
{
    QFETCH(Faces, before);
    QFETCH(Rows, held);
    QFETCH(Rows, script);
    QFETCH(Faces, after);
    QFETCH(int, draws);

    GameBench bench;
    // Dice and holds are numbered from 1, the Faces array from 0.
    for (int n = 1; n <= 5; ++n)
        bench.game.setDie(n, before[n - 1]);
    for (int n : held)
        bench.game.holds().setValue(n, true);
    bench.random.push(script);
    bench.game.rollDice();
    QCOMPARE(bench.game.dice(), after);
    QCOMPARE(bench.random.draws, draws);
    // Once before the draw, once before every single die drawn.
    QCOMPARE(bench.random.reseeds, 1 + draws);
    QVERIFY(bench.sender.sent.isEmpty());
}

void TestTurnFlow::rollDrawsFiveTimes()
{
    GameBench bench;
    bench.game.newSinglePlayerGame();
    // One click runs the draw five times. The groups of five are chosen so that no die draws the
    // face it shows from the group before, for example 1, 2, 1, 2, 1 for the first die. There are
    // thus no second tries, and exactly 25 draws are used.
    bench.random.push({1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 1, 1, 1, 1, 1});
    bench.game.cmdRollClick();
    QCOMPARE(bench.random.draws, 25);
    QCOMPARE(bench.random.overdrawn, 0);
    // Only the last group of five counts. The other four are shown on the way and must not affect
    // the rows found.
    QCOMPARE(bench.game.dice(), (Faces{1, 1, 1, 1, 1}));
    QVERIFY(bench.game.dicePicturesShown());
    QVERIFY(bench.game.canScore(15));
    QVERIFY(bench.sender.sent.isEmpty());
}

void TestTurnFlow::rollCounter()
{
    GameBench bench;
    // The start-up caption has a space before the number and the one set by a new game does not,
    // so the two differ on purpose here.
    QCOMPARE(bench.game.cmdRollCaption(), QStringLiteral("Roll # 1"));
    bench.game.mnuRollClick(); // disabled at start-up
    QCOMPARE(bench.random.draws, 0);

    bench.game.newSinglePlayerGame();
    QCOMPARE(bench.game.cmdRollCaption(), QStringLiteral("Roll #1"));
    QVERIFY(!bench.game.holds().isEnabled());
    // The caption names the roll to come. After the third roll it is back at 1 while the button is
    // disabled, so the number alone does not tell whether a turn has begun.
    const QStringList captions = {"Roll #2", "Roll #3", "Roll #1"};
    for (int roll = 0; roll < 3; ++roll) {
        QVERIFY(bench.game.cmdRollEnabled());
        bench.scriptRoll({1, 2, 3, 4, 6});
        bench.game.mnuRollClick();
        QCOMPARE(bench.game.cmdRollCaption(), captions[roll]);
        QVERIFY(bench.game.holds().isEnabled());
    }
    QCOMPARE(bench.game.rolls(), 1);
    QVERIFY(!bench.game.cmdRollEnabled());
    const int draws = bench.random.draws;
    // The menu item must respect the disabled button as well, or a fourth roll would be possible
    // from there.
    bench.game.mnuRollClick();
    QCOMPARE(bench.random.draws, draws);
}

void TestTurnFlow::placement_data()
{
    QTest::addColumn<Faces>("dice");
    QTest::addColumn<Rows>("clicks");
    QTest::addColumn<Captions>("captions");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("totalSection2");
    QTest::addColumn<bool>("pending");

    const Faces dice{2, 2, 2, 5, 6};
    // A placement fills in the totals at once, before the turn is completed: cell 7 is the upper
    // sum, 18 the sum of section two and 37 the grand total.
    QTest::newRow("twos") << dice << Rows{2} << Captions{{2, "6"}, {7, "6"}, {37, "6"}} << 6 << 0 << true;
    QTest::newRow("three of a kind") << dice << Rows{10} << Captions{{10, "17"}, {18, "17"}} << 0 << 17 << true;
    // The dice hold only three equal faces, so a click on row 11 strikes it. A zero sum shows as a
    // single space in cell 7 but as an empty caption in cell 37.
    QTest::newRow("four of a kind struck") << dice << Rows{11} << Captions{{11, "-S-"}, {7, " "}, {37, ""}}
                                           << 0 << 0 << true;
    QTest::newRow("ones struck") << dice << Rows{1} << Captions{{1, "-S-"}} << 0 << 0 << true;
    // The 5 points of the first click must be removed again before row 1 is struck, otherwise the
    // total would stay at 5.
    QTest::newRow("moved to another row") << dice << Rows{5, 1} << Captions{{5, ""}, {1, "-S-"}, {7, " "}}
                                          << 0 << 0 << true;
    // The move crosses sections: 6 leaves the upper sum and 2 + 2 + 2 + 5 + 6 = 17 enters the
    // lower one.
    QTest::newRow("moved from upper to lower") << dice << Rows{2, 17}
                                               << Captions{{2, ""}, {17, "17"}, {7, " "}, {37, "17"}}
                                               << 0 << 17 << true;
    // A second click on the same row must not add up to 12.
    QTest::newRow("same row twice") << dice << Rows{2, 2} << Captions{{2, "6"}, {37, "6"}} << 6 << 0 << true;
    // Row 5 counts as filled earlier. Clicking it after placing the twos empties row 2, leaves row
    // 5 struck and ends with nothing pending.
    QTest::newRow("click on a filled row takes back") << dice << Rows{-5, 2, 5} << Captions{{5, "-S-"}, {2, ""}}
                                                      << 0 << 0 << false;
}

void TestTurnFlow::placement()
{
    QFETCH(Faces, dice);
    QFETCH(Rows, clicks);
    // The alias is needed here: the comma in the map type would otherwise split the macro's
    // arguments.
    QFETCH(Captions, captions);
    QFETCH(int, total);
    QFETCH(int, totalSection2);
    QFETCH(bool, pending);

    GameBench bench;
    bench.game.newSinglePlayerGame();
    bench.rollTo(dice);
    for (int row : clicks) {
        // A negative number writes the caption directly and bypasses cellClick, so the row is
        // filled without becoming the pending placement.
        if (row < 0) // a row filled in an earlier turn
            bench.game.card().setCaption(-row, QStringLiteral("-S-"));
        else
            bench.game.cellClick(row);
    }
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        QCOMPARE(bench.game.card().caption(it.key()), it.value());
    QCOMPARE(bench.game.total(), total);
    QCOMPARE(bench.game.totalSection2(), totalSection2);
    QCOMPARE(bench.game.placementPending(), pending);
    QCOMPARE(bench.game.cmdCompleteTurnEnabled(), pending);
}

void TestTurnFlow::clicksThatDoNothing_data()
{
    QTest::addColumn<bool>("rolled");
    QTest::addColumn<QString>("fiveRow");
    QTest::addColumn<int>("row");

    // These are the own totals, two cells of the peer's column, both grand totals and the numbers
    // just outside 1 to 38.
    for (int row : {7, 8, 9, 18, 19, 30, 37, 38, 0, 39})
        QTest::newRow(qPrintable(QStringLiteral("cell %1").arg(row))) << true << "" << row;
    QTest::newRow("before the first roll") << false << "" << 2;
    // Five threes are on the table in both cases, yet row 16 is refused because row 15 does not
    // hold a score. Unlike other closed rows it is not struck by the click either.
    QTest::newRow("bonus row with five of a kind struck") << true << "-S-" << 16;
    QTest::newRow("bonus row with five of a kind empty") << true << "" << 16;
}

void TestTurnFlow::clicksThatDoNothing()
{
    QFETCH(bool, rolled);
    QFETCH(QString, fiveRow);
    QFETCH(int, row);

    GameBench bench;
    bench.game.newSinglePlayerGame();
    // Set before the roll, because the rows that can score are worked out from the dice and the
    // card together.
    bench.game.card().setCaption(15, fiveRow);
    if (rolled)
        bench.rollTo({3, 3, 3, 3, 3});
    QStringList before;
    // Comparing all 38 captions also catches a click that changes a total or the other column.
    for (int i = 1; i <= 38; ++i)
        before << bench.game.card().caption(i);
    bench.game.cellClick(row);
    QStringList after;
    for (int i = 1; i <= 38; ++i)
        after << bench.game.card().caption(i);
    QCOMPARE(after, before);
    QVERIFY(!bench.game.placementPending());
    QVERIFY(!bench.game.cmdCompleteTurnEnabled());
}

void TestTurnFlow::bonusThreshold_data()
{
    QTest::addColumn<Rows>("dice");
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QString>("sectionOne");
    QTest::addColumn<int>("total");

    // How many dice show each upper row's face in its turn (0 strikes it).
    QTest::newRow("63 earns the bonus") << Rows{3, 3, 3, 3, 3, 3} << "35" << "98" << 63;
    // Two ones and three of each other face give 2 + 3 * 20 = 62, one short of the 63 that earns
    // the bonus.
    QTest::newRow("62 misses it") << Rows{2, 3, 3, 3, 3, 3} << " " << "62" << 62;
    QTest::newRow("a struck row costs it") << Rows{0, 3, 3, 3, 3, 3} << " " << "60" << 60;
    QTest::newRow("high faces alone") << Rows{0, 0, 0, 4, 4, 4} << " " << "60" << 60;
    // 9 + 16 + 20 + 24 = 69, and the bonus of 35 makes 104. Two struck rows do not rule the bonus
    // out, as only the sum counts.
    QTest::newRow("above the line") << Rows{0, 0, 3, 4, 4, 4} << "35" << "104" << 69;
}

void TestTurnFlow::bonusThreshold()
{
    QFETCH(Rows, dice);
    QFETCH(QString, bonus);
    QFETCH(QString, sectionOne);
    QFETCH(int, total);

    GameBench bench;
    bench.game.newSinglePlayerGame();
    for (int row = 1; row <= 6; ++row) {
        Faces faces;
        // The filler is the next face, with 6 wrapping round to 1. It always differs from the
        // row's own face, so a count of 0 leaves nothing to score and the row is struck.
        const int other = row % 6 + 1;
        for (int i = 0; i < 5; ++i)
            faces[i] = i < dice[row - 1] ? row : other;
        bench.playTurn(faces, row);
    }
    // total() is the upper sum without the bonus; cell 9 and the grand total include it.
    QCOMPARE(bench.game.total(), total);
    QCOMPARE(bench.game.card().caption(7), QString::number(total));
    QCOMPARE(bench.game.card().caption(8), bonus);
    QCOMPARE(bench.game.card().caption(9), sectionOne);
    // Nothing was scored in section two, so its total is a single space.
    QCOMPARE(bench.game.card().caption(18), QStringLiteral(" "));
    QCOMPARE(bench.game.card().caption(37), sectionOne);
    QCOMPARE(int(bench.game.grandTotal()), sectionOne.toInt());
}

// Plays a whole card: upper rows with three of their face, then the lower rows.
static void playWholeCard(GameBench &bench, const QString &mode, QSignalSpy &spy, QString *modeAtEnd)
{
    bench.game.newSinglePlayerGame();
    // Starting a game sets the single-player mode, so the mode under test has to be set after it.
    bench.game.setGameState(mode);
    // Records the game state at the moment of the signal, so the caller can tell whether it
    // changed before or after. The pointer must stay valid while games are played, which holds
    // because it points to a local of the calling test.
    QObject::connect(&bench.game, &Game::singlePlayerCardFull, &bench.game, [&bench, modeAtEnd] {
        *modeAtEnd = bench.game.gameState();
        QVERIFY(!bench.game.cmdRollEnabled());
    });
    for (int row = 1; row <= 6; ++row) {
        const int other = row % 6 + 1;
        bench.playTurn({row, row, row, other, other}, row);
    }
    // Row 16 is left out although row 15 scores 50, so the card has to end with the bonus row
    // still empty.
    const QList<QPair<int, Faces>> lower = {{10, {2, 2, 2, 3, 4}}, {11, {5, 5, 5, 5, 1}}, {12, {3, 3, 6, 6, 6}},
                                            {13, {1, 2, 3, 4, 6}}, {14, {2, 3, 4, 5, 6}}, {15, {4, 4, 4, 4, 4}},
                                            {17, {6, 6, 5, 5, 1}}};
    for (const auto &[row, faces] : lower) {
        // Checked before each lower turn, so the signal cannot come before the last row is played.
        // A failure here leaves only this helper, not the calling test.
        QCOMPARE(spy.count(), 0);
        QVERIFY(bench.game.cmdRollEnabled());
        bench.playTurn(faces, row);
    }
}

void TestTurnFlow::cardEnd_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("modeAfter");
    QTest::addColumn<int>("tables");

    // The state has already moved on when the signal arrives. In the other two modes the card
    // fills up as well, but there is no signal and the state stays as it was.
    QTest::newRow("single player") << "singleplayergame" << "doneHighScore" << 1;
    QTest::newRow("no game mode") << "" << "" << 0;
    QTest::newRow("connection closed") << "none" << "none" << 0;
}

void TestTurnFlow::cardEnd()
{
    QFETCH(QString, mode);
    QFETCH(QString, modeAfter);
    QFETCH(int, tables);

    GameBench bench;
    QSignalSpy spy(&bench.game, &Game::singlePlayerCardFull);
    // A value no mode uses, so a signal that did not arrive cannot be mistaken for one that did.
    QString modeAtEnd = QStringLiteral("never");
    playWholeCard(bench, mode, spy, &modeAtEnd);

    QVERIFY(bench.game.isAllFilled());
    QCOMPARE(bench.game.card().caption(16), QString());
    QCOMPARE(spy.count(), tables);
    // Without a signal nothing has written modeAtEnd, so there is nothing to compare.
    if (tables)
        QCOMPARE(modeAtEnd, modeAfter);
    QCOMPARE(bench.game.gameState(), modeAfter);
    // A full card disables rolling and holding and hides the dice in all three modes, not just in
    // the one that sends the signal.
    QVERIFY(!bench.game.cmdRollEnabled());
    QVERIFY(!bench.game.holds().isEnabled());
    QVERIFY(!bench.game.dicePicturesShown());
    // 63 + 35 in section one; 13 + 21 + 25 + 30 + 40 + 50 + 23 in section two.
    QCOMPARE(int(bench.game.grandTotal()), 98 + 202);
    QCOMPARE(bench.game.card().caption(37), QStringLiteral("300"));
    QVERIFY(bench.sender.sent.isEmpty());
}

void TestTurnFlow::allStruckButChance()
{
    GameBench bench;
    QSignalSpy spy(&bench.game, &Game::singlePlayerCardFull);
    bench.game.newSinglePlayerGame();
    // 1-2-4-5-6 hit the upper rows; strike the rest with dice that meet nothing.
    const Faces none{1, 1, 2, 2, 3};
    // 1-1-2-2-3 scores only in rows 1, 2, 3 and chance, so these nine rows are struck.
    for (int row : {4, 5, 6, 10, 11, 12, 13, 14, 15})
        bench.playTurn(none, row);
    // 4-4-5-5-6 shows none of the faces 1, 2 and 3, which strikes the last upper rows and leaves
    // only chance open.
    const Faces pairs{4, 4, 5, 5, 6};
    for (int row : {1, 2, 3})
        bench.playTurn(pairs, row);
    QCOMPARE(spy.count(), 0);
    // Chance is the thirteenth turn and fills the card: 6 + 6 + 5 + 5 + 3 = 25, the only points in
    // the game.
    bench.playTurn({6, 6, 5, 5, 3}, 17);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(int(bench.game.grandTotal()), 25);
    for (int row : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15})
        QCOMPARE(bench.game.card().caption(row), QStringLiteral("-S-"));
    // The totals of an all-struck upper section are worked out as a single space, not left empty.
    // That is what allows the card to count as full.
    for (int cell : {7, 8, 9})
        QCOMPARE(bench.game.card().caption(cell), QStringLiteral(" "));
    QCOMPARE(bench.game.card().caption(18), QStringLiteral("25"));
}

void TestTurnFlow::newSinglePlayerWhilePending()
{
    GameBench bench;
    bench.game.newSinglePlayerGame();
    bench.rollTo({5, 5, 5, 5, 5});
    bench.game.holds().setValue(2, true);
    // Leaves 50 points placed but not confirmed, together with a held die, so the restart has
    // unfinished state to remove.
    bench.game.cellClick(15);
    QVERIFY(bench.game.placementPending());
    bench.game.newSinglePlayerGame();
    QCOMPARE(bench.game.gameState(), Game::singlePlayerMode);
    // A restart leaves even the totals truly empty, whereas taking a placement back leaves a
    // single space in the section sum.
    for (int i = 1; i <= 38; ++i)
        QCOMPARE(bench.game.card().caption(i), QString());
    QCOMPARE(bench.game.total() + bench.game.totalSection2() + bench.game.grandTotal(), 0);
    QVERIFY(!bench.game.placementPending());
    QVERIFY(!bench.game.holds().value(2));
    QVERIFY(!bench.game.holds().isEnabled());
    QVERIFY(bench.game.cmdRollEnabled());
    QVERIFY(!bench.game.cmdCompleteTurnEnabled());
    QVERIFY(!bench.game.dicePicturesShown());
    // The rows found for the old dice must be forgotten too, or a click before the first roll
    // could still score the five fives.
    QVERIFY(!bench.game.canScore(15));
    QCOMPARE(bench.game.cmdRollCaption(), QStringLiteral("Roll #1"));
}

void TestTurnFlow::optionOffStillFindsRows()
{
    GameBench bench;
    bench.game.newSinglePlayerGame();
    // Must be switched off before the roll, since the roll is what paints the highlights.
    bench.game.options().showPossibleCombinations = false;
    bench.rollTo({3, 3, 3, 5, 5});
    QVERIFY(bench.game.canScore(12));
    for (int i = 1; i <= 36; ++i)
        QVERIFY(!bench.game.card().isOpaque(i));

    bench.game.cellClick(12);
    // Turning the option on paints the rows found at the last roll without rolling again. Row 12
    // is included although it has just been filled, because the found rows are kept until the turn
    // ends.
    bench.game.mnuShowPossibleCombinationsClick(true);
    for (int row : {3, 5, 10, 12, 17}) {
        QVERIFY(bench.game.card().isOpaque(row));
        QCOMPARE(bench.game.card().backColour(row), bench.game.colours().lblRed);
    }
    QVERIFY(!bench.game.card().isOpaque(11));

    // Turning it off removes only the paint. The found rows stay, so scoring still works as
    // before.
    bench.game.mnuShowPossibleCombinationsClick(false);
    for (int row = 1; row <= 18; ++row) {
        QVERIFY(!bench.game.card().isOpaque(row));
        QCOMPARE(bench.game.card().backColour(row), bench.game.colours().lblGrey);
    }
    QVERIFY(bench.game.canScore(12));
}

void TestTurnFlow::highlightStaysOnPlacedRow()
{
    GameBench bench;
    bench.game.newSinglePlayerGame();
    bench.rollTo({1, 2, 3, 4, 5});
    bench.game.cellClick(14);
    // The placed row remains highlighted and scorable while it is pending, which lets the player
    // move the score away and back again.
    QVERIFY(bench.game.card().isOpaque(14));
    QVERIFY(bench.game.canScore(14));
    // Completing the turn clears the found rows and their highlights, but the 40 points stay on
    // the card.
    bench.game.cmdCompleteTurnClick();
    for (int row = 1; row <= 18; ++row) {
        QVERIFY(!bench.game.card().isOpaque(row));
        QVERIFY(!bench.game.canScore(row));
    }
    QCOMPARE(bench.game.card().caption(14), QStringLiteral("40"));
}

void TestTurnFlow::rollTakesPlacementBack()
{
    GameBench bench;
    bench.game.newSinglePlayerGame();
    bench.rollTo({4, 4, 4, 4, 1});
    bench.game.cellClick(4);
    // Row 4 first held 16 points; moving to row 11 drops them and scores 4 + 4 + 4 + 4 + 1 = 17
    // instead.
    bench.game.cellClick(11); // moved: 17 in section two
    QVERIFY(bench.game.cmdCompleteTurnEnabled());
    // Rolling again takes the pending score back before the new dice are judged, so no points from
    // the old dice remain.
    bench.rollTo({6, 6, 2, 3, 1});
    QCOMPARE(bench.game.card().caption(11), QString());
    QCOMPARE(bench.game.card().caption(4), QString());
    QCOMPARE(bench.game.totalSection2(), 0);
    QCOMPARE(bench.game.card().caption(18), QStringLiteral(" "));
    QCOMPARE(bench.game.card().caption(37), QString());
    QVERIFY(!bench.game.placementPending());
    QVERIFY(!bench.game.cmdCompleteTurnEnabled());
    // The rows are worked out from the new dice; the emptied row is open again.
    QVERIFY(!bench.game.canScore(11));
    QVERIFY(bench.game.canScore(6));
    // With nothing pending the menu item must not end the turn. The counter names the next roll,
    // so after two rolls it has to stay at 3.
    bench.game.mnuCompleteTurnClick(); // nothing to confirm
    QCOMPARE(bench.game.rolls(), 3);
}

QTEST_GUILESS_MAIN(TestTurnFlow)
#include "tst_turnflow.moc"
