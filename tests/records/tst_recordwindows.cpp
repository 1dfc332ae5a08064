/*
 * Drives the score windows as a user would: the single-player table, the multiplayer table, the
 * name entry and the messages around them. The windows run modally, so a test first registers what
 * to do when a window becomes visible, then makes the call that blocks, and checks the results
 * once it returns. FakeSource stands in for the game and records the states the table code sets on
 * it. The window slots are shared by the tests and outlive a single one, so init and cleanup
 * unload them and give every run its own folder.
 */
#include "filetestsupport.h"
#include "modalsupport.h"
#include "modebits.h"

#include "base/twips.h"
#include "base/ui/frmresethighscore.h"
#include "records/highscoretable.h"
#include "records/scoresourceof.h"
#include "records/textlines.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "records/ui/highscore.h"
#include "records/ui/scoreboard.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The game as the tables reach it, through the adapter the main window uses
// for its own game.
class FakeSource
{
public:
    // Tests start with a finished game whose score has not been entered yet. A test that opens the
    // table twice for one source must set this again, because an entry leaves the state empty.
    QString state = QStringLiteral("doneHighScore");
    qint16 total = 0;
    bool filled = true;
    // Holds only states set through setGameState. Tests assign state directly, so their own
    // preparation does not show up here.
    QStringList history;

    QString gameState() const { return state; }
    void setGameState(const QString &s)
    {
        state = s;
        history << s;
    }
    qint16 grandTotal() const { return total; }
    bool isAllFilled() const { return filled; }
};

// The adapter lives on the stack, which works because the call returns only after the table has
// been closed.
static void openTable(FakeSource &game)
{
    ScoreSourceOf<FakeSource> source(game);
    showSinglePlayerHighScores(&source, nullptr);
}

static void enterName(const QString &name)
{
    auto *entry = nameEntrySlot().form();
    // The window may still hold the name from its last showing, so the box is emptied first. The
    // text is typed key by key so that the length limit of the box applies, which setText from
    // code need not show.
    entry->txtName()->clear();
    QTest::keyClicks(entry->txtName(), name);
    entry->command1()->click();
}

static QStringList rowsShown(const ScoreBoard &board)
{
    QStringList rows;
    // Rows count from 1 on the board. The bar keeps name and score apart, so blanks around a score
    // stay visible in a comparison.
    for (int k = 1; k <= ScoreBoard::rowCount; ++k)
        rows << board.high(k)->text() + QLatin1Char('|') + board.score(k)->text();
    return rows;
}

// The single-player table shows its scores with a blank on both sides, unlike the multiplayer
// board, which shows them trimmed.
static QStringList defaultSingleRows()
{
    QStringList rows;
    for (int score = 250; score >= 25; score -= 25)
        rows << QStringLiteral("Tumbo| %1 ").arg(score);
    return rows;
}

class TestRecordWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void firstOpeningShowsTheDefaultTable();
    void withoutAGameTheTableIsOnlyShown();
    void finishedGame_data();
    void finishedGame();
    void nameEntryCloseBoxKeepsTheLastName();
    void nameEntryTakesTwentyCharacters();
    void reset_data();
    void reset();
    void secondRequestDoesNotNest();
    void namesShowAsPlainText();
    void blockedFolderStillShowsATable();
    void unreadableTableTakesNoEntry_data();
    void unreadableTableTakesNoEntry();
    void fullDiskScoreIsSaid();

    void startUpLoadsTheTableHidden();
    void closingOnlyHides_data();
    void closingOnlyHides();
    void multiplayerGameEnd_data();
    void multiplayerGameEnd();
    void multiplayerScoreNotStoredIsSaid_data();
    void multiplayerScoreNotStoredIsSaid();
    void multiplayerReset_data();
    void multiplayerReset();
    void receivedRecordRereadsTheFile();
    void exitUnloadsForGood();

private:
    QStringList tableAtClose(FakeSource &source, bool *asked, const QString &name = QStringLiteral("Zed"));

    ScratchFolder *m_folder = nullptr;
};

void TestRecordWindows::init()
{
    m_folder = new ScratchFolder;
    QVERIFY(m_folder->isValid());
    nameEntrySlot().unload();
    // The name of the last OK outlives its window, so unloading alone would let one test's name
    // turn up in the next.
    nameEntrySlot().vars.PlayerHighScoreName.clear();
    unloadMultiplayerHighScores();
    // Unloaded forms are deleted later, through an event. Delivering these events here makes sure
    // that no form of an earlier test is still around.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestRecordWindows::cleanup()
{
    // Unloads the table before its folder goes away, also when a failed check left the window
    // loaded.
    highScoreSlot().unload();
    delete m_folder;
    m_folder = nullptr;
}

// Opens the single-player table for source, confirms name in the entry if it
// is asked, and gives the rows shown when the table was closed.
QStringList TestRecordWindows::tableAtClose(FakeSource &source, bool *asked, const QString &name)
{
    *asked = false;
    // The name entry may not appear at all, and then this timer would go on waiting and answer a
    // window of a later test. It is therefore deleted below. The QPointer turns null if the timer
    // has already deleted itself, and deleting null does nothing.
    QPointer<QTimer> entryWatch = whenVisible(nameEntry, [asked, name] {
        *asked = true;
        enterName(name);
    });
    QStringList shown;
    whenVisible(tableWindow, [&shown] {
        auto *table = highScoreSlot().form();
        // Read just before the click, since the window is unloaded once the table is closed.
        shown = rowsShown(table->board());
        table->command1()->click();
    });
    openTable(source);
    delete entryWatch.data();
    return shown;
}

// The order matters: layout() uses the value as an index into its list of window sizes.
enum class Window { Single, Multi, NameEntry };
Q_DECLARE_METATYPE(Window)

static QWidget *loadedWindow(Window which)
{
    // Loads the windows without showing them, so the layout can be measured with no modal loop
    // running.
    switch (which) {
    case Window::Single:
        return highScoreSlot().load(nullptr);
    case Window::Multi:
        return multiplayerHighScores();
    case Window::NameEntry:
        return nameEntrySlot().load();
    }
    return nullptr;
}

// A control by its name, or else the label showing that text.
static QWidget *controlOf(QWidget *window, const QString &key)
{
    if (auto *named = window->findChild<QWidget *>(key))
        return named;
    // Titles, heads and row numbers are looked up by their text. This works for "10" because no
    // default score reads the same; the lowest is 25.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text() == key)
            return label;
    }
    return nullptr;
}

void TestRecordWindows::layout_data()
{
    QTest::addColumn<Window>("window");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QRect>("place");
    // Places are left, top, width and height in twips. Rows are 360 twips apart, so row 10 lies 9
    // * 360 = 3240 below row 1: 1440 + 3240 = 4680 here, and 1080 + 3240 = 4320 in the multiplayer
    // window.
    const Window single = Window::Single;
    const Window multi = Window::Multi;
    const Window entry = Window::NameEntry;
    QTest::newRow("single: title") << single << "High Score" << twipRect(1440, 720, 3255, 375);
    QTest::newRow("single: name head") << single << "Player Name" << twipRect(1440, 1080, 2415, 255);
    QTest::newRow("single: score head") << single << "Score" << twipRect(3840, 1080, 855, 255);
    QTest::newRow("single: row 1 number") << single << "1" << twipRect(1320, 1440, 255, 255);
    // The two-digit number starts 90 twips further left than the others checked here, with the
    // same width.
    QTest::newRow("single: row 10 number") << single << "10" << twipRect(1230, 4680, 255, 255);
    QTest::newRow("single: high1") << single << "high1" << twipRect(1560, 1440, 2175, 255);
    QTest::newRow("single: score10") << single << "score10" << twipRect(3960, 4680, 615, 255);
    QTest::newRow("single: OK") << single << "Command1" << twipRect(1440, 5040, 1575, 375);
    QTest::newRow("single: reset") << single << "cmdReset" << twipRect(3120, 5040, 1575, 375);
    QTest::newRow("multi: title") << multi << "Multiplayer High Score" << twipRect(1440, 360, 3255, 375);
    QTest::newRow("multi: name head") << multi << "Player Name" << twipRect(1440, 720, 2415, 255);
    QTest::newRow("multi: row 10 number") << multi << "10" << twipRect(1230, 4320, 255, 255);
    QTest::newRow("multi: high1") << multi << "high1" << twipRect(1560, 1080, 2175, 255);
    QTest::newRow("multi: score10") << multi << "score10" << twipRect(3960, 4320, 615, 255);
    QTest::newRow("multi: OK") << multi << "cmdOK" << twipRect(1440, 4680, 1575, 375);
    QTest::newRow("multi: reset") << multi << "cmdReset" << twipRect(3120, 4680, 1575, 375);
    QTest::newRow("name entry: prompt") << entry << "Please Enter Your Name" << twipRect(480, 480, 2775, 255);
    QTest::newRow("name entry: box") << entry << "txtName" << twipRect(480, 720, 2775, 330);
    QTest::newRow("name entry: OK") << entry << "Command1" << twipRect(1080, 1200, 1575, 375);
}

void TestRecordWindows::layout()
{
    QFETCH(Window, window);
    QFETCH(QString, key);
    QFETCH(QRect, place);
    QWidget *form = loadedWindow(window);
    QVERIFY(form);
    // In the order of Window: single-player table, multiplayer table, name entry.
    const QSize sizes[] = {QSize(twips(5160), twips(5805)), QSize(twips(4950), twips(5370)),
                           QSize(twips(3735), twips(1815))};
    QCOMPARE(form->size(), sizes[int(window)]);
    QWidget *control = controlOf(form, key);
    QVERIFY2(control, qPrintable(key));
    // mapTo gives the place within the form even if the control sits inside another widget, where
    // pos() would be relative to that widget.
    QCOMPARE(QRect(control->mapTo(form, QPoint(0, 0)), control->size()), place);
}

void TestRecordWindows::firstOpeningShowsTheDefaultTable()
{
    FakeSource source;
    // An empty state means there is no score to enter, so the table is only shown.
    source.state = QString();
    bool asked = false;
    QCOMPARE(tableAtClose(source, &asked), defaultSingleRows());
    QVERIFY(!asked);
    // Closing the single-player table unloads it, whereas the multiplayer table is only hidden.
    QVERIFY(!highScoreSlot().isLoaded());
    QCOMPARE(HighScoreTable::readFile(), std::optional<QStringList>(HighScoreTable::defaultLines()));
}

void TestRecordWindows::withoutAGameTheTableIsOnlyShown()
{
    bool asked = false;
    QPointer<QTimer> entryWatch = whenVisible(nameEntry, [&asked] {
        asked = true;
        enterName(QStringLiteral("Zed"));
    });
    QStringList shown;
    whenVisible(tableWindow, [&shown] {
        shown = rowsShown(highScoreSlot().form()->board());
        highScoreSlot().form()->command1()->click();
    });
    // Without a source there is no state or total to look at, and the table must open all the
    // same.
    showSinglePlayerHighScores(nullptr, nullptr);
    delete entryWatch.data();
    QVERIFY(!asked);
    QCOMPARE(shown, defaultSingleRows());
}

void TestRecordWindows::finishedGame_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("row"); // 0: not entered
    const QString done = QStringLiteral("doneHighScore");
    // Three things are needed for an entry: the state doneHighScore, a full card, and a total
    // above the tenth score of 25. The rows further down each break one of them.
    QTest::newRow("200 goes below the 200") << 200 << true << done << 4;
    QTest::newRow("26 takes the last row") << 26 << true << done << 10;
    QTest::newRow("above the best") << 400 << true << done << 1;
    QTest::newRow("25 equals the last row") << 25 << true << done << 0;
    QTest::newRow("card not full") << 200 << false << done << 0;
    QTest::newRow("during a game") << 200 << true << QStringLiteral("singleplayergame") << 0;
    QTest::newRow("game already entered") << 200 << true << QString() << 0;
    QTest::newRow("two-player game") << 200 << true << QStringLiteral("multiplayergame") << 0;
}

void TestRecordWindows::finishedGame()
{
    QFETCH(int, total);
    QFETCH(bool, filled);
    QFETCH(QString, state);
    QFETCH(int, row);
    FakeSource source;
    source.total = qint16(total);
    source.filled = filled;
    source.state = state;
    bool asked = false;
    const QStringList shown = tableAtClose(source, &asked);

    QStringList expected = defaultSingleRows();
    if (row) {
        // Inserting before index row - 1 and dropping the last row mirrors what the table does.
        // For 200 the expected rows are 250, 225, 200, 200 (new), 175 and so on down to 50.
        expected.insert(row - 1, QStringLiteral("Zed| %1 ").arg(total));
        expected.removeLast();
    }
    QCOMPARE(asked, row != 0);
    QCOMPARE(shown, expected);
    // An entry passes through "done" and ends with an empty state, which keeps the same game from
    // being entered twice. Without an entry the state is not set at all.
    QCOMPARE(source.history, row ? QStringList({QStringLiteral("done"), QString()}) : QStringList());
    const QStringList lines = *HighScoreTable::readFile();
    for (int k = 1; k <= 10; ++k)
        QCOMPARE(lines.at(2 * k - 2) + '|' + lines.at(2 * k - 1), expected.at(k - 1));
}

void TestRecordWindows::nameEntryCloseBoxKeepsTheLastName()
{
    FakeSource source;
    // No name has been confirmed yet, so the close box leaves an empty one. This table stores it
    // as it is; the multiplayer table would put its placeholder there.
    source.total = 300;
    // closed before any OK: stored with an empty name
    whenVisible(nameEntry, [] { nameEntrySlot().form()->close(); });
    whenVisible(tableWindow, [] { highScoreSlot().form()->close(); });
    openTable(source);
    QCOMPARE(HighScoreTable::readFile()->mid(0, 2), (QStringList{QString(), QStringLiteral(" 300 ")}));
    QCOMPARE(source.state, QString());

    // OK keeps the window and the typed name
    source.state = QStringLiteral("doneHighScore");
    source.total = 310;
    bool asked = false;
    tableAtClose(source, &asked, QStringLiteral("Ann"));
    QVERIFY(asked);
    QVERIFY(nameEntrySlot().isLoaded());

    // the box still holds "Ann"; another name typed and the close box used:
    // the score goes under the name of the last OK
    source.state = QStringLiteral("doneHighScore");
    source.total = 320;
    QString boxAtOpening;
    whenVisible(nameEntry, [&boxAtOpening] {
        boxAtOpening = nameEntrySlot().form()->txtName()->text();
        // What is typed here does not matter, as only OK takes over the contents of the box.
        QTest::keyClicks(nameEntrySlot().form()->txtName(), QStringLiteral("Bob"));
        nameEntrySlot().form()->close();
    });
    whenVisible(tableWindow, [] { highScoreSlot().form()->command1()->click(); });
    openTable(source);
    QCOMPARE(boxAtOpening, QStringLiteral("Ann"));
    QCOMPARE(HighScoreTable::readFile()->mid(0, 6),
             (QStringList{QStringLiteral("Ann"), QStringLiteral(" 320 "), QStringLiteral("Ann"),
                          QStringLiteral(" 310 "), QString(), QStringLiteral(" 300 ")}));

    // unloaded by the close box: the next showing starts empty
    source.state = QStringLiteral("doneHighScore");
    source.total = 330;
    whenVisible(nameEntry, [&boxAtOpening] {
        boxAtOpening = nameEntrySlot().form()->txtName()->text();
        enterName(QStringLiteral("Cy"));
    });
    whenVisible(tableWindow, [] { highScoreSlot().form()->command1()->click(); });
    openTable(source);
    QCOMPARE(boxAtOpening, QString());
    QCOMPARE(HighScoreTable::readFile()->at(0), QStringLiteral("Cy"));
}

void TestRecordWindows::nameEntryTakesTwentyCharacters()
{
    // Registered before the call because askPlayerName does not return until the window is
    // answered.
    whenVisible(nameEntry, [] {
        QLineEdit *box = nameEntrySlot().form()->txtName();
        QCOMPARE(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        QTest::keyClicks(box, QStringLiteral(" Bartholomew Fitzgerald "));
        // The Return key in the box has to work like a click on OK.
        QTest::keyClick(box, Qt::Key_Return);
    });
    // The leading blank counts and is kept: 1 + 11 + 1 + 7 makes 20 characters, and the remaining
    // "ald " is not accepted by the box.
    QCOMPARE(askPlayerName(), std::optional<QString>(QStringLiteral(" Bartholomew Fitzger")));
    QVERIFY(nameEntrySlot().isLoaded());
    QVERIFY(!nameEntrySlot().form()->isVisible());
}

void TestRecordWindows::reset_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestRecordWindows::reset()
{
    QFETCH(bool, yes);
    // Ann's 300 goes in at the top and pushes out the 25, so the tenth score is now 50.
    QVERIFY(HighScoreTable::writeFile(HighScoreTable::withEntry(HighScoreTable::defaultLines(), 1,
                                                                QStringLiteral("Ann"), 300)));
    const QByteArray own = fileBytes(HighScoreTable::fileName());
    // 40 is below the tenth row now and above it after a reset
    FakeSource source;
    source.total = 40;
    bool asked = false;
    QPointer<QTimer> entryWatch = whenVisible(nameEntry, [&asked] {
        asked = true;
        enterName(QStringLiteral("Zed"));
    });
    QStringList before;
    QStringList after;
    whenVisible(tableWindow, [&, yes] {
        auto *table = highScoreSlot().form();
        before = rowsShown(table->board());
        // The answer has to be registered before the reset button is clicked, because that click
        // returns only after the question has been answered.
        whenVisible(confirmation, [yes] {
            auto *question = confirmationSlot().form();
            (yes ? question->cmdYes() : question->cmdNo())->click();
        });
        table->cmdReset()->click();
        // Read while the table is still open, so this shows that the reset refreshes the window
        // and not only the file.
        after = rowsShown(table->board());
        table->command1()->click();
    });
    openTable(source);
    delete entryWatch.data();

    QCOMPARE(before.at(0), QStringLiteral("Ann| 300 "));
    QCOMPARE(after, yes ? defaultSingleRows() : before);
    if (yes)
        QCOMPARE(*HighScoreTable::readFile(), HighScoreTable::defaultLines());
    else
        QCOMPARE(fileBytes(HighScoreTable::fileName()), own);
    // A reset does not go back to the finished game while the table is open, although 40 would now
    // qualify. The state is left alone too, so the score is not lost.
    QVERIFY(!asked);
    QCOMPARE(source.state, QStringLiteral("doneHighScore"));

    // the next opening tests the same total again
    QStringList shown = tableAtClose(source, &asked);
    // After a yes the tenth score is 25 again, so 40 gets in and takes row 10. After a no it is
    // still 50 and nothing is asked.
    QCOMPARE(asked, yes);
    QCOMPARE(shown.at(9), yes ? QStringLiteral("Zed| 40 ") : QStringLiteral("Tumbo| 50 "));
}

void TestRecordWindows::secondRequestDoesNotNest()
{
    FakeSource source;
    source.total = 300;
    // Loads the table first, so that the check for 500 below has rows to beat and a file exists
    // whose bytes can be compared.
    multiplayerHighScores();
    const QByteArray multiBefore = fileBytes(MultiHighScoreTable::fileName());
    bool innerReturned = false;
    // Starts with a value, so that nullopt at the end can only come from the inner call.
    std::optional<QString> innerName = QStringLiteral("unset");
    whenVisible(nameEntry, [&] {
        // The requests made while the name entry is open must return at once and do nothing. The
        // 500 would head both tables, so it would be seen if one of them got through.
        innerName = askPlayerName();
        FakeSource other;
        other.total = 500;
        openTable(other);
        checkMultiplayerHighScore(500);
        innerReturned = true;
        // The first request must still work after the refused ones, and its score must go in under
        // this name.
        enterName(QStringLiteral("Outer"));
    });
    whenVisible(tableWindow, [] { highScoreSlot().form()->command1()->click(); });
    openTable(source);
    QVERIFY(innerReturned);
    QCOMPARE(innerName, std::nullopt);
    QCOMPARE(HighScoreTable::readFile()->mid(0, 4),
             (QStringList{QStringLiteral("Outer"), QStringLiteral(" 300 "), QStringLiteral("Tumbo"),
                          QStringLiteral(" 250 ")}));
    QCOMPARE(fileBytes(MultiHighScoreTable::fileName()), multiBefore);
}

void TestRecordWindows::namesShowAsPlainText()
{
    FakeSource source;
    source.total = 300;
    bool asked = false;
    const QString markup = QStringLiteral("<b>Bold</b>");
    const QStringList shown = tableAtClose(source, &asked, markup);
    QCOMPARE(shown.at(0), markup + QStringLiteral("| 300 "));

    checkMultiplayerHighScore(0); // loads the table
    whenVisible(nameEntry, [markup] { enterName(markup); });
    checkMultiplayerHighScore(300);
    const ScoreBoard &board = multiplayerHighScores()->board();
    QCOMPARE(board.high(1)->text(), markup);
    // text() returns the markup unchanged whatever the format is, so the format needs its own
    // check. With the default automatic detection a QLabel would show the name in bold.
    QCOMPARE(board.high(1)->textFormat(), Qt::PlainText);
}

void TestRecordWindows::blockedFolderStillShowsATable()
{
    // The table file can be neither read nor written now, so the rows shown can come only from the
    // defaults in memory.
    QVERIFY(blockFile(HighScoreTable::fileName()));
    FakeSource source;
    source.total = 300;
    bool asked = false;
    QString said;
    QPointer<QTimer> warningWatch = answerWarning(&said);
    const QStringList shown = tableAtClose(source, &asked);
    delete warningWatch.data();
    // The name is asked even so; the failure comes to light only when the score is to be stored.
    QVERIFY(asked);
    QCOMPARE(shown, defaultSingleRows());
    // not stored, and said so; the game is done with all the same
    QCOMPARE(said, QStringLiteral("Your score of 300 cannot be stored while highscore.dat cannot be read (file to "
                                  "open is a directory); the file is left as it is"));
    // The empty state means that opening the table again does not ask for this score a second
    // time.
    QCOMPARE(source.state, QString());
}

void TestRecordWindows::unreadableTableTakesNoEntry_data()
{
    QTest::addColumn<bool>("fromTheStart"); // else only once the name is asked
    QTest::newRow("unreadable when the table opens") << true;
    QTest::newRow("unreadable when the name is confirmed") << false;
}

// Neither the default table shown for it nor the rows read before it became
// unreadable go over a file that cannot be read. The user is told when the
// score would be stored, and its name is not asked again.
void TestRecordWindows::unreadableTableTakesNoEntry()
{
    QFETCH(bool, fromTheStart);
    const QString name = HighScoreTable::fileName();
    QVERIFY(HighScoreTable::writeFile(
        HighScoreTable::withEntry(HighScoreTable::defaultLines(), 1, QStringLiteral("Ann"), 300)));
    // Taken before the permissions are removed, as the reference for the comparisons at the end.
    const QByteArray own = fileBytes(name);
    if (fromTheStart)
        QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions()));
    FakeSource source;
    source.total = 280;
    bool asked = false;
    bool saidAfterTheName = false;
    QString said;
    {
        // Taking away the permission bits has an effect only while the process is really bound by
        // them, which isHeld confirms.
        HeldToModeBits held;
        QVERIFY(held.isHeld());
        QPointer<QTimer> entryWatch = whenVisible(nameEntry, [&asked, name] {
            asked = true;
            // In the second case the file is read normally at first and becomes unreadable here,
            // between the question and the storing. In the first case this changes nothing.
            QFile::setPermissions(name, QFileDevice::Permissions());
            enterName(QStringLiteral("Zed"));
        });
        QPointer<QTimer> warningWatch = whenVisible(warningBox, [&] {
            // Copies the state of asked at the moment of the warning, which fixes the order: first
            // the name, then the message.
            saidAfterTheName = asked;
            said = warningBox()->text();
            warningBox()->button(QMessageBox::Ok)->click();
        });
        whenVisible(tableWindow, [] { highScoreSlot().form()->command1()->click(); });
        openTable(source);
        delete entryWatch.data();
        delete warningWatch.data();
    }
    QCOMPARE(fileBytes(name), own);
    QVERIFY(asked);
    QVERIFY(saidAfterTheName);
    QCOMPARE(said, QStringLiteral("Your score of 280 cannot be stored while highscore.dat cannot be read (Permission "
                                  "denied); the file is left as it is"));
    // The game goes through the same states as after a successful entry, although nothing was
    // stored.
    QCOMPARE(source.history, (QStringList{QStringLiteral("done"), QString()}));

    // readable again: the next opening shows the stored rows and asks nothing
    QVERIFY(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    said.clear();
    QPointer<QTimer> warningWatch = answerWarning(&said);
    const QStringList shown = tableAtClose(source, &asked);
    delete warningWatch.data();
    // tableAtClose sets asked to false first, so this speaks of the second opening only. The empty
    // state of the source is what prevents the question.
    QVERIFY(!asked);
    QVERIFY(said.isEmpty());
    QCOMPARE(shown.mid(0, 2), (QStringList{QStringLiteral("Ann| 300 "), QStringLiteral("Tumbo| 250 ")}));
    QCOMPARE(fileBytes(name), own);
}

// A folder that takes no new file: the score is said not to be stored, and
// the old table stays as it was.
void TestRecordWindows::fullDiskScoreIsSaid()
{
    QVERIFY(HighScoreTable::writeFile(HighScoreTable::defaultLines()));
    const QByteArray own = fileBytes(HighScoreTable::fileName());
    FakeSource source;
    source.total = 280;
    std::unique_ptr<FullDisk> full;
    QString said;
    QPointer<QTimer> entryWatch = whenVisible(nameEntry, [&full] {
        // The disk becomes full only now, so that opening and reading the table work and the write
        // is what fails. The object is held outside the callback because it has to last until the
        // score has been stored.
        full = std::make_unique<FullDisk>();
        enterName(QStringLiteral("Zed"));
    });
    QPointer<QTimer> warningWatch = answerWarning(&said);
    whenVisible(tableWindow, [] { highScoreSlot().form()->command1()->click(); });
    openTable(source);
    // Ends the full disk before the checks, so that these do not run under it.
    full.reset();
    delete entryWatch.data();
    delete warningWatch.data();
    QCOMPARE(said, QStringLiteral("Your score of 280 could not be stored: highscore.dat could not be written (File "
                                  "too large)"));
    QCOMPARE(fileBytes(HighScoreTable::fileName()), own);
    QCOMPARE(source.state, QString());
}

void TestRecordWindows::startUpLoadsTheTableHidden()
{
    QVERIFY(!QFile::exists(MultiHighScoreTable::fileName()));
    // Loading alone reads the table and, as there is no file yet, writes the defaults. The window
    // stays hidden.
    frmMultiPlayerHighScore *form = multiplayerHighScores();
    QVERIFY(form);
    QVERIFY(!form->isVisible());
    QVERIFY(!multiplayerHighScoreSlot().vars.exitOverride);
    QVERIFY(QFile::exists(MultiHighScoreTable::fileName()));
    QCOMPARE(form->board().high(1)->text(), QStringLiteral("Tumbo Multiplayer"));
    QCOMPARE(form->board().score(1)->text(), QStringLiteral("250"));
    QCOMPARE(form->board().score(10)->text(), QStringLiteral("25"));
}

void TestRecordWindows::closingOnlyHides_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("OK") << false;
    QTest::newRow("close box") << true;
}

void TestRecordWindows::closingOnlyHides()
{
    QFETCH(bool, closeBox);
    // The QPointer turns null if the form is destroyed, which a plain pointer would not show.
    QPointer<frmMultiPlayerHighScore> form = multiplayerHighScores();
    whenVisible(multiWindow, [closeBox] {
        auto *f = multiplayerHighScoreSlot().form();
        if (closeBox)
            f->close();
        else
            f->cmdOK()->click();
    });
    showMultiplayerHighScores();
    // A form that was marked for deletion on closing would be gone after this, so the check below
    // covers delayed deletion as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(form);
    QVERIFY(!form->isVisible());
    QCOMPARE(multiplayerHighScoreSlot().form(), form.data());

    // a game won afterwards goes into those rows
    whenVisible(nameEntry, [] { enterName(QStringLiteral("Mia")); });
    // The 200 goes below the default 200 of row 3 and so into row 4 of the same, now hidden, form.
    checkMultiplayerHighScore(200);
    QCOMPARE(form->board().high(4)->text(), QStringLiteral("Mia"));
    QCOMPARE(form->board().high(3)->text(), QStringLiteral("Tumbo Multiplayer"));
}

void TestRecordWindows::multiplayerGameEnd_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row"); // 0: not asked
    QTest::addColumn<QString>("shown");
    QTest::newRow("200 goes below the 200") << 200 << QStringLiteral("Mia") << 4 << QStringLiteral("Mia");
    QTest::newRow("25 equals the last row") << 25 << QStringLiteral("Mia") << 0 << QString();
    // An empty name line would make the reader drop the whole table, so a name left empty or blank
    // is replaced by the placeholder.
    QTest::newRow("empty name") << 300 << QString() << 1 << MultiHighScoreTable::placeholderName();
    QTest::newRow("blank name") << 300 << QStringLiteral("   ") << 1 << MultiHighScoreTable::placeholderName();
}

void TestRecordWindows::multiplayerGameEnd()
{
    QFETCH(int, total);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, shown);
    frmMultiPlayerHighScore *form = multiplayerHighScores();
    bool asked = false;
    QPointer<QTimer> watch = whenVisible(nameEntry, [&asked, typed] {
        asked = true;
        enterName(typed);
    });
    checkMultiplayerHighScore(qint16(total));
    delete watch.data();
    QCOMPARE(asked, row != 0);
    if (row) {
        QCOMPARE(form->board().high(row)->text(), shown);
        QCOMPARE(form->board().score(row)->text(), QString::number(total));
    }
    // the file still holds ten sound rows: reading it again changes nothing
    const MultiHighScoreTable::Rows rows = form->table().rows();
    // If a stored row failed its check, this would replace the table with the defaults and the
    // comparison below would fail.
    reloadMultiplayerHighScores();
    QCOMPARE(form->table().rows(), rows);
    // An entry pushes the 25 out and leaves 50 in the last row; without one the 25 stays.
    QCOMPARE(form->board().score(10)->text(), row ? QStringLiteral("50") : QStringLiteral("25"));
}

void TestRecordWindows::multiplayerScoreNotStoredIsSaid_data()
{
    QTest::addColumn<bool>("unreadable"); // else the disk is full
    QTest::addColumn<QString>("said");
    QTest::newRow("the file cannot be read")
        << true
        << "Your score of 300 cannot be stored while multihighscore.dat cannot be read (Permission denied); the file "
           "is left as it is";
    QTest::newRow("the disk is full")
        << false << "Your score of 300 could not be stored: multihighscore.dat could not be written (File too large)";
}

// The name is asked, and then the user is told the score is not stored;
// the file and the rows stay as they were.
void TestRecordWindows::multiplayerScoreNotStoredIsSaid()
{
    QFETCH(bool, unreadable);
    QFETCH(QString, said);
    // Loaded while the file is still readable, so the form holds the stored rows before anything
    // is made to fail.
    frmMultiPlayerHighScore *form = multiplayerHighScores();
    const QByteArray stored = fileBytes(MultiHighScoreTable::fileName());
    const MultiHighScoreTable::Rows rows = form->table().rows();
    if (unreadable)
        QVERIFY(QFile::setPermissions(MultiHighScoreTable::fileName(), QFileDevice::Permissions()));
    bool asked = false;
    QString shown;
    {
        HeldToModeBits held;
        QVERIFY(held.isHeld());
        std::unique_ptr<FullDisk> full;
        QPointer<QTimer> entryWatch = whenVisible(nameEntry, [&asked, &full, unreadable] {
            asked = true;
            if (!unreadable)
                full = std::make_unique<FullDisk>();
            enterName(QStringLiteral("Mia"));
        });
        QPointer<QTimer> warningWatch = answerWarning(&shown);
        checkMultiplayerHighScore(300);
        full.reset();
        delete entryWatch.data();
        delete warningWatch.data();
    }
    // Done in both cases, which does no harm after the full disk. It comes before the checks so
    // that a failing one does not leave the file without permissions.
    QVERIFY(QFile::setPermissions(MultiHighScoreTable::fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(asked);
    QCOMPARE(shown, said);
    QCOMPARE(fileBytes(MultiHighScoreTable::fileName()), stored);
    QCOMPARE(form->table().rows(), rows);
}

void TestRecordWindows::multiplayerReset_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestRecordWindows::multiplayerReset()
{
    QFETCH(bool, yes);
    frmMultiPlayerHighScore *form = multiplayerHighScores();
    // Gives the file a top row that differs from the defaults, so that yes and no lead to
    // different results.
    QCOMPARE(form->insertRecord(QStringLiteral("Mia"), 300), MultiHighScoreTable::Insert::Entered);
    const QByteArray own = fileBytes(MultiHighScoreTable::fileName());
    QString afterReset;
    whenVisible(multiWindow, [&afterReset, yes] {
        auto *f = multiplayerHighScoreSlot().form();
        // The question opens inside the click on the reset button, so its answer is registered
        // first, from within the callback of the table.
        whenVisible(confirmation, [yes] {
            auto *question = confirmationSlot().form();
            (yes ? question->cmdYes() : question->cmdNo())->click();
        });
        f->cmdReset()->click();
        afterReset = f->board().high(1)->text();
        f->cmdOK()->click();
    });
    showMultiplayerHighScores();
    QCOMPARE(afterReset, yes ? QStringLiteral("Tumbo Multiplayer") : QStringLiteral("Mia"));
    // After a no, the bytes must be unchanged: the file was not even written again with the same
    // rows.
    if (yes)
        QCOMPARE(form->table().rows(), MultiHighScoreTable::defaultRows());
    else
        QCOMPARE(fileBytes(MultiHighScoreTable::fileName()), own);
}

void TestRecordWindows::receivedRecordRereadsTheFile()
{
    frmMultiPlayerHighScore *form = multiplayerHighScores();
    // the file changed behind the window (a later letter, which passes)
    QStringList lines = MultiHighScoreTable::defaultLines();
    lines[1] = QStringLiteral("Tumbo Multiplayar");
    QVERIFY(TextLines::write(MultiHighScoreTable::fileName(), lines));
    // 210 goes between 225 and 200 into row 3, without a question to the user. The changed name in
    // row 1 shows that the record was put into the rows of the file, not into those the window
    // held before.
    insertReceivedMultiplayerRecord(QStringLiteral("Peer\r\nName"), 210);
    QCOMPARE(form->board().high(1)->text(), QStringLiteral("Tumbo Multiplayar"));
    QCOMPARE(form->board().high(3)->text(), QStringLiteral("PeerName"));
    const QByteArray stored = fileBytes(MultiHighScoreTable::fileName());
    QVERIFY(QFile::remove(MultiHighScoreTable::fileName()));
    QVERIFY(putFile(MultiHighScoreTable::fileName(), stored));
    const QDateTime written = QFileInfo(MultiHighScoreTable::fileName()).lastModified();
    // Gives the clock time to move on, so that a second write would leave a different modification
    // time. The bytes alone could be the same after a rewrite.
    QTest::qWait(20);
    // The blank at the end does not make this a new record, as names are compared after trimming.
    insertReceivedMultiplayerRecord(QStringLiteral("PeerName "), 210);
    QCOMPARE(fileBytes(MultiHighScoreTable::fileName()), stored);
    QCOMPARE(QFileInfo(MultiHighScoreTable::fileName()).lastModified(), written);
}

void TestRecordWindows::exitUnloadsForGood()
{
    QPointer<frmMultiPlayerHighScore> form = multiplayerHighScores();
    unloadMultiplayerHighScores();
    QVERIFY(multiplayerHighScoreSlot().vars.exitOverride);
    QVERIFY(!multiplayerHighScoreSlot().isLoaded());
    // The form is deleted through the event loop, not within the call, so the test has to wait
    // while events are processed.
    QTRY_VERIFY(form.isNull());
    // unloading what is not loaded does nothing
    unloadMultiplayerHighScores();
    // Asking for the window again loads a new one and clears the exit flag that the unloading had
    // set.
    QVERIFY(multiplayerHighScores());
    QVERIFY(!multiplayerHighScoreSlot().vars.exitOverride);
}

// These tests use widgets, so they need a QApplication, which this macro creates.
QTEST_MAIN(TestRecordWindows)
#include "tst_recordwindows.moc"
