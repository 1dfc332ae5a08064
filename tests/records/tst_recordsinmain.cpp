/*
 * Runs the real main window and follows the score tables through its life: read while it is built,
 * opened by menu actions or a finished game, and unloaded when it closes. Opening a table or a
 * question blocks the test, so a whenVisible handler is armed beforehand to read the window and
 * click it shut. The window slots are shared by the whole program, which is why cleanup unloads
 * the multiplayer table between tests.
 */
#include "filetestsupport.h"
#include "modalsupport.h"

#include "game/gamefakes.h"
#include "hosts/ui/frmconnecttohost.h"
#include "records/highscoretable.h"
#include "records/multihighscoretable.h"
#include "records/ui/scoreboard.h"
#include "window/ui/main.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The tables as the main window reaches them: at start-up, from the Game
// menu and at the exit.
class TestRecordsInMain : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUpReadsTheMultiplayerTable();
    void menusOpenTheTables();
    void fullCardEntersItsTotal();
    void exitUnloadsTheRecordWindows();
    void exitClosesTheWindowsInTurn();

private:
    ScratchFolder *m_folder = nullptr;
};

void TestRecordsInMain::init()
{
    m_folder = new ScratchFolder;
    QVERIFY(m_folder->isValid());
}

void TestRecordsInMain::cleanup()
{
    // The slot outlives the test's Main. Unloading here, while the folder still exists, keeps the
    // next test from finding this table.
    unloadMultiplayerHighScores();
    delete m_folder;
    m_folder = nullptr;
}

void TestRecordsInMain::startUpReadsTheMultiplayerTable()
{
    QStringList lines = MultiHighScoreTable::defaultLines();
    lines[1] = QStringLiteral("Tumbo Multiplayar");
    QVERIFY(putFile(MultiHighScoreTable::fileName(), lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n"));
    Main main;
    // form() is asked for without loading anything, so a window here can only come from building
    // Main.
    frmMultiPlayerHighScore *table = multiplayerHighScoreSlot().form();
    QVERIFY(table);
    QVERIFY(!table->isVisible());
    QCOMPARE(table->board().high(1)->text(), QStringLiteral("Tumbo Multiplayar"));
}

void TestRecordsInMain::menusOpenTheTables()
{
    Main main;
    QString single;
    whenVisible(tableWindow, [&single] {
        single = highScoreSlot().form()->board().score(1)->text();
        highScoreSlot().form()->command1()->click();
    });
    main.menus()->mnuHighScore->trigger();
    QCOMPARE(single, QStringLiteral(" 250 "));
    // The single-player table is unloaded when closed, while the multiplayer table below stays
    // loaded.
    QVERIFY(!highScoreSlot().isLoaded());

    QString multi;
    whenVisible(multiWindow, [&multi] {
        multi = multiplayerHighScoreSlot().form()->board().high(10)->text();
        multiplayerHighScoreSlot().form()->cmdOK()->click();
    });
    main.menus()->mnuViewMultiplayerHighScores->trigger();
    QCOMPARE(multi, QStringLiteral("Tumbo Multiplayer"));
    QVERIFY(multiplayerHighScoreSlot().isLoaded());
}

void TestRecordsInMain::fullCardEntersItsTotal()
{
    Main main;
    Game &game = main.game();
    ScriptedRandom random;
    game.setRandomSource(&random);
    game.newSinglePlayerGame();
    // Row and dice for thirteen turns. The first six rows give 3+6+9+12+15+18 = 63, which earns a
    // bonus of 35; the others give 13+21+25+30+40+50+23 = 202, so the total is 300, above the best
    // default of 250.
    const QList<QPair<int, Faces>> turns = {
        {1, {1, 1, 1, 2, 2}}, {2, {2, 2, 2, 3, 3}}, {3, {3, 3, 3, 4, 4}}, {4, {4, 4, 4, 5, 5}},
        {5, {5, 5, 5, 6, 6}}, {6, {6, 6, 6, 1, 1}}, {10, {2, 2, 2, 3, 4}}, {11, {5, 5, 5, 5, 1}},
        {12, {3, 3, 6, 6, 6}}, {13, {1, 2, 3, 4, 6}}, {14, {2, 3, 4, 5, 6}}, {15, {4, 4, 4, 4, 4}},
        {17, {6, 6, 5, 5, 1}}};
    QStringList modes;
    // Both handlers must be armed before the turns, because completing the last one opens the name
    // entry and the table from inside the loop.
    whenVisible(nameEntry, [&game, &modes] {
        modes << game.gameState();
        QTest::keyClicks(nameEntrySlot().form()->txtName(), QStringLiteral("Eve"));
        nameEntrySlot().form()->command1()->click();
    });
    QString best;
    whenVisible(tableWindow, [&best] {
        const ScoreBoard &board = highScoreSlot().form()->board();
        best = board.high(1)->text() + '|' + board.score(1)->text();
        highScoreSlot().form()->command1()->click();
    });
    for (const auto &[row, faces] : turns) {
        // The dice are scripted before the roll that uses them; the roll must come before the cell
        // is chosen, and the cell before the turn is completed.
        GameBench::scriptFor(game, random, faces);
        game.cmdRollClick();
        game.cellClick(row);
        game.cmdCompleteTurnClick();
    }
    QCOMPARE(int(game.grandTotal()), 300);
    QCOMPARE(modes, QStringList{QStringLiteral("doneHighScore")});
    QCOMPARE(best, QStringLiteral("Eve| 300 "));
    // An empty state marks the score as entered, so the same game is not offered again.
    QCOMPARE(game.gameState(), QString());
    QCOMPARE(HighScoreTable::readFile()->mid(0, 2), (QStringList{QStringLiteral("Eve"), QStringLiteral(" 300 ")}));
}

void TestRecordsInMain::exitUnloadsTheRecordWindows()
{
    auto *main = new Main;
    main->show();
    // the name entry loaded and hidden, as after an OK
    nameEntrySlot().load();
    QPointer<frmMultiPlayerHighScore> table = multiplayerHighScoreSlot().form();
    QVERIFY(table);
    whenVisible(confirmation, [] { confirmationSlot().form()->cmdYes()->click(); });
    QVERIFY(main->close());
    QVERIFY(multiplayerHighScoreSlot().vars.exitOverride);
    QVERIFY(!multiplayerHighScoreSlot().isLoaded());
    QVERIFY(!nameEntrySlot().isLoaded());
    // The slot lets go of the window at once, but the object may be deleted later from the event
    // loop, hence the wait.
    QTRY_VERIFY(table.isNull());
    delete main;
}

// Loaded and hidden at the exit: the multiplayer table goes first, once it
// has been told the program is leaving, then the host dialog (as its Cancel
// would), then the name entry.
void TestRecordsInMain::exitClosesTheWindowsInTurn()
{
    auto *main = new Main;
    main->show();
    QStringList order;
    frmMultiPlayerHighScore *table = multiplayerHighScoreSlot().form();
    QVERIFY(table);
    // The flag is read at the moment of unloading, so the recorded text proves it was set before
    // the table went.
    connect(table, &Form::unloaded, this, [&order] {
        order << (multiplayerHighScoreSlot().vars.exitOverride ? QStringLiteral("table, leaving")
                                                               : QStringLiteral("table"));
    });
    frmConnectToHost *hosts = connectToHostSlot().load(main);
    // Cleared so that a true value seen at unloading must come from the exit.
    connectToHostSlot().vars.cancelled = false;
    connect(hosts, &Form::unloaded, this, [&order] {
        order << (connectToHostSlot().vars.cancelled ? QStringLiteral("hosts, cancelled")
                                                     : QStringLiteral("hosts"));
    });
    connect(nameEntrySlot().load(), &Form::unloaded, this, [&order] { order << QStringLiteral("name entry"); });

    whenVisible(confirmation, [] { confirmationSlot().form()->cmdYes()->click(); });
    QVERIFY(main->close());
    QCOMPARE(order, (QStringList{QStringLiteral("table, leaving"), QStringLiteral("hosts, cancelled"),
                                 QStringLiteral("name entry")}));
    QVERIFY(!connectToHostSlot().isLoaded());
    delete main;
}

QTEST_MAIN(TestRecordsInMain)
#include "tst_recordsinmain.moc"
