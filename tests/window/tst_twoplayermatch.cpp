#include "game/gamefakes.h"
#include "link/linkedmains.h"

#include "base/ui/frmresethighscore.h"
#include "game/cardrules.h"
#include "game/twoplayergame.h"
#include "link/ui/frmstartgame.h"
#include "records/gamehistory.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "records/ui/frmmultiplayerhistory.h"
#include "window/ui/animationlayer.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

// Whole two-player games between two main windows over 127.0.0.1, message
// by message: the offer and its answer, every turn, the extra turn of the
// 100-point row, the three results on both sides, the high-score check and
// the history; and the offers that are declined, made during a game, or
// cross.
class TestTwoPlayerMatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void offerAcceptedStartsBothSides();
    void declinedOffer();
    void wholeGame_data();
    void wholeGame();
    void historyFromBothSides();
    void historyMenuOnlyInAGameWithGames();
    void historyResetReachesThePeer();
    void offerDuringAGameInProgress();
    void offerAcceptedInTheMiddleOfAPlacement();
    void yesAfterTheLinkClosed();
    void secondOfferWhilePromptOpen();
    void crossingOffersLeaveOneFirstMover();
    void newSinglePlayerDuringATwoPlayerGame();
};

namespace {

// The messages that keep the link alive, not part of a game's sequence.
bool upkeep(const QString &message)
{
    return message == QLatin1String("<ping>") || message == QLatin1String("<gotfocus>")
           || message == QLatin1String("<lostfocus>");
}

// Takes what a window has received since the last call, the upkeep left out.
QStringList take(QStringList &received)
{
    QStringList out;
    for (const QString &m : std::as_const(received)) {
        if (!upkeep(m))
            out << m;
    }
    received.clear();
    return out;
}

QString tagOf(const QString &message)
{
    static const QRegularExpression tag(QStringLiteral("^<([a-z0-9]+)"));
    return tag.match(message).captured(1);
}

QStringList tags(const QStringList &messages)
{
    QStringList out;
    for (const QString &m : messages)
        out << tagOf(m);
    return out;
}

void answerOffer(bool yes)
{
    whenModal<frmStartGame>([yes](frmStartGame *prompt) { (yes ? prompt->cmdYes() : prompt->cmdNo())->click(); });
}

void answerName(const QString &name)
{
    whenModal<dlgNewHighScore>([name](dlgNewHighScore *entry) {
        entry->txtName()->setText(name);
        entry->command1()->click();
    });
}

QString colourMessage(const Main &main)
{
    return QStringLiteral("<color:%1>").arg(main.game().colours().lblPlayerOne);
}

} // namespace

// One whole game, driven from both windows with scripted dice.
struct Match : LinkedMains {
    ScriptedRandom hostRandom;
    ScriptedRandom guestRandom;

    Match()
    {
        host->game().setRandomSource(&hostRandom);
        guest->game().setRandomSource(&guestRandom);
    }

    Main &peerOf(Main &side) { return &side == host.get() ? *guest : *host; }
    QStringList &receivedBy(Main &side) { return &side == host.get() ? hostReceived : guestReceived; }
    ScriptedRandom &randomOf(Main &side) { return &side == host.get() ? hostRandom : guestRandom; }

    // `offering` offers, the other side answers Yes; true once both started.
    // Settled, both have received all of the start and forget it.
    bool start(Main &offering, bool settle = true)
    {
        answerOffer(true);
        offering.menus()->mnuNewMultiplayerGame->trigger();
        if (!QTest::qWaitFor([&] { return offering.game().cmdRollEnabled(); }))
            return false;
        if (!settle)
            return true;
        QStringList &atOffering = receivedBy(offering);
        QStringList &atAccepting = receivedBy(peerOf(offering));
        const QString colour = colourMessage(offering);
        const bool settled = QTest::qWaitFor([&] {
            return atOffering.contains(QStringLiteral("<resetholds>")) && !atAccepting.isEmpty()
                   && atAccepting.last() == colour;
        });
        atOffering.clear();
        atAccepting.clear();
        return settled;
    }

    // One turn of `side`: a roll to `faces`, the score in `row`, Complete
    // Turn; then waits until the peer has handled all of it. Checks what the
    // peer received against the sequence of one turn.
    void turn(Main &side, const Faces &faces, int row, bool last = false)
    {
        Game &game = side.game();
        Main &peer = peerOf(side);
        QVERIFY2(game.cmdRollEnabled(), qPrintable(QStringLiteral("row %1").arg(row)));
        GameBench::scriptFor(game, randomOf(side), faces);
        game.cmdRollClick();
        QCOMPARE(game.dice(), faces);
        QStringList possible;
        for (int r = 1; r <= 18; ++r) {
            if (game.canScore(r))
                possible << QStringLiteral("<cellred:%1>").arg(r + 18);
        }
        const QString afterRoll = game.card().caption(ScoreCard::localGrandTotal);
        game.cellClick(row);
        QVERIFY(game.cmdCompleteTurnEnabled());
        const QString cells = CardRules::cellsMessage(game.card());
        const QString placed = game.card().caption(ScoreCard::localGrandTotal);
        const bool passes = row != 16;
        game.cmdCompleteTurnClick();
        const QString completed = game.card().caption(ScoreCard::localGrandTotal);

        QStringList expected{QStringLiteral("<allgray>")};
        const int rollMessages = 5 + int(possible.size()) + 3;
        expected << possible << QStringLiteral("<cmdroll:2>")
                 << QStringLiteral("<grandtotal:%1>").arg(afterRoll.isEmpty() ? QStringLiteral("0") : afterRoll)
                 << QStringLiteral("<grandtotal:%1>").arg(placed.isEmpty() ? QStringLiteral("0") : placed) << cells
                 << QStringLiteral("<allgray>")
                 << QStringLiteral("<grandtotal:%1>").arg(completed.isEmpty() ? QStringLiteral("0") : completed);
        if (passes)
            expected << QStringLiteral("<yourturn>") << colourMessage(side);
        expected << QStringLiteral("<resetholds>");

        QStringList &got = receivedBy(peer);
        QVERIFY(QTest::qWaitFor([&] {
            return got.size() >= rollMessages + 5 + (passes ? 2 : 0) && got.contains(QStringLiteral("<resetholds>"));
        }));
        QStringList messages = take(got);
        // the five draws of the roll, the last one showing the faces
        const QStringList draws = messages.mid(1, 5);
        QCOMPARE(tags(draws), QStringList(5, QStringLiteral("dice")));
        QCOMPARE(draws.last(), QStringLiteral("<dice:%1%2%3%4%5>")
                                   .arg(faces[0]).arg(faces[1]).arg(faces[2]).arg(faces[3]).arg(faces[4]));
        messages.remove(1, 5);
        QCOMPARE(messages, expected);
        if (passes && !last) {
            // the turn has come to the peer; it tells its colour
            QStringList &back = receivedBy(side);
            const QString colour = colourMessage(peer);
            QVERIFY(QTest::qWaitFor([&] { return back.contains(colour); }));
            QCOMPARE(take(back), QStringList{colour});
        }
    }
};

void TestTwoPlayerMatch::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestTwoPlayerMatch::cleanup()
{
    startGameSlot().unload();
    gameHistorySlot().unload();
    nameEntrySlot().unload();
}

void TestTwoPlayerMatch::offerAcceptedStartsBothSides()
{
    Match match;
    QVERIFY(match.open());
    Main &offering = *match.guest;
    Main &accepting = *match.host;
    const qsizetype offeringSeen = viewerLines(offering).size();
    const qsizetype acceptingSeen = viewerLines(accepting).size();
    take(match.hostReceived);
    take(match.guestReceived);
    // a hold checked before the game shows in the acceptance's messages
    accepting.game().holds().setEnabled(true);
    accepting.game().holds().setValue(3, true);
    QTRY_COMPARE(take(match.guestReceived), QStringList());

    QVERIFY(match.start(offering, false));
    QCOMPARE(take(match.hostReceived), QStringList{QStringLiteral("<requestgame>")});
    QTRY_COMPARE(match.guestReceived.size(), 5);
    QCOMPARE(take(match.guestReceived),
             QStringList({QStringLiteral("<accept>"), colourMessage(accepting), QStringLiteral("<allgray>"),
                          QStringLiteral("<chkhold3uncheck>"), QStringLiteral("<resetholds>")}));
    QTRY_COMPARE(match.hostReceived.size(), 2);
    QCOMPARE(take(match.hostReceived), QStringList({QStringLiteral("<resetholds>"), colourMessage(offering)}));

    QCOMPARE(linesAfter(offering, offeringSeen),
             QStringList({QStringLiteral("Requesting Game... Waiting for response"),
                          QStringLiteral("New Multiplayer Game Started")}));
    QCOMPARE(linesAfter(accepting, acceptingSeen), QStringList());
    QCOMPARE(offering.game().gameState(), QStringLiteral("multiplayergame"));
    QCOMPARE(accepting.game().gameState(), QStringLiteral("multiplayergame"));
    QVERIFY(offering.game().cmdRollEnabled());
    QCOMPARE(offering.game().cmdRollCaption(), QStringLiteral("Roll #1"));
    QVERIFY(offering.game().isMyTurn());
    QVERIFY(!accepting.game().cmdRollEnabled());
    QCOMPARE(accepting.game().cmdRollCaption(), QStringLiteral("Roll # 1"));
    QVERIFY(!accepting.game().holds().isEnabled());
    QVERIFY(!accepting.game().holds().value(3));
    QVERIFY(offering.game().cmdSendEnabled());
    // each side's own colour is current on its own turn, the peer's otherwise
    QCOMPARE(offering.game().colours().lblRed, offering.game().colours().lblPlayerOne);
    QCOMPARE(accepting.game().colours().lblplayertwo, offering.game().colours().lblPlayerOne);
}

void TestTwoPlayerMatch::declinedOffer()
{
    Match match;
    QVERIFY(match.open());
    take(match.hostReceived);
    take(match.guestReceived);
    const qsizetype seen = viewerLines(*match.host).size();
    answerOffer(false);
    match.host->menus()->mnuNewMultiplayerGame->trigger();
    QVERIFY(QTest::qWaitFor([&] { return viewerLines(*match.host).contains(QStringLiteral("Request for game rejected")); }));
    QCOMPARE(take(match.guestReceived), QStringList{QStringLiteral("<requestgame>")});
    QCOMPARE(take(match.hostReceived), QStringList{QStringLiteral("<reject>")});
    QCOMPARE(linesAfter(*match.host, seen), QStringList({QStringLiteral("Requesting Game... Waiting for response"),
                                                         QStringLiteral("Request for game rejected")}));
    QCOMPARE(match.host->game().gameState(), QString());
    QCOMPARE(match.guest->game().gameState(), QString());
    QCOMPARE(match.host->twoPlayerGame().offersWaiting(), 0);
    // either may offer again
    QVERIFY(match.start(*match.guest));
}

// The result of a whole game, from the offering side's view: its last row's
// dice decide it. Row 16's extra turn is played by the offering side.
void TestTwoPlayerMatch::wholeGame_data()
{
    QTest::addColumn<bool>("hostOffers");
    QTest::addColumn<Faces>("offeringChance");
    QTest::addColumn<Faces>("acceptingChance");
    QTest::addColumn<bool>("bonusRow");
    QTest::addColumn<QString>("offeringLine");
    QTest::addColumn<QString>("acceptingLine");

    // the twelve other rows score 2, 4 and 3 points on both sides
    QTest::newRow("offering side wins, with the extra turn")
        << true << Faces{1, 1, 2, 2, 3} << Faces{1, 1, 1, 2, 2} << true << "Game Over, You win"
        << "Game Over, you loose";
    QTest::newRow("offering side loses") << false << Faces{1, 1, 1, 2, 2} << Faces{1, 1, 2, 2, 3} << false
                                         << "Game Over, You Loose"
                                         << "Game Over, You win!";
    QTest::newRow("tied") << true << Faces{1, 1, 2, 2, 3} << Faces{1, 1, 2, 2, 3} << false << "Game Over, Tied game"
                          << "Game Over: Tie!";
}

void TestTwoPlayerMatch::wholeGame()
{
    QFETCH(bool, hostOffers);
    QFETCH(Faces, offeringChance);
    QFETCH(Faces, acceptingChance);
    QFETCH(bool, bonusRow);
    QFETCH(QString, offeringLine);
    QFETCH(QString, acceptingLine);

    Match match;
    QVERIFY(match.open());
    Main &a = hostOffers ? *match.host : *match.guest;
    Main &b = hostOffers ? *match.guest : *match.host;
    a.menus()->mnuEnableFireworks->setChecked(true);
    QVERIFY(match.start(a));
    take(match.hostReceived);
    take(match.guestReceived);

    const Faces plain{1, 1, 2, 2, 3};
    const int rows[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 17};
    for (int row : rows) {
        if (row == 15 && bonusRow) {
            match.turn(a, Faces{4, 4, 4, 4, 4}, 15);
        } else {
            match.turn(a, row == 17 ? offeringChance : plain, row);
        }
        if (QTest::currentTestFailed())
            return;
        // the accepting side's last Complete Turn hands the decision over; a
        // winning total far above the table's tenth asks for a name
        if (row == 17 && bonusRow)
            answerName(QStringLiteral("Winner"));
        match.turn(b, row == 17 ? acceptingChance : plain, row, row == 17);
        if (QTest::currentTestFailed())
            return;
        if (row == 15 && bonusRow) {
            // the next own turn: five of a kind again scores the 100-point row
            // and gives the same player another turn
            match.turn(a, Faces{5, 5, 5, 5, 5}, 16);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(a.game().card().caption(16), QStringLiteral("100"));
            QVERIFY(a.game().cmdRollEnabled());
            QVERIFY(a.game().isMyTurn());
            QVERIFY(!b.game().cmdRollEnabled());
        }
    }

    // the offering side decides as the last "<yourturn>" comes in
    const bool offeringWins = offeringLine == QLatin1String("Game Over, You win");
    const bool tie = offeringLine == QLatin1String("Game Over, Tied game");
    const qint16 aTotal = TwoPlayerGame::totalOf(a.game().card().caption(37));
    const qint16 bTotal = TwoPlayerGame::totalOf(b.game().card().caption(37));
    QVERIFY(QTest::qWaitFor([&] { return viewerLines(b).contains(acceptingLine); }));
    QVERIFY(viewerLines(a).contains(offeringLine));
    QCOMPARE(viewerLines(a).count(offeringLine), 1);
    QCOMPARE(viewerLines(b).count(acceptingLine), 1);
    QStringList result = take(hostOffers ? match.guestReceived : match.hostReceived);
    const QString resultMessage = tie ? QStringLiteral("<tie>")
                                  : offeringWins ? QStringLiteral("<iwin>")
                                                 : QStringLiteral("<youwin>");
    QCOMPARE(result, QStringList({colourMessage(a), resultMessage}));

    // fireworks only on the deciding side, and only when it won
    QCOMPARE(a.animations()->fireworksRunning(), offeringWins);
    QVERIFY(!b.animations()->fireworksRunning());
    QVERIFY(!a.game().cmdRollEnabled());
    QVERIFY(!b.game().cmdRollEnabled());
    QCOMPARE(a.game().cmdRollCaption(), QStringLiteral("Roll # 1"));
    QCOMPARE(b.game().cmdRollCaption(), QStringLiteral("Roll #1"));
    QVERIFY(!a.game().holds().isEnabled());
    QCOMPARE(a.game().gameState(), QStringLiteral("multiplayergame"));
    QCOMPARE(b.game().gameState(), QStringLiteral("multiplayergame"));
    QCOMPARE(a.game().card().caption(38), b.game().card().caption(37));
    QCOMPARE(b.game().card().caption(38), a.game().card().caption(37));

    // each side records the game from its own side of the board
    QTRY_COMPARE(b.gameHistory().scoreIndex(), qint16(1));
    QCOMPARE(a.gameHistory().scoreIndex(), qint16(1));
    QCOMPARE(a.gameHistory().myGameScores(1), aTotal);
    QCOMPARE(a.gameHistory().remoteGameScores(1), bTotal);
    QCOMPARE(b.gameHistory().myGameScores(1), bTotal);
    QCOMPARE(b.gameHistory().remoteGameScores(1), aTotal);
    if (bonusRow) {
        QVERIFY(aTotal > 150);
        // the winner's total entered the multiplayer table under the name given
        QFile table(QStringLiteral("multihighscore.dat"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        QVERIFY(table.readAll().contains("Winner\r\n"));
    }
}

void TestTwoPlayerMatch::historyFromBothSides()
{
    Match match;
    QVERIFY(match.open());
    // three games' totals as both boards show them at their end
    const struct {
        qint16 host, guest;
    } games[] = {{245, 198}, {180, 220}, {200, 200}};
    for (const auto &g : games) {
        match.host->gameHistory().append(g.host, g.guest);
        match.guest->gameHistory().append(g.guest, g.host);
    }
    match.host->game().setGameState(Game::multiPlayerMode);
    QString shown;
    whenModal<frmMultiplayerHistory>([&shown](frmMultiplayerHistory *window) {
        shown = window->text();
        window->cmdOK()->click();
    });
    match.host->menus()->mnuViewMulitplayerScoreHistory->trigger();
    QCOMPARE(shown.split(QStringLiteral("\r\n")),
             QStringList({"Game: 1, Your Score: 245, Remote Score: 198", "Game: 2, Your Score: 180, Remote Score: 220",
                          "Game: 3, Your Score: 200, Remote Score: 200", "Your Total Score: 625",
                          "Remote Total Score: 618", "Games Won: 1", "Games Lost: 1", "Games Tied: 1"}));

    // "<gamehistory>" from the peer opens it the same way, whatever the mode
    shown.clear();
    whenModal<frmMultiplayerHistory>([&shown](frmMultiplayerHistory *window) {
        shown = window->text();
        window->cmdOK()->click();
    });
    QVERIFY(match.host->Playsock.SendData(QStringLiteral("<gamehistory>")));
    QVERIFY(QTest::qWaitFor([&] { return !shown.isEmpty(); }));
    QCOMPARE(shown.split(QStringLiteral("\r\n")),
             QStringList({"Game: 1, Your Score: 198, Remote Score: 245", "Game: 2, Your Score: 220, Remote Score: 180",
                          "Game: 3, Your Score: 200, Remote Score: 200", "Your Total Score: 618",
                          "Remote Total Score: 625", "Games Won: 1", "Games Lost: 1", "Games Tied: 1"}));
}

void TestTwoPlayerMatch::historyMenuOnlyInAGameWithGames()
{
    Match match;
    Main &main = *match.host;
    bool opened = false;
    whenModal<frmMultiplayerHistory>(
        [&opened](frmMultiplayerHistory *window) {
            opened = true;
            window->cmdOK()->click();
        },
        300);
    main.gameHistory().append(10, 20);
    main.menus()->mnuViewMulitplayerScoreHistory->trigger(); // not a two-player game
    main.game().setGameState(Game::multiPlayerMode);
    main.gameHistory().reset();
    main.menus()->mnuViewMulitplayerScoreHistory->trigger(); // no game recorded
    QTest::qWait(400);
    QVERIFY(!opened);
}

void TestTwoPlayerMatch::historyResetReachesThePeer()
{
    Match match;
    QVERIFY(match.open());
    match.host->gameHistory().append(1, 2);
    match.guest->gameHistory().append(2, 1);
    match.host->game().setGameState(Game::multiPlayerMode);
    QString afterReset;
    whenModal<frmMultiplayerHistory>([&afterReset](frmMultiplayerHistory *window) {
        whenModal<frmResetHighScore>([](frmResetHighScore *confirm) { confirm->cmdYes()->click(); });
        window->cmdReset()->click();
        afterReset = window->text();
        window->cmdOK()->click();
    });
    match.host->menus()->mnuViewMulitplayerScoreHistory->trigger();
    QCOMPARE(afterReset, QStringLiteral("Data not available"));
    QCOMPARE(match.host->gameHistory().scoreIndex(), qint16(0));
    QVERIFY(QTest::qWaitFor([&] { return match.guest->gameHistory().scoreIndex() == 0; }));
    QCOMPARE(viewerLines(*match.guest).last(), QStringLiteral("Game History Has Been Reset"));
    QVERIFY(!viewerLines(*match.host).contains(QStringLiteral("Game History Has Been Reset")));
}

void TestTwoPlayerMatch::offerDuringAGameInProgress()
{
    Match match;
    QVERIFY(match.open());
    QVERIFY(match.start(*match.host));
    const Faces plain{1, 1, 2, 2, 3};
    match.turn(*match.host, plain, 1);
    match.turn(*match.guest, plain, 1);
    QVERIFY(match.host->game().cmdRollEnabled());
    // the side not on turn offers; it moves first in the new game
    QVERIFY(match.start(*match.guest));
    for (Main *side : {match.host.get(), match.guest.get()}) {
        for (int cell = 1; cell <= 38; ++cell)
            QVERIFY(side->game().card().caption(cell).isEmpty());
    }
    QVERIFY(!match.host->game().cmdRollEnabled());
    QCOMPARE(match.host->gameHistory().scoreIndex(), qint16(0));
    take(match.hostReceived);
    take(match.guestReceived);
    match.turn(*match.guest, plain, 2);
}

// A placement pending when an offer is accepted never survives into the new
// game: it could otherwise be taken back at the first roll.
void TestTwoPlayerMatch::offerAcceptedInTheMiddleOfAPlacement()
{
    Match match;
    QVERIFY(match.open());
    QVERIFY(match.start(*match.host));
    Game &game = match.host->game();
    GameBench::scriptFor(game, match.hostRandom, Faces{6, 6, 6, 6, 6});
    game.cmdRollClick();
    game.cellClick(6);
    QVERIFY(game.placementPending());
    QVERIFY(game.cmdCompleteTurnEnabled());

    // the guest offers; the host accepts mid-placement
    QVERIFY(match.start(*match.guest));
    QVERIFY(!game.placementPending());
    QVERIFY(!game.cmdCompleteTurnEnabled());
    QCOMPARE(game.card().caption(6), QString());
    QCOMPARE(game.total(), 0);
    match.turn(*match.guest, Faces{1, 1, 2, 2, 3}, 1);
    match.turn(*match.host, Faces{1, 1, 2, 2, 3}, 1);
    QCOMPARE(game.total(), 2);
    QCOMPARE(game.card().caption(6), QString());
}

void TestTwoPlayerMatch::yesAfterTheLinkClosed()
{
    Match match;
    QVERIFY(match.open());
    match.guest->game().setGameState(Game::singlePlayerMode);
    whenModal<frmStartGame>([&match](frmStartGame *prompt) {
        // the link goes while the prompt is open
        match.guest->menus()->mnuCancelConnection->trigger();
        prompt->cmdYes()->click();
    });
    match.host->menus()->mnuNewMultiplayerGame->trigger();
    QVERIFY(QTest::qWaitFor(
        [&] { return viewerLines(*match.guest).contains(QStringLiteral("The game offer lapsed: the connection has closed")); }));
    QCOMPARE(match.guest->game().gameState(), QStringLiteral("none"));
    QVERIFY(!match.hostReceived.contains(QStringLiteral("<accept>")));
}

void TestTwoPlayerMatch::secondOfferWhilePromptOpen()
{
    Match match;
    QVERIFY(match.open());
    take(match.hostReceived);
    int prompts = 0;
    whenModal<frmStartGame>([&](frmStartGame *prompt) {
        ++prompts;
        // a second offer arrives while the first is being answered
        match.host->menus()->mnuNewMultiplayerGame->trigger();
        QVERIFY(QTest::qWaitFor([&] { return match.hostReceived.contains(QStringLiteral("<reject>")); }));
        QCOMPARE(QApplication::activeModalWidget(), prompt);
        prompt->cmdYes()->click();
    });
    match.host->menus()->mnuNewMultiplayerGame->trigger();
    QVERIFY(QTest::qWaitFor([&] { return match.host->game().cmdRollEnabled(); }));
    QCOMPARE(prompts, 1);
    QCOMPARE(take(match.hostReceived).mid(0, 2), QStringList({QStringLiteral("<reject>"), QStringLiteral("<accept>")}));
    // the first offer is the one started; the extra "<reject>" left it standing
    QVERIFY(viewerLines(*match.host).contains(QStringLiteral("New Multiplayer Game Started")));
}

// Both sides offer at once: the host's offer stands, so exactly one side
// moves first.
void TestTwoPlayerMatch::crossingOffersLeaveOneFirstMover()
{
    Match match;
    QVERIFY(match.open());
    answerOffer(true);
    // both offers leave before either side has read the other's
    match.host->menus()->mnuNewMultiplayerGame->trigger();
    match.guest->menus()->mnuNewMultiplayerGame->trigger();
    QVERIFY(QTest::qWaitFor([&] { return match.host->game().cmdRollEnabled(); }));
    QTest::qWait(200);
    QVERIFY(match.host->game().cmdRollEnabled());
    QVERIFY(!match.guest->game().cmdRollEnabled());
    QVERIFY(viewerLines(*match.guest).contains(QStringLiteral("Request for game rejected")));
    QCOMPARE(match.guest->game().gameState(), QStringLiteral("multiplayergame"));
    take(match.hostReceived);
    take(match.guestReceived);
    match.turn(*match.host, Faces{1, 1, 2, 2, 3}, 1);
    match.turn(*match.guest, Faces{1, 1, 2, 2, 3}, 1);
}

void TestTwoPlayerMatch::newSinglePlayerDuringATwoPlayerGame()
{
    Match match;
    QVERIFY(match.open());
    QVERIFY(match.start(*match.host));
    match.turn(*match.host, Faces{1, 1, 2, 2, 3}, 1);
    match.guest->menus()->mnuNewSinglePlayerGame->trigger();
    QCOMPARE(match.guest->game().gameState(), QStringLiteral("singleplayergame"));
    QVERIFY(match.guest->game().cmdRollEnabled());
    QCOMPARE(match.guest->Playsock.State(), 0);
    QVERIFY(QTest::qWaitFor([&] { return match.host->game().gameState() == QLatin1String("none"); }));
    QCOMPARE(match.host->gameHistory().scoreIndex(), qint16(0));
}

QTEST_MAIN(TestTwoPlayerMatch)
#include "tst_twoplayermatch.moc"
