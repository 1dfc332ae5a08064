#include "filetestsupport.h"
#include "modalsupport.h"

#include "records/multihighscoretable.h"
#include "records/ui/scoreboard.h"
#include "window/ui/main.h"
#include "window/ui/mainmenus.h"

#include <QAction>
#include <QLabel>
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
    void exitUnloadsTheRecordWindows();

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
    QTRY_VERIFY(table.isNull());
    delete main;
}

QTEST_MAIN(TestRecordsInMain)
#include "tst_recordsinmain.moc"
