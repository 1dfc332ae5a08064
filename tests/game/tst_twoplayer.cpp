/*
 * Checks what a Game tells its peer during two-player play, and how its holds and highlight colour
 * behave. Each test builds a GameBench, which joins the game to a random source fed with chosen
 * faces and to a sender that records messages in order in sent. A test sets mode and turn first,
 * usually with startTwoPlayerTurn, then drives rolls, holds, placements and Complete Turn, and
 * compares sent with the expected list. Setup steps can send messages too, so many tests clear
 * sent just before the step they check.
 */
#include "gamefakes.h"

#include <QTest>

using Rows = QList<int>;
Q_DECLARE_METATYPE(Faces)

// What the game sends in two-player mode, message by message, and the holds,
// whose Click runs nested inside whatever changes their value.
class TestTwoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void rollMessages();
    void allHeldRollStillCounts();
    void thirdRollSendsRollOne();
    void placementMessages();
    void cellsAfterTwoTurns();
    void completeTurnPasses();
    void completeTurnAfterBonusRow();
    void bonusRowMovedAwayPassesTurn();
    void zeroGrandTotal();
    void resetHoldsOrder_data();
    void resetHoldsOrder();
    void holdKeys();
    void holdValueUnchangedRunsNothing();
    void holdPaint_data();
    void holdPaint();
    void singlePlayerSendsNothing();
    void newSinglePlayerClosesConnectionFirst();
    void colourFollowsTurn();
    void notMyTurnIgnoresClicks();
    void gameAcceptedWhileTableOpen_data();
    void gameAcceptedWhileTableOpen();
};

void TestTwoPlayer::rollMessages()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    // One click throws the dice five times and sends a <dice:> message for each throw, so five
    // full sets of faces are queued. The fifth set, 1 2 3 4 5, is the one that counts.
    bench.random.push({1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5});
    bench.game.cmdRollClick();
    // Row r of the own column is cell r + 18 for the peer. 1 2 3 4 5 fits rows 1 to 5, 13, 14 and
    // 17, which gives 19 to 23, 31, 32 and 35. The roll number sent is already that of the next
    // roll, 2.
    const QStringList expected = {"<allgray>",    "<dice:12345>",  "<dice:23456>",  "<dice:12345>",
                                  "<dice:23456>", "<dice:12345>",  "<cellred:19>",  "<cellred:20>",
                                  "<cellred:21>", "<cellred:22>",  "<cellred:23>",  "<cellred:31>",
                                  "<cellred:32>", "<cellred:35>",  "<cmdroll:2>",   "<grandtotal:0>"};
    QCOMPARE(bench.sender.sent, expected);
    // The peer is told a total of 0, while the own total cell stays empty instead of showing a 0.
    QCOMPARE(bench.game.card().caption(37), QString());
}

void TestTwoPlayer::allHeldRollStillCounts()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    bench.rollTo({6, 6, 6, 6, 2});
    for (int n = 1; n <= 5; ++n)
        bench.game.holds().setValue(n, true);
    bench.sender.sent.clear();
    const int draws = bench.random.draws;
    bench.game.cmdRollClick();
    // Held dice draw no number, yet the five throws still go out and the roll is used up, as
    // <cmdroll:3> shows.
    QCOMPARE(bench.random.draws, draws);
    QCOMPARE(bench.sender.sent.count(QStringLiteral("<dice:66662>")), 5);
    // 6 6 6 6 2 fits rows 2, 6, 10, 11 and 17, again shifted by 18.
    QCOMPARE(bench.sender.sent.filter(QStringLiteral("<cellred:")),
             (QStringList{"<cellred:20>", "<cellred:24>", "<cellred:28>", "<cellred:29>", "<cellred:35>"}));
    // <cmdroll:> is the last message but one, because <grandtotal:> closes a roll.
    QCOMPARE(bench.sender.sent.at(bench.sender.sent.size() - 2), QStringLiteral("<cmdroll:3>"));
}

void TestTwoPlayer::thirdRollSendsRollOne()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    bench.rollTo({1, 1, 2, 2, 3});
    bench.rollTo({1, 1, 2, 2, 3});
    bench.sender.sent.clear();
    bench.rollTo({1, 1, 2, 2, 3});
    // After the third roll the number goes from 3 back to 1, not on to 4. The roll button is off
    // from here, but the holds stay enabled.
    QCOMPARE(bench.sender.sent.filter(QStringLiteral("<cmdroll:")), QStringList{"<cmdroll:1>"});
    QCOMPARE(bench.game.cmdRollCaption(), QStringLiteral("Roll #1"));
    QVERIFY(!bench.game.cmdRollEnabled());
    QVERIFY(bench.game.holds().isEnabled());
}

void TestTwoPlayer::placementMessages()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    bench.rollTo({1, 2, 3, 4, 5});
    bench.sender.sent.clear();
    bench.game.cellClick(14);
    // <cells:> carries the 18 rows of the own column in order. An open row goes out as null, and
    // the total rows 7, 8, 9 and 18 as a blank while they are zero. Here row 14 and its total in
    // row 18 both hold 40.
    QCOMPARE(bench.sender.sent,
             (QStringList{"<grandtotal:40>",
                          "<cells:null:null:null:null:null:null: : : :null:null:null:null:40:null:null:null:40>"}));
}

void TestTwoPlayer::cellsAfterTwoTurns()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    bench.rollTo({1, 1, 1, 4, 5});
    bench.game.cellClick(1);
    bench.game.cmdCompleteTurnClick();
    // Completing the turn gave it to the peer, so the own turn is started again before the next
    // roll. The card keeps its rows.
    bench.startTwoPlayerTurn();
    bench.rollTo({1, 2, 2, 4, 5});
    bench.game.cellClick(3);
    // 1 1 1 4 5 put 3 into row 1. The second roll has no 3 in it, so row 3 becomes -S-, which
    // tells a row used for nothing from an open one, sent as null. Rows 7 and 9 carry the 3 over
    // from the first turn.
    QCOMPARE(bench.sender.sent.last(),
             QStringLiteral("<cells:3:null:-S-:null:null:null:3: :3:null:null:null:null:null:null:null:null: >"));
}

void TestTwoPlayer::completeTurnPasses()
{
    GameBench bench;
    // <color:> needs an open connection; the other messages expected below are recorded without
    // one.
    bench.sender.connected = true;
    bench.game.colours().lblPlayerOne = 16711680;
    bench.game.colours().lblplayertwo = 65535;
    bench.startTwoPlayerTurn();
    bench.rollTo({1, 2, 3, 4, 5});
    bench.game.holds().setValue(3, true);
    bench.game.cellClick(14);
    bench.sender.sent.clear();
    bench.game.cmdCompleteTurnClick();
    // The holds are disabled before they are reset, so no uncheck leaves.
    QCOMPARE(bench.sender.sent, (QStringList{"<allgray>", "<grandtotal:40>", "<yourturn>", "<color:16711680>",
                                             "<resetholds>"}));
    QVERIFY(!bench.game.cmdRollEnabled());
    QVERIFY(!bench.game.cmdCompleteTurnEnabled());
    QVERIFY(!bench.game.holds().isEnabled());
    QVERIFY(!bench.game.holds().value(3));
    QVERIFY(!bench.game.isMyTurn());
    QCOMPARE(bench.game.rolls(), 1);
    QCOMPARE(bench.game.cmdRollCaption(), QStringLiteral("Roll #1"));
    // Complete Turn was still enabled while the colour was chosen.
    QCOMPARE(bench.game.colours().lblRed, 16711680);
}

// An own turn whose five alike go into the 100-point row, with 50 in row 15.
static void placeBonusRow(GameBench &bench, const Faces &fiveAlike)
{
    bench.startTwoPlayerTurn();
    // The 50 is written straight to the card instead of being played. Rolling and placing do send
    // messages, so callers clear sent before checking what follows.
    bench.game.card().setCaption(15, QStringLiteral("50"));
    bench.rollTo(fiveAlike);
    bench.game.cellClick(16);
}

void TestTwoPlayer::completeTurnAfterBonusRow()
{
    GameBench bench;
    placeBonusRow(bench, {2, 2, 2, 2, 2});
    QCOMPARE(bench.game.card().caption(16), QStringLiteral("100"));
    bench.sender.sent.clear();
    bench.game.cmdCompleteTurnClick();
    // A placement in row 16 earns another roll: no <yourturn> leaves, the turn stays here and the
    // roll button is on, while the holds are disabled as after any completed turn.
    QCOMPARE(bench.sender.sent, (QStringList{"<allgray>", "<grandtotal:100>", "<resetholds>"}));
    QVERIFY(bench.game.cmdRollEnabled());
    QVERIFY(!bench.game.holds().isEnabled());
    QVERIFY(bench.game.isMyTurn());
    QCOMPARE(bench.game.cmdRollCaption(), QStringLiteral("Roll #1"));

    // Moving the placement away from row 16 takes the extra roll back.
    bench.rollTo({3, 3, 3, 3, 3});
    // Neither row clicked here is row 16. The extra roll granted in the turn before must be used
    // up by now, or Complete Turn would keep the turn again and send no <yourturn>.
    bench.game.cellClick(4);
    bench.game.cellClick(17);
    bench.sender.sent.clear();
    bench.game.cmdCompleteTurnClick();
    QVERIFY(bench.sender.sent.contains(QStringLiteral("<yourturn>")));
    QVERIFY(!bench.game.cmdRollEnabled());
}

void TestTwoPlayer::bonusRowMovedAwayPassesTurn()
{
    GameBench bench;
    placeBonusRow(bench, {5, 5, 5, 5, 5});
    QVERIFY(bench.game.bonusRollGranted());
    // Until Complete Turn the placement can still move, and the grant moves with it: row 16 is
    // emptied, row 17 gets 5 x 5 = 25, and the extra roll is gone.
    bench.game.cellClick(17);
    QCOMPARE(bench.game.card().caption(16), QString());
    QCOMPARE(bench.game.card().caption(17), QStringLiteral("25"));
    bench.sender.sent.clear();
    bench.game.cmdCompleteTurnClick();
    QCOMPARE(bench.sender.sent.filter(QStringLiteral("<yourturn>")).size(), 1);
    QVERIFY(!bench.game.cmdRollEnabled());
    QVERIFY(!bench.game.isMyTurn());
}

void TestTwoPlayer::zeroGrandTotal()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    bench.game.card().setCaption(38, QStringLiteral("0")); // as the peer reported it
    // Zero totals are shown in two ways: the grand totals 37 and 38 become empty, even though 38
    // held a 0, and the totals inside the column become a single blank. The message still carries
    // the number 0.
    bench.game.updateTotals();
    QCOMPARE(bench.sender.sent, QStringList{"<grandtotal:0>"});
    QCOMPARE(bench.game.card().caption(37), QString());
    QCOMPARE(bench.game.card().caption(38), QString());
    for (int cell : {7, 8, 9, 18})
        QCOMPARE(bench.game.card().caption(cell), QStringLiteral(" "));
}

void TestTwoPlayer::resetHoldsOrder_data()
{
    QTest::addColumn<Rows>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("none checked") << Rows{} << true << QStringList{"<resetholds>"};
    QTest::newRow("two and four") << Rows{2, 4} << true
                                  << QStringList{"<chkhold2uncheck>", "<chkhold4uncheck>", "<resetholds>"};
    // The order of checking, 5 1 3 2 4, must not show in the messages: the unchecks leave by hold
    // number, and <resetholds> comes last.
    QTest::newRow("all five") << Rows{5, 1, 3, 2, 4} << true
                              << QStringList{"<chkhold1uncheck>", "<chkhold2uncheck>", "<chkhold3uncheck>",
                                             "<chkhold4uncheck>", "<chkhold5uncheck>", "<resetholds>"};
    // These holds are cleared as well; just the messages about the single holds are missing.
    QTest::newRow("disabled holds stay quiet") << Rows{2, 4} << false << QStringList{"<resetholds>"};
}

void TestTwoPlayer::resetHoldsOrder()
{
    QFETCH(Rows, checked);
    QFETCH(bool, enabled);
    QFETCH(QStringList, sent);

    GameBench bench;
    // The holds are set before the two-player turn starts, while checking them sends nothing, so
    // sent has just the messages of resetHolds. Starting the turn leaves their values and enabled
    // state alone.
    bench.game.holds().setEnabled(enabled);
    for (int n : checked)
        bench.game.holds().setValue(n, true);
    bench.startTwoPlayerTurn();
    bench.game.resetHolds();
    QCOMPARE(bench.sender.sent, sent);
    for (int n = 1; n <= 5; ++n)
        QVERIFY(!bench.game.holds().value(n));
}

void TestTwoPlayer::holdKeys()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    bench.game.mnuHoldClick(3); // before the first roll: disabled
    QVERIFY(!bench.game.holds().value(3));
    QVERIFY(bench.sender.sent.isEmpty());

    bench.rollTo({1, 2, 3, 4, 6});
    bench.sender.sent.clear();
    // The command toggles an enabled hold and each change sends one message. Numbers run from 1 to
    // 5, so the 0 and 6 below are ignored.
    bench.game.mnuHoldClick(3);
    QVERIFY(bench.game.holds().value(3));
    bench.game.mnuHoldClick(3);
    QVERIFY(!bench.game.holds().value(3));
    bench.game.mnuHoldClick(0);
    bench.game.mnuHoldClick(6);
    QCOMPARE(bench.sender.sent, (QStringList{"<chkhold3check>", "<chkhold3uncheck>"}));
}

void TestTwoPlayer::holdValueUnchangedRunsNothing()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    // The holds are disabled until the first roll, and a disabled hold reports nothing, so they
    // are enabled by hand here.
    bench.game.enableHolds();
    int clicks = 0;
    connect(&bench.game.holds(), &Holds::clicked, &bench.game, [&clicks] { ++clicks; });
    bench.game.holds().setValue(2, false);
    QCOMPARE(clicks, 0);
    bench.game.holds().setValue(2, true);
    // Click runs on a change of value, not on each write. This repeated true therefore adds
    // neither a click nor a message; otherwise code writing the same value from inside Click could
    // nest without end.
    bench.game.holds().setValue(2, true);
    QCOMPARE(clicks, 1);
    QCOMPARE(bench.sender.sent, QStringList{"<chkhold2check>"});
}

void TestTwoPlayer::holdPaint_data()
{
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("colour");

    // A hold takes the highlight colour, set to 65535 in the test, when it is checked and the
    // option is on. If either is missing it shows 14737632.
    QTest::newRow("checked, option on") << true << true << 65535;
    QTest::newRow("checked, option off") << false << true << 14737632;
    QTest::newRow("unchecked, option on") << true << false << 14737632;
}

void TestTwoPlayer::holdPaint()
{
    QFETCH(bool, option);
    QFETCH(bool, checked);
    QFETCH(int, colour);

    GameBench bench;
    bench.game.colours().lblRed = 65535;
    bench.game.options().highlightHold = option;
    // Hold 4 is checked first so that the unchecked case is a real change; writing false to a
    // fresh hold would run no Click. In the checked cases the second write has no effect.
    bench.game.holds().setValue(4, true);
    bench.game.holds().setValue(4, checked);
    QCOMPARE(bench.game.holds().backColour(4), colour);
}

void TestTwoPlayer::singlePlayerSendsNothing()
{
    GameBench bench;
    // The connection is left open so that the mode alone has to keep the messages back. In
    // two-player mode each step below would send something.
    bench.sender.connected = true;
    bench.game.newSinglePlayerGame();
    bench.sender.sent.clear();
    bench.rollTo({5, 5, 5, 2, 2});
    bench.game.mnuHoldClick(1);
    bench.game.cellClick(12);
    bench.game.cmdCompleteTurnClick();
    QVERIFY(bench.sender.sent.isEmpty());
}

void TestTwoPlayer::newSinglePlayerClosesConnectionFirst()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    QStringList sentBeforeClose;
    // Both ends of this connection live in one thread, so the lambda runs inside
    // newSinglePlayerGame, before that call goes on. It plays the part of the closing link by
    // setting the mode to none. If the new game were set up first, the peer would get messages
    // about a game it has no share in.
    connect(&bench.game, &Game::cancelConnectionRequested, &bench.game, [&] {
        sentBeforeClose = bench.sender.sent;
        bench.game.setGameState(QStringLiteral("none"));
    });
    bench.game.newSinglePlayerGame();
    QCOMPARE(sentBeforeClose, QStringList{});
    QVERIFY(bench.sender.sent.isEmpty()); // the mode was "none" by then
    QCOMPARE(bench.game.gameState(), Game::singlePlayerMode);

    // Without a two-player game nothing is closed.
    bool closed = false;
    connect(&bench.game, &Game::cancelConnectionRequested, &bench.game, [&closed] { closed = true; });
    bench.game.newSinglePlayerGame();
    QVERIFY(!closed);
}

void TestTwoPlayer::colourFollowsTurn()
{
    GameBench bench;
    bench.game.colours().lblPlayerOne = 255;
    bench.game.colours().lblplayertwo = 16711935;
    bench.startTwoPlayerTurn();
    // With the roll button off and nothing placed, lblplayertwo becomes the highlight colour; with
    // the button on it is lblPlayerOne.
    bench.game.setCmdRollEnabled(false);
    bench.game.card().setBackColour(25, 255);
    bench.game.refreshHighlightColor(false);
    QCOMPARE(bench.game.colours().lblRed, 16711935);
    // Cell 25, which already had a highlight, is repainted in the new colour, while the plain cell
    // 24 keeps its -1.
    QCOMPARE(bench.game.card().backColour(25), 16711935);
    QCOMPARE(bench.game.card().backColour(24), -1);
    QVERIFY(bench.sender.sent.isEmpty()); // not connected

    bench.sender.connected = true;
    bench.game.setCmdRollEnabled(true);
    // With true the colour is set on this side and nothing is sent. With false a connected peer is
    // told as well, even though the colour is 255 both times.
    bench.game.refreshHighlightColor(true);
    QCOMPARE(bench.game.colours().lblRed, 255);
    QVERIFY(bench.sender.sent.isEmpty());
    bench.game.refreshHighlightColor(false);
    QCOMPARE(bench.sender.sent, QStringList{"<color:255>"});
}

void TestTwoPlayer::notMyTurnIgnoresClicks()
{
    GameBench bench;
    bench.startTwoPlayerTurn();
    bench.rollTo({4, 4, 4, 1, 1});
    bench.game.setMyTurn(false);
    // Three 4s would score 12 in row 4, so an empty cell shows that the click was dropped.
    bench.game.cellClick(4);
    QCOMPARE(bench.game.card().caption(4), QString());
    QVERIFY(!bench.game.placementPending());
}

void TestTwoPlayer::gameAcceptedWhileTableOpen_data()
{
    QTest::addColumn<bool>("peerFull");
    QTest::addColumn<QStringList>("sent");

    const QString cells = QStringLiteral("<cells:-S-:-S-:-S-:-S-:-S-:-S-: : : :-S-:-S-:-S-:-S-:-S-:-S-:null:23:23>");
    // The mode changes in the middle of Complete Turn, and what follows must obey the new mode. An
    // open peer column means that the turn passes; with a full one there is no turn to give, and
    // just the card goes out.
    QTest::newRow("peer's column open") << false << QStringList{"<yourturn>", "<color:255>", cells};
    QTest::newRow("peer's column full") << true << QStringList{cells};
}

void TestTwoPlayer::gameAcceptedWhileTableOpen()
{
    QFETCH(bool, peerFull);
    QFETCH(QStringList, sent);

    GameBench bench;
    bench.sender.connected = true;
    bench.game.newSinglePlayerGame();
    bench.game.setMyTurn(true); // left over from an earlier two-player game
    // Row 16 is left out, because the card counts as full without it. Row 17 is the last one
    // needed and gets 6 + 6 + 5 + 5 + 1 = 23, which is also the total in row 18.
    for (int row : {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15})
        bench.game.card().setCaption(row, QStringLiteral("-S-"));
    for (int cell = 19; cell <= 36; ++cell)
        bench.game.card().setCaption(cell, peerFull ? QStringLiteral("-S-") : QString());
    // The peer's game offer is accepted while the high-score table is open.
    connect(&bench.game, &Game::singlePlayerCardFull, &bench.game, [&bench] {
        // Clearing here leaves in sent just what goes out after the mode has changed.
        bench.sender.sent.clear();
        bench.game.setGameState(Game::multiPlayerMode);
    });
    bench.rollTo({6, 6, 5, 5, 1});
    bench.game.cellClick(17);
    bench.game.cmdCompleteTurnClick();
    QCOMPARE(bench.sender.sent, sent);
    // The turn stays here just when the peer's column is full, yet the roll button is off in both
    // cases.
    QCOMPARE(bench.game.isMyTurn(), peerFull);
    QVERIFY(!bench.game.cmdRollEnabled());
}

QTEST_GUILESS_MAIN(TestTwoPlayer)
#include "tst_twoplayer.moc"
