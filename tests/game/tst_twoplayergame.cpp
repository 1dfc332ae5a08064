/*
 * Plays one side of a two-player game with no network and no windows. A Flow holds the game, a
 * sender that records messages, and hooks that record or script what the user would see and
 * answer. Tests call the handlers for user clicks, peer messages and a closing link, then compare
 * the messages sent, the lines shown, the count of waiting offers and the state of the game. Hooks
 * can run more events while a prompt or the name entry is open, which reproduces the re-entry of a
 * nested event loop.
 */
#include "gamefakes.h"

#include "game/twoplayergame.h"

#include <QTest>

#include <functional>

// The two-player flow over a recording link: the offer, the answer, the
// start, the hand-over and both game ends, with the prompt, the records and
// the fireworks as scripted hooks.
class TestTwoPlayerGame : public QObject
{
    Q_OBJECT

private slots:
    void offerNeedsTheGameConnection();
    void acceptWithoutAnOfferDoesNothing();
    void rejectsCountDownTheOffers();
    void crossingOffers_data();
    void crossingOffers();
    void secondOfferWhileThePromptIsOpen();
    void answerAfterTheLinkClosed_data();
    void answerAfterTheLinkClosed();
    void handOverFreesTheHolds();
    void decidingSide_data();
    void decidingSide();
    void resultRecordsTheTotalsOfItsOwnGame();
};

// A two-player game with every hook recorded.
struct Flow {
    // Members are built in the order they are declared, so bench stands before flow, which is
    // initialised from bench.game.
    GameBench bench;
    QStringList lines;
    bool answer = true;
    // What the promptOpen hook reports. askGameOffer sets it for as long as the question is open;
    // a test may also set it by hand.
    bool prompting = false;
    int prompts = 0;
    // Run while the prompt is open, as the messages that the nested loop
    // handles.
    std::function<void()> whilePrompting;
    bool host = true;
    bool fireworksOption = true;
    QList<bool> fireworks;
    QList<qint16> highScoreChecks;
    QList<QPair<qint16, qint16>> history;
    // Runs inside the high score hook, so a test can change the game while its result is still
    // being handled.
    std::function<void()> whileNameIsAsked;
    // Last on purpose: it is built from bench and from hooks(), whose lambdas use the fields
    // above. Those lambdas keep this, so a Flow has to stay where it was made and must not be
    // copied.
    TwoPlayerGame flow{bench.game, hooks()};

    Flow()
    {
        // The recording sender starts out disconnected; the tests that need a closed link switch
        // it off again.
        bench.sender.connected = true;
    }

    TwoPlayerGame::Hooks hooks()
    {
        TwoPlayerGame::Hooks h;
        h.setText = [this](const QString &line) { lines << line; };
        h.askGameOffer = [this] {
            ++prompts;
            // Set before whilePrompting runs, so that an offer arriving in the meantime finds the
            // prompt open.
            prompting = true;
            if (whilePrompting)
                whilePrompting();
            prompting = false;
            return answer;
        };
        h.promptOpen = [this] { return prompting; };
        h.isHost = [this] { return host; };
        h.checkMultiplayerHighScore = [this](qint16 total) {
            // Noted before the nested step, so the order of the list is the order in which the
            // checks began.
            highScoreChecks << total;
            if (whileNameIsAsked)
                whileNameIsAsked();
        };
        h.appendHistory = [this](qint16 own, qint16 peer) { history << qMakePair(own, peer); };
        h.fireworksEnabled = [this] { return fireworksOption; };
        h.setFireworksRunning = [this](bool running) { fireworks << running; };
        return h;
    }
    QStringList &sent() { return bench.sender.sent; }
    // The offers and answers sent, without the messages of a game's start.
    QStringList offerMessages() const
    {
        QStringList out;
        for (const QString &m : bench.sender.sent) {
            if (m == QLatin1String("<requestgame>") || m == QLatin1String("<accept>") || m == QLatin1String("<reject>"))
                out << m;
        }
        return out;
    }
    // Runs the user's offers ("offer"), the peer's offer and answers as the
    // dispatcher hands them on, and the link closing ("close").
    void run(const QStringList &events)
    {
        // Events run strictly one after the other, but whilePrompting may call run again from
        // inside gameRejected, when a held offer is put to the user.
        for (const QString &event : events) {
            if (event == QLatin1String("offer"))
                flow.mnuNewMultiplayerGameClick();
            else if (event == QLatin1String("<requestgame>"))
                flow.gameRequested();
            else if (event == QLatin1String("<accept>"))
                flow.gameAccepted();
            else if (event == QLatin1String("<reject>"))
                flow.gameRejected();
            else if (event == QLatin1String("close"))
                flow.linkClosed();
            else
                QFAIL(qPrintable(event));
        }
    }
    // "first": this side moves first; "waits": it accepted and waits for the
    // peer's first move; "none": no game started here.
    QString outcome() const
    {
        const Game &game = bench.game;
        if (game.gameState() != Game::multiPlayerMode)
            return QStringLiteral("none");
        if (game.cmdRollEnabled() && game.isMyTurn())
            return QStringLiteral("first");
        // A side that waits cannot roll. Rolling enabled without the turn fits neither role; no
        // row expects "broken", so that state fails the comparison.
        return game.cmdRollEnabled() ? QStringLiteral("broken") : QStringLiteral("waits");
    }
    // Both columns full, with these grand totals.
    void fullCards(const QString &own, const QString &peer)
    {
        // k = 1 fills cells 1 and 19, and k = 18 fills 18 and 36: one pass covers the own column
        // and the peer's. Cells 37 and 38 then take the grand totals.
        for (int k = 1; k <= 18; ++k) {
            bench.game.card().setCaption(k, QStringLiteral("-S-"));
            bench.game.card().setCaption(k + 18, QStringLiteral("-S-"));
        }
        bench.game.card().setCaption(37, own);
        bench.game.card().setCaption(38, peer);
    }
};

void TestTwoPlayerGame::offerNeedsTheGameConnection()
{
    Flow f;
    f.bench.sender.connected = false;
    f.bench.game.setPlacementPending(true);
    f.flow.mnuNewMultiplayerGameClick();
    // Asking for a new game drops a pending placement even when there is no link to send the offer
    // over.
    QVERIFY(!f.bench.game.placementPending());
    QCOMPARE(f.sent(), QStringList());
    QCOMPARE(f.lines, QStringList());
    // An offer that was not sent must not be counted, because a counted offer is what lets an
    // accept start a game.
    QCOMPARE(f.flow.offersWaiting(), 0);

    f.bench.sender.connected = true;
    f.flow.mnuNewMultiplayerGameClick();
    QCOMPARE(f.sent(), QStringList{QStringLiteral("<requestgame>")});
    QCOMPARE(f.lines, QStringList{QStringLiteral("Requesting Game... Waiting for response")});
    QCOMPARE(f.flow.offersWaiting(), 1);
}

void TestTwoPlayerGame::acceptWithoutAnOfferDoesNothing()
{
    Flow f;
    f.bench.game.newSinglePlayerGame();
    // A marker in the card: starting a game clears it, so a "9" that is still there shows that
    // nothing was started.
    f.bench.game.card().setCaption(3, QStringLiteral("9"));
    f.sent().clear();
    f.flow.gameAccepted();
    QCOMPARE(f.bench.game.gameState(), Game::singlePlayerMode);
    QCOMPARE(f.bench.game.card().caption(3), QStringLiteral("9"));
    QCOMPARE(f.lines, QStringList());

    f.flow.mnuNewMultiplayerGameClick();
    f.flow.gameAccepted();
    QCOMPARE(f.bench.game.gameState(), Game::multiPlayerMode);
    QCOMPARE(f.lines.last(), QStringLiteral("New Multiplayer Game Started"));
    QCOMPARE(f.bench.game.card().caption(3), QString());
    // a second "<accept>" for the same offer starts nothing more
    f.lines.clear();
    f.flow.gameAccepted();
    QCOMPARE(f.lines, QStringList());
}

void TestTwoPlayerGame::rejectsCountDownTheOffers()
{
    Flow f;
    // Two offers count 2, and the rejects take that to 1, to 0, and then leave it at 0 instead of
    // -1. The surplus reject still prints its line, which makes three lines for two offers.
    f.flow.mnuNewMultiplayerGameClick();
    f.flow.mnuNewMultiplayerGameClick();
    f.flow.gameRejected();
    QCOMPARE(f.flow.offersWaiting(), 1);
    f.flow.gameRejected();
    f.flow.gameRejected();
    QCOMPARE(f.flow.offersWaiting(), 0);
    QCOMPARE(f.lines.count(QStringLiteral("Request for game rejected")), 3);
}

// Both sides offer before either has read the other's offer. The peer's
// answer to this side's offer comes before this side's user is asked, so a
// peer that prompts for every offer and starts on every "<accept>" still
// ends with one first mover between the two, or none.
void TestTwoPlayerGame::crossingOffers_data()
{
    // events is run in order and meanwhile is run while the user is being asked. yes is the answer
    // to that question; it has no effect in rows that expect 0 prompts.
    QTest::addColumn<bool>("host");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("meanwhile");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("prompts");
    QTest::addColumn<QString>("outcome");
    const QString offer = QStringLiteral("offer");
    const QString request = QStringLiteral("<requestgame>");
    const QString accept = QStringLiteral("<accept>");
    const QString reject = QStringLiteral("<reject>");
    const QStringList none;

    // hosting: the own offer stands, the other is declined at once
    QTest::newRow("host, peer says yes to ours") << true << QStringList{offer, request, accept} << none << true
                                                 << QStringList{request, reject} << 0 << "first";
    // The peer's offer was already turned down when its no arrives, so neither side has a game.
    // That is a valid end; two first movers would not be.
    QTest::newRow("host, peer says no to ours") << true << QStringList{offer, request, reject} << none << true
                                                << QStringList{request, reject} << 0 << "none";

    // connecting: the host's offer is held until ours is answered
    QTest::newRow("connecting, host says yes, user would say yes")
        << false << QStringList{offer, request, accept} << none << true << QStringList{request, reject} << 0
        << "first";
    QTest::newRow("connecting, host says yes, user would say no")
        << false << QStringList{offer, request, accept} << none << false << QStringList{request, reject} << 0
        << "first";
    // The reject settles the own offer, and only then is the held one put to the user. A yes makes
    // this side the one that waits.
    QTest::newRow("connecting, host says no, user says yes")
        << false << QStringList{offer, request, reject} << none << true << QStringList{request, accept} << 1
        << "waits";
    QTest::newRow("connecting, host says no, user says no")
        << false << QStringList{offer, request, reject} << none << false << QStringList{request, reject} << 1
        << "none";
    // The reject has already brought the count to 0, so an accept that arrives during the prompt
    // belongs to no offer. If it started a game, this side would move first and then accept the
    // peer's offer as well.
    QTest::newRow("connecting, a late accept while the user answers")
        << false << QStringList{offer, request, reject} << QStringList{accept} << true
        << QStringList{request, accept} << 1 << "waits";
    // Only one offer is held. The second is rejected on arrival, which is why that reject comes
    // before the accept in the sent list.
    QTest::newRow("connecting, a second offer while one is held")
        << false << QStringList{offer, request, request, reject} << none << true
        << QStringList{request, reject, accept} << 1 << "waits";
    // The first reject answers the offer that came while the prompt was open, the second is the
    // user's no to the held one.
    QTest::newRow("connecting, a further offer while the held one is answered")
        << false << QStringList{offer, request, reject} << QStringList{request} << false
        << QStringList{request, reject, reject} << 1 << "none";
    // After the reject one of the two own offers is still waiting, so the user is not asked yet.
    // The accept then starts the game and the held offer is declined.
    QTest::newRow("connecting, two own offers: the held one waits for both answers")
        << false << QStringList{offer, offer, request, reject, accept} << none << true
        << QStringList{request, request, reject} << 0 << "first";
    // Closing forgets both the held offer and the waiting count, so the reject and the accept that
    // follow find nothing to act on.
    QTest::newRow("connecting, the link closes while one is held")
        << false << QStringList{offer, request, QStringLiteral("close"), reject, accept} << none << true
        << QStringList{request} << 0 << "none";
}

void TestTwoPlayerGame::crossingOffers()
{
    QFETCH(bool, host);
    QFETCH(QStringList, events);
    QFETCH(QStringList, meanwhile);
    QFETCH(bool, yes);
    QFETCH(QStringList, sent);
    QFETCH(int, prompts);
    QFETCH(QString, outcome);
    Flow f;
    f.host = host;
    f.answer = yes;
    // Captures by reference, which holds because f and meanwhile both outlive the run below.
    f.whilePrompting = [&] { f.run(meanwhile); };
    f.run(events);
    QCOMPARE(f.offerMessages(), sent);
    QCOMPARE(f.prompts, prompts);
    QCOMPARE(f.outcome(), outcome);
    // Whatever the order of events, nothing may be left over: a held offer or a count above 0
    // would change how the next messages are answered.
    QVERIFY(!f.flow.offerHeld());
    QCOMPARE(f.flow.offersWaiting(), 0);
}

void TestTwoPlayerGame::secondOfferWhileThePromptIsOpen()
{
    Flow f;
    // Set by hand, so no question of this test's own is running; the new offer has to be turned
    // down without asking.
    f.prompting = true;
    f.flow.gameRequested();
    QCOMPARE(f.sent(), QStringList{QStringLiteral("<reject>")});
    QCOMPARE(f.bench.game.gameState(), QString());
}

void TestTwoPlayerGame::answerAfterTheLinkClosed_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("lines");
    // A yes comes too late to start a game, so the user is told why nothing happens. A no changes
    // nothing and needs no line.
    QTest::newRow("yes") << true << QStringList{"The game offer lapsed: the connection has closed"};
    QTest::newRow("no") << false << QStringList{};
}

void TestTwoPlayerGame::answerAfterTheLinkClosed()
{
    QFETCH(bool, yes);
    QFETCH(QStringList, lines);
    Flow f;
    f.bench.game.newSinglePlayerGame();
    f.bench.game.card().setCaption(2, QStringLiteral("4"));
    f.answer = yes;
    f.bench.sender.connected = false;
    f.sent().clear();
    // Called directly, so the answer is given with the link already down. The card marker and the
    // single-player state must survive it.
    f.flow.answerGameRequest();
    QCOMPARE(f.lines, lines);
    QCOMPARE(f.sent(), QStringList());
    QCOMPARE(f.bench.game.gameState(), Game::singlePlayerMode);
    QCOMPARE(f.bench.game.card().caption(2), QStringLiteral("4"));
}

// Whatever holds the peer left checked, the turn handed over starts with
// every die free and says nothing to the peer about it.
void TestTwoPlayerGame::handOverFreesTheHolds()
{
    Flow f;
    Game &game = f.bench.game;
    game.setGameState(Game::multiPlayerMode);
    game.holds().setValue(1, true);
    game.holds().setValue(4, true);
    // Emptied after the set-up, so the comparison below sees only what turnHandOver sends.
    f.sent().clear();
    f.flow.turnHandOver();
    QVERIFY(!game.holds().value(1));
    QVERIFY(!game.holds().value(4));
    QVERIFY(game.cmdRollEnabled());
    QCOMPARE(game.cmdRollCaption(), QStringLiteral("Roll # 1"));
    QCOMPARE(f.sent(), QStringList{QStringLiteral("<color:255>")});
}

void TestTwoPlayerGame::decidingSide_data()
{
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("checked");
    // The values passed to setFireworksRunning, in order. A win makes one call that carries the
    // option, so "off" expects {false}; a loss or a tie makes no call and expects an empty list.
    QTest::addColumn<QList<bool>>("fireworks");
    QTest::newRow("win, fireworks on") << "120" << "80" << true << "<iwin>" << "Game Over, You win" << true
                                       << QList<bool>{true};
    QTest::newRow("win, fireworks off") << "120" << "80" << false << "<iwin>" << "Game Over, You win" << true
                                        << QList<bool>{false};
    QTest::newRow("loss") << "80" << "120" << true << "<youwin>" << "Game Over, You Loose" << false << QList<bool>{};
    QTest::newRow("tie") << "99" << "99" << true << "<tie>" << "Game Over, Tied game" << true << QList<bool>{};
    QTest::newRow("both empty is a tie") << "" << "" << true << "<tie>" << "Game Over, Tied game" << true
                                         << QList<bool>{};
    // Cut to a signed 16-bit number, 99999 would turn into -31073 and 300 would win. The
    // comparison has to come out as a loss.
    QTest::newRow("a peer total beyond 16 bits") << "300" << "99999" << true << "<youwin>"
                                                 << "Game Over, You Loose" << false << QList<bool>{};
}

void TestTwoPlayerGame::decidingSide()
{
    QFETCH(QString, own);
    QFETCH(QString, peer);
    QFETCH(bool, option);
    QFETCH(QString, message);
    QFETCH(QString, line);
    QFETCH(bool, checked);
    QFETCH(QList<bool>, fireworks);
    Flow f;
    f.fireworksOption = option;
    f.bench.game.setGameState(Game::multiPlayerMode);
    f.fullCards(own, peer);
    f.sent().clear();
    // With both columns full, taking the turn over ends the game: this side compares the totals
    // and tells the peer the result, after the colour message.
    f.flow.turnHandOver();
    QCOMPARE(f.sent(), QStringList({QStringLiteral("<color:255>"), message}));
    QCOMPARE(f.lines, QStringList{line});
    QCOMPARE(f.highScoreChecks.size(), checked ? 1 : 0);
    QCOMPARE(f.fireworks, fireworks);
    QCOMPARE(f.history.size(), 1);
    // Expected values go through totalOf too, so the row with 99999 does not fix which number is
    // stored, only that both use the same conversion.
    QCOMPARE(f.history.first().first, TwoPlayerGame::totalOf(own));
    QCOMPARE(f.history.first().second, TwoPlayerGame::totalOf(peer));
    // A finished game leaves neither the roll nor the holds usable.
    QVERIFY(!f.bench.game.cmdRollEnabled());
    QVERIFY(!f.bench.game.holds().isEnabled());
}

// The name entry is modal; a new game may start while it is open. The game
// recorded is still the one that ended.
void TestTwoPlayerGame::resultRecordsTheTotalsOfItsOwnGame()
{
    Flow f;
    f.bench.game.setGameState(Game::multiPlayerMode);
    f.fullCards(QStringLiteral("150"), QStringLiteral("90"));
    // Empties the card in the middle of receiveResult. Totals read after the name entry would no
    // longer be 150 and 90.
    f.whileNameIsAsked = [&f] { f.bench.game.clearScoreCard(); };
    f.flow.receiveResult(TwoPlayerGame::Result::LocalWon);
    QCOMPARE(f.lines, QStringList{QStringLiteral("Game Over, You win!")});
    QCOMPARE(f.history, (QList<QPair<qint16, qint16>>{{150, 90}}));
    // The option is on, yet a win reported by the peer makes no fireworks call, unlike a win
    // decided on this side.
    QCOMPARE(f.fireworks, QList<bool>{});

    // The hook above cleared the card, so it has to be filled again for the second result.
    f.fullCards(QStringLiteral("70"), QStringLiteral("90"));
    f.flow.receiveResult(TwoPlayerGame::Result::PeerWon);
    QCOMPARE(f.lines.last(), QStringLiteral("Game Over, you loose"));
    // Still the one check from the win: a lost game asks for no high score, but it is added to the
    // history.
    QCOMPARE(f.highScoreChecks.size(), 1);
    QCOMPARE(f.history.last(), qMakePair(qint16(70), qint16(90)));
}

// Runs with a core application only, so nothing in this test may create a widget.
QTEST_GUILESS_MAIN(TestTwoPlayerGame)
#include "tst_twoplayergame.moc"
