/*
 * Drives a real Main window through its menu actions, setText() and close(), then compares the
 * widgets, config.dat and the outgoing messages with expected values. Each case goes through
 * startMain(), which puts an optional config.dat in the current folder before it builds the
 * window, and then gives the game a Link that records messages in m_sent. A modal window holds up
 * the call that opens it, so whenModal() or answerConfirmation() has to be armed before that call.
 * The about box and the confirmation live in slots reached through free functions rather than in
 * Main, and the about box is unloaded separately after each case.
 */
#include "base/ui/frmresethighscore.h"
#include "base/ui/linebox.h"
#include "game/game.h"
#include "game/gamesender.h"
#include "game/socketsender.h"
#include "game/ui/dicepanel.h"
#include "game/ui/gamearea.h"
#include "link/loopbackpair.h"
#include "window/maintimers.h"
#include "window/ui/colourdialog.h"
#include "window/ui/fixedwindowsize.h"
#include "window/ui/frmabout.h"
#include "window/ui/main.h"
#include "window/ui/mainexit.h"
#include "window/ui/mainmenus.h"
#include "window/ui/messageviewer.h"
#include "window/ui/optionsmenu.h"
#include "window/ui/statusarea.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

// The main window as a whole: its start-up, its options and colours, the
// message viewer, the fixed size, the about box and the exit. Every case
// starts the window afresh in an empty folder of its own.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first case, while init() and cleanup() go around each case
    // and, where a case has a _data function, around each of its rows.
    void initTestCase();
    void init();
    void cleanup();

    void startUpState();
    void startUpCreatesTheDefaultFile();
    // A _data function fills the table for the case of the same name, which then runs once per row
    // and reads its columns with QFETCH.
    void startUpAppliesTheFile_data();
    void startUpAppliesTheFile();
    void unwritableFileIsReportedInTheViewer();

    void namedColourRepaintsAndSends();
    void colourChosenDuringPeersTurn();
    void colourGoesOnTheGameSocketOnlyWhileConnected();
    void customColour_data();
    void customColour();
    void highlightHoldRunsTheHoldClicks();
    void highlightHoldResendsTheHoldsInATwoPlayerTurn_data();
    void highlightHoldResendsTheHoldsInATwoPlayerTurn();

    void viewerShowsPlainTextAndTheNewestLine();
    void viewerLeavesCtrlCToTheMenu();
    void viewerDropsTheOldestLinesPastItsLimit();
    void viewerKeepsItsCharacterLimit_data();
    void viewerKeepsItsCharacterLimit();
    void viewerTakesTheLinesOfOneEventInOneEdit();
    void viewerShowsAVeryLongLineInPieces();

    void sizeStaysFixed();

    void aboutBoxIsSingleAndFresh();

    void exitRefusedWhileConnected();
    void exitAnsweredNo_data();
    void exitAnsweredNo();
    void exitAnsweredYes();
    void exitRestoresAMinimisedWindow();
    void exitWithAnUnwritableFileStillLeaves();

private:
    // A null config writes no file, so the window starts without one. An empty but non-null array
    // would write an empty file, which is a different start.
    void startMain(const QByteArray &config = QByteArray());
    static QByteArray fileBytes(const QString &name);
    static void writeFile(const QString &name, const QByteArray &bytes);

    // stands in for a connected game connection
    struct Link : GameSender {
        // Not owned: it points at m_sent, so the list has to live at least as long as the link.
        QStringList *sent;
        explicit Link(QStringList *to) : sent(to) {}
        void sendGameMessage(const QString &message) override { *sent << message; }
        // Claims a connection at all times, so code that asks first goes on to send and the
        // message can be checked without a socket.
        bool linkConnected() const override { return true; }
    };

    // Created in init() and removed in cleanup(), so a config.dat written by one case is not there
    // for the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Messages in the order the game sent them. Cases clear it just before the action under test,
    // so that messages from their own set-up don't count.
    QStringList m_sent;
    // Declared after m_sent, whose address it takes, and before m_main, which is therefore
    // destroyed first while the sender it was given still exists.
    Link m_link{&m_sent};
    std::unique_ptr<Main> m_main;
};

// Six lines, each ended by CR LF. The third is the colour; the others are the toggles for
// combinations, the other player's combinations, chat voice, highlight hold and fireworks.
// Highlight hold is the one that starts off.
static const QByteArray defaultFile = QByteArrayLiteral("enable\r\nenable\r\nred\r\nenable\r\ndisable\r\nenable\r\n");

// Runs `answer` on the first modal window of type T once it is up. The check
// runs from a timer, so it also runs inside the nested loop of a modal window.
template <class T>
static void whenModal(std::function<void(T *)> answer)
{
    // Has no parent, so it must delete itself, which both exits of the handler below do.
    auto *poll = new QTimer;
    // Shared because the handler outlives this function: whenModal() returns at once and the timer
    // fires later, from whichever event loop is running then.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, started] {
        // qobject_cast gives null both when no modal window is up and when the one on top has
        // another type, so the timer goes on polling. This lets two answers for different types be
        // armed together.
        if (T *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Scheduled before the answer runs, because answering closes the window and lets the
            // held-up call go on.
            poll->deleteLater();
            answer(window);
        } else if (started->elapsed() > 5000) {
            // Gives up about five seconds after arming, so a window that never comes is reported
            // as a failure instead of being polled for without end.
            poll->deleteLater();
            QFAIL("no modal window came up");
        }
    });
    // With an interval of zero the timer fires whenever the event loop has handled its pending
    // events, so the window is answered soon after it appears.
    poll->start(0);
}

static void answerConfirmation(bool yes)
{
    // The question asked on exit is a frmResetHighScore form, so that is the type to wait for.
    whenModal<frmResetHighScore>([yes](frmResetHighScore *form) {
        (yes ? form->cmdYes() : form->cmdNo())->click();
    });
}

void TestMainWindow::initTestCase()
{
    // Cases close their windows. Without this, closing the last visible one would ask the
    // application to quit while later cases still need running event loops.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMainWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // config.dat is named without a path, so changing the current folder decides which file both
    // the window and the helpers use.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_sent.clear();
}

void TestMainWindow::cleanup()
{
    // The window goes first, while its folder, m_link and m_sent still exist.
    m_main.reset();
    // The about box has no parent widget, so destroying the main window does not take it along.
    // Left loaded, it would show up in the next case.
    aboutSlot().unload();
    // The process has to leave the folder before it is removed, since some platforms refuse to
    // delete a current directory.
    QDir::setCurrent(QDir::tempPath());
    m_dir.reset();
}

void TestMainWindow::startMain(const QByteArray &config)
{
    // Has to come before Main is constructed, so that the options are there to be read at
    // start-up.
    if (!config.isNull())
        writeFile(QStringLiteral("config.dat"), config);
    m_main = std::make_unique<Main>();
    // Replaces the sender after construction, so m_sent records what the game sends from here on.
    m_main->game().setSender(&m_link);
    m_main->show();
    // Showing a window is asynchronous. Waiting here means sizes, visibility and scroll positions
    // are tested on a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

QByteArray TestMainWindow::fileBytes(const QString &name)
{
    QFile file(name);
    // The marker keeps a missing or unreadable file apart from an empty one. The file is opened
    // without text mode, so line ends are compared byte for byte.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void TestMainWindow::writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestMainWindow::startUpState()
{
    startMain();
    MainMenus &menus = *m_main->menus();
    QCOMPARE(m_main->viewer()->text(), QStringLiteral("Welcome to Tumbo 2"));
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Tumbo Version 2"));
    QCOMPARE(m_main->title, QStringLiteral("Tumbo Version 2"));
    QCOMPARE(m_main->version, QStringLiteral("Tumbo Version 2.0"));
    QVERIFY(m_main->statusArea()->lblCaption()->text().startsWith(QStringLiteral("Tumbo Version 2.0 ")));
    // With neither a game nor a connection, these two items are off. An enabled Cancel Connection
    // is also what makes the exit refuse, as exitRefusedWhileConnected() shows.
    QVERIFY(!menus.mnuNewMultiplayerGame->isEnabled());
    QVERIFY(!menus.mnuCancelConnection->isEnabled());
    // Roll and Complete Turn are enabled as menu items even with no game running, while the
    // buttons of the same purpose, checked below, are off.
    for (QAction *enabled : {menus.mnuNewSinglePlayerGame, menus.mnuExit, menus.mnuAboutTumbo, menus.mnuSetupHost,
                             menus.mnuConnectToHost, menus.mnuRoll, menus.mnuCompleteTurn})
        QVERIFY2(enabled->isEnabled(), qPrintable(enabled->objectName()));

    // no game runs: nothing to roll, complete, hold or send
    const Game &game = m_main->game();
    QCOMPARE(game.gameState(), QString());
    QVERIFY(!game.cmdRollEnabled());
    QVERIFY(!game.cmdCompleteTurnEnabled());
    QVERIFY(!game.holds().isEnabled());
    QVERIFY(!game.cmdSendEnabled());
    const DicePanel &dice = *m_main->gameArea()->dicePanel();
    QVERIFY(!dice.cmdRoll()->isEnabled());
    QVERIFY(!dice.cmdCompleteTurn()->isEnabled());
    for (int n = 1; n <= 5; ++n)
        QVERIFY(!dice.chkhold(n)->isEnabled());

    // Cells 1 to 36 start in the button face colour and not opaque. Cell 37 has a plain colour of
    // its own and is checked apart from them.
    for (int cell = 1; cell <= 36; ++cell) {
        QCOMPARE(m_main->game().card().backColour(cell), Colours::buttonFace);
        QVERIFY(!m_main->game().card().isOpaque(cell));
    }
    QCOMPARE(m_main->game().card().backColour(37), Colours::plainButton);
    // lblRed is the highlight colour in use and lblPlayerOne the local player's own choice. They
    // start equal and can differ later, see colourChosenDuringPeersTurn().
    QCOMPARE(m_main->game().colours().lblRed, Colours::red);
    QCOMPARE(m_main->game().colours().lblPlayerOne, Colours::red);
    QCOMPARE(m_main->game().colours().lblplayertwo, Colours::buttonFace);
    QVERIFY(menus.mnuRed->isChecked());

    QCOMPARE(m_main->clientArea()->size(), QSize(629, 450));
    // The confirmation form is loaded at start-up but stays hidden until an exit needs it.
    QVERIFY(confirmationSlot().isLoaded());
    QVERIFY(!confirmationSlot().form()->isVisible());

    const MainTimers &timers = *m_main->timers();
    const std::pair<const QTimer *, int> expected[] = {{&timers.Fireworks, 50},
                                                       {&timers.tmrElkAnimate, 50},
                                                       {&timers.tmrStateChecker, 50},
                                                       {&timers.Timer1, 1000},
                                                       {&timers.pingRemoteUser, 5000}};
    // The timers run from start-up on, whether or not a game is in progress; the intervals are in
    // milliseconds.
    for (const auto &[timer, interval] : expected) {
        QVERIFY2(timer->isActive(), qPrintable(timer->objectName()));
        QCOMPARE(timer->interval(), interval);
    }
}

void TestMainWindow::startUpCreatesTheDefaultFile()
{
    QVERIFY(!QFile::exists(QStringLiteral("config.dat")));
    startMain();
    QCOMPARE(fileBytes(QStringLiteral("config.dat")), defaultFile);
    // silently: the welcome stays the only line
    QCOMPARE(m_main->viewer()->text(), QStringLiteral("Welcome to Tumbo 2"));
}

void TestMainWindow::startUpAppliesTheFile_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("colourItem");
    QTest::addColumn<ColourNumber>("colour");
    // For example "11101" means that all toggles are on except the fourth, highlight hold. The
    // colour line between the second and third toggle is not counted.
    QTest::addColumn<QString>("marks"); // the five toggles, in file order
    QTest::addColumn<bool>("rewritten");

    QTest::newRow("defaults") << defaultFile << "mnuRed" << Colours::red << "11101" << false;
    QTest::newRow("blue, all toggles flipped")
        << QByteArray("disable\r\ndisable\r\nblue\r\ndisable\r\nenable\r\ndisable\r\n") << "mnuBlue" << Colours::blue
        << "00010" << false;
    // Shares its number with red, so the colour on screen is the same, but a number in the file
    // selects the Custom item and only the word selects Red.
    QTest::newRow("padded custom 255 is not Red")
        << QByteArray("enable\r\nenable\r\n 255 \r\nenable\r\ndisable\r\nenable\r\n") << "mnuCustom" << Colours::red
        << "11101" << false;
    // The number is accepted without the spaces that the program itself writes around it, and the
    // file is then left as it stands.
    QTest::newRow("custom green")
        << QByteArray("enable\r\nenable\r\n65280\r\nenable\r\ndisable\r\nenable\r\n") << "mnuCustom" << 65280
        << "11101" << false;
    // Toggle words are matched with their case: "Enable" counts as off, so the first mark is 0.
    // This is no reason to reset the file, which keeps its bytes.
    QTest::newRow("Enable with a capital")
        << QByteArray("Enable\r\nenable\r\nmagenta\r\nenable\r\ndisable\r\nenable\r\n") << "mnuMagenta"
        << Colours::magenta << "01101" << false;
    // One line short, so none of the values is used: all options go back to their defaults and the
    // file is replaced.
    QTest::newRow("five lines reset everything")
        << QByteArray("disable\r\ndisable\r\nwhite\r\ndisable\r\nenable\r\n") << "mnuRed" << Colours::red << "11101"
        << true;
    // Unlike a toggle, a colour word that is not recognised resets everything. The toggles in this
    // row are all flipped from the defaults, so a partial reset would show.
    QTest::newRow("Red with a capital resets everything")
        << QByteArray("disable\r\ndisable\r\nRed\r\ndisable\r\nenable\r\ndisable\r\n") << "mnuRed" << Colours::red
        << "11101" << true;
}

void TestMainWindow::startUpAppliesTheFile()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, colourItem);
    QFETCH(ColourNumber, colour);
    QFETCH(QString, marks);
    QFETCH(bool, rewritten);

    startMain(config);
    MainMenus &menus = *m_main->menus();
    int checkedColours = 0;
    for (QAction *item : {menus.mnuRed, menus.mnuBlue, menus.mnuYellow, menus.mnuWhite, menus.mnuMagenta,
                          menus.mnuCustom}) {
        // Adds 1 for a checked item, so the sum shows that exactly one colour is marked.
        checkedColours += item->isChecked();
        QCOMPARE(item->isChecked(), item->objectName() == colourItem);
    }
    QCOMPARE(checkedColours, 1);
    QCOMPARE(m_main->game().colours().lblPlayerOne, colour);
    QCOMPARE(m_main->game().colours().lblRed, colour);
    // A custom colour from the file must also reach the dialog, which offers it as its starting
    // colour.
    if (colourItem == QLatin1String("mnuCustom"))
        QCOMPARE(m_main->cmnDialog()->Color(), colour);
    // Same order as the marks string, so index i belongs to character i.
    const QAction *toggles[] = {menus.mnuShowPossibleCombinations, menus.mnuShowPossibleCombinationsForOtherPlayer,
                                menus.mnuChatVoice, menus.mnuHighlightHold, menus.mnuEnableFireworks};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(toggles[i]->isChecked(), marks.at(i) == u'1');
    // the game reads its own copy of three of them
    const Game::Options &gameOptions = m_main->game().options();
    QCOMPARE(gameOptions.showPossibleCombinations, marks.at(0) == u'1');
    QCOMPARE(gameOptions.showPossibleCombinationsForOtherPlayer, marks.at(1) == u'1');
    QCOMPARE(gameOptions.highlightHold, marks.at(3) == u'1');
    QVERIFY(!menus.mnuChatVoice->isVisible());
    // A usable file stays byte for byte as it was; a reset one becomes the default file. Neither
    // case adds a line to the viewer.
    QCOMPARE(fileBytes(QStringLiteral("config.dat")), rewritten ? defaultFile : config);
    QCOMPARE(m_main->viewer()->text(), QStringLiteral("Welcome to Tumbo 2"));
}

void TestMainWindow::unwritableFileIsReportedInTheViewer()
{
    // a folder in the file's place can be neither read nor replaced
    QVERIFY(QDir().mkdir(QStringLiteral("config.dat")));
    startMain();
    const QStringList lines = m_main->viewer()->text().split(u'\n');
    // One line for the welcome and one for the failure, which names the file. The window still
    // starts, with the default colour.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("Welcome to Tumbo 2"));
    QVERIFY(lines.last().contains(QStringLiteral("config.dat")));
    QVERIFY(m_main->menus()->mnuRed->isChecked());
    QCOMPARE(m_main->game().colours().lblPlayerOne, Colours::red);
}

void TestMainWindow::namedColourRepaintsAndSends()
{
    startMain();
    ScoreCard &card = m_main->game().card();
    // Cell 4 gets the current highlight colour and cell 5 is left plain. A change of colour has to
    // repaint the first and pass over the second.
    card.setBackColour(4, Colours::red);
    card.setOpaque(4, true);
    m_sent.clear();

    m_main->menus()->mnuBlue->trigger();
    QVERIFY(m_main->menus()->mnuBlue->isChecked());
    QVERIFY(!m_main->menus()->mnuRed->isChecked());
    QCOMPARE(m_main->game().colours().lblPlayerOne, Colours::blue);
    QCOMPARE(m_main->game().colours().lblRed, Colours::blue);
    QCOMPARE(card.backColour(4), Colours::blue);
    QCOMPARE(card.backColour(5), Colours::buttonFace);
    // Colours are sent as decimal numbers with red in the lowest byte, so blue is 0xFF0000, or
    // 16711680.
    QCOMPARE(m_sent, QStringList{QStringLiteral("<color:16711680>")});

    // the item already checked still repaints and sends
    m_main->menus()->mnuBlue->trigger();
    QVERIFY(m_main->menus()->mnuBlue->isChecked());
    QCOMPARE(m_sent.size(), 2);

    m_main->menus()->mnuWhite->trigger();
    QCOMPARE(card.backColour(4), Colours::white);
    // white differs from the plain colour, so it still counts as a highlight
    m_main->menus()->mnuMagenta->trigger();
    QCOMPARE(card.backColour(4), Colours::magenta);
    QCOMPARE(card.backColour(37), Colours::plainButton);
}

void TestMainWindow::colourChosenDuringPeersTurn()
{
    startMain();
    // Stands for a colour the peer has chosen; during the peer's turn it is the highlight colour.
    m_main->game().colours().lblplayertwo = Colours::yellow;
    // a two-player game with the peer on turn: Roll and Complete Turn off
    m_main->game().setGameState(Game::multiPlayerMode);
    m_main->game().setCmdRollEnabled(false);
    m_main->game().setCmdCompleteTurnEnabled(false);
    m_main->game().holds().setValue(2, true);
    // Highlight hold is off by default, so one trigger turns it on and lets the held die 2 show
    // the highlight colour.
    m_main->menus()->mnuHighlightHold->trigger();
    m_main->game().card().setBackColour(22, Colours::yellow);
    m_sent.clear();

    m_main->menus()->mnuMagenta->trigger();
    // The choice is stored and sent as the player's own, but the highlight, the cell and the hold
    // keep the peer's yellow until the turn changes.
    QCOMPARE(m_main->game().colours().lblPlayerOne, Colours::magenta);
    QCOMPARE(m_main->game().colours().lblRed, Colours::yellow);
    QCOMPARE(m_main->game().card().backColour(22), Colours::yellow);
    QCOMPARE(m_main->game().holds().backColour(2), Colours::yellow);
    QCOMPARE(m_sent, QStringList{QStringLiteral("<color:16711935>")});
}

void TestMainWindow::colourGoesOnTheGameSocketOnlyWhileConnected()
{
    startMain();
    // Replaces the recording link by a sender on the real socket, with the window as its parent.
    // This case reads from the other end instead of m_sent.
    m_main->game().setSender(new SocketSender(&m_main->Playsock, m_main.get()));
    m_main->menus()->mnuBlue->trigger(); // no connection: nothing to send, nothing said
    QCOMPARE(m_main->viewer()->text(), QStringLiteral("Welcome to Tumbo 2"));

    SocketControl peer;
    QVERIFY(LoopbackPair::link(peer, m_main->Playsock));
    // the game connection made, the colour goes out at once
    QCOMPARE(LoopbackPair::receive(peer, 16), QStringLiteral("<color:16711680>"));
    m_main->menus()->mnuYellow->trigger();
    QCOMPARE(LoopbackPair::receive(peer, 13), QStringLiteral("<color:65535>"));
}

void TestMainWindow::customColour_data()
{
    QTest::addColumn<bool>("pick");
    QTest::addColumn<ColourNumber>("colour");
    QTest::newRow("picked with OK") << true << ColourNumber(65280);
    // a cancel applies the colour the dialog held: here the one from the file
    QTest::newRow("cancelled") << false << ColourNumber(0x123456);
}

void TestMainWindow::customColour()
{
    QFETCH(bool, pick);
    QFETCH(ColourNumber, colour);
    startMain("enable\r\nenable\r\n 1193046 \r\nenable\r\ndisable\r\nenable\r\n");
    // Moves the mark away from Custom first, so that the checks below show it coming back.
    m_main->menus()->mnuBlue->trigger();
    QCOMPARE(m_main->cmnDialog()->Color(), ColourNumber(0x123456)); // a named colour leaves it alone
    m_sent.clear();

    bool customCheckedMeanwhile = false;
    // Capturing locals by reference works because the trigger further down does not return until
    // the dialog has been answered.
    whenModal<QColorDialog>([&, pick](QColorDialog *dialog) {
        // Custom is marked before the dialog opens, not after it is accepted, so the mark also
        // stays on Custom after a cancel.
        customCheckedMeanwhile = m_main->menus()->mnuCustom->isChecked();
        // The lowest byte is red: 0x123456 splits into blue 0x12, green 0x34 and red 0x56.
        QCOMPARE(dialog->currentColor(), QColor(0x56, 0x34, 0x12));
        if (pick) {
            dialog->setCurrentColor(QColor(0, 255, 0));
            dialog->accept();
        } else {
            // Changes the dialog's colour before cancelling, to show that the abandoned black is
            // not taken over.
            dialog->setCurrentColor(QColor(0, 0, 0));
            dialog->reject();
        }
    });
    m_main->menus()->mnuCustom->trigger();
    QVERIFY(customCheckedMeanwhile);
    QVERIFY(m_main->menus()->mnuCustom->isChecked());
    QVERIFY(!m_main->menus()->mnuBlue->isChecked());
    QCOMPARE(m_main->cmnDialog()->Color(), colour);
    QCOMPARE(m_main->game().colours().lblPlayerOne, colour);
    QCOMPARE(m_main->game().colours().lblRed, colour);
    // Sent in both rows: 65280 after OK and 1193046 after a cancel. A cancel keeps the old number
    // but is still applied and sent.
    QCOMPARE(m_sent, QStringList{QStringLiteral("<color:%1>").arg(colour)});
    QCOMPARE(m_main->options()->options().customColour, colour);
}

void TestMainWindow::highlightHoldRunsTheHoldClicks()
{
    startMain();
    Game &game = m_main->game();
    game.holds().setValue(3, true);
    QCOMPARE(game.holds().backColour(3), Colours::plainButton);
    // While highlight hold is off, a change of colour leaves the held die plain as well.
    m_main->menus()->mnuYellow->trigger();
    QCOMPARE(game.holds().backColour(3), Colours::plainButton);

    // the mark flips, then the five hold buttons' Click handlers repaint them
    m_main->menus()->mnuHighlightHold->trigger();
    QVERIFY(m_main->menus()->mnuHighlightHold->isChecked());
    QVERIFY(game.options().highlightHold);
    QCOMPARE(game.holds().backColour(3), Colours::yellow);
    // Die 1 is not held, so the option leaves it plain; the highlight needs both the option and
    // the hold.
    QCOMPARE(game.holds().backColour(1), Colours::plainButton);
    m_main->menus()->mnuBlue->trigger();
    QCOMPARE(game.holds().backColour(3), Colours::blue);
    m_main->menus()->mnuHighlightHold->trigger();
    QCOMPARE(game.holds().backColour(3), Colours::plainButton);

    // the other two toggles only carry their marks
    m_main->menus()->mnuEnableFireworks->trigger();
    m_main->menus()->mnuShowPossibleCombinationsForOtherPlayer->trigger();
    QVERIFY(!m_main->menus()->mnuEnableFireworks->isChecked());
    QVERIFY(!m_main->menus()->mnuShowPossibleCombinationsForOtherPlayer->isChecked());
    QVERIFY(!game.options().showPossibleCombinationsForOtherPlayer);
    QCOMPARE(game.holds().backColour(3), Colours::plainButton);
}

void TestMainWindow::highlightHoldResendsTheHoldsInATwoPlayerTurn_data()
{
    QTest::addColumn<bool>("holdsEnabled");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("after a roll")
        << true
        << QStringList{"<chkhold1uncheck>", "<chkhold2check>", "<chkhold3uncheck>", "<chkhold4check>",
                       "<chkhold5uncheck>"};
    QTest::newRow("holds disabled") << false << QStringList();
}

void TestMainWindow::highlightHoldResendsTheHoldsInATwoPlayerTurn()
{
    QFETCH(bool, holdsEnabled);
    QFETCH(QStringList, sent);
    startMain();
    Game &game = m_main->game();
    game.setGameState(Game::multiPlayerMode);
    game.setMyTurn(true);
    game.setCmdRollEnabled(true);
    // Enabled while the values are set; the row's own state is applied afterwards.
    game.holds().setEnabled(true);
    game.holds().setValue(2, true);
    game.holds().setValue(4, true);
    game.holds().setEnabled(holdsEnabled);
    // Drops whatever the set-up above sent, so the list holds the messages of the toggle alone.
    m_sent.clear();

    m_main->menus()->mnuHighlightHold->trigger();
    QCOMPARE(m_sent, sent);
    // the holds keep their states; only their colour follows the option
    QVERIFY(game.holds().value(2) && game.holds().value(4));
    QVERIFY(!game.holds().value(1));
    // Expected in both rows: disabled holds send nothing but are still repainted in the highlight
    // colour.
    QCOMPARE(game.holds().backColour(2), Colours::red);
}

void TestMainWindow::viewerShowsPlainTextAndTheNewestLine()
{
    startMain();
    QPlainTextEdit *buffer = m_main->viewer()->txtChatBuffer();
    QVERIFY(buffer->isReadOnly());
    m_main->setText(QStringLiteral("<b>not bold</b>"));
    m_main->setText(QString());
    m_main->setText(QStringLiteral("two\r\nlines"));
    // Tags stay as typed, an empty text gives an empty line, and CR LF counts as one line break.
    // With the welcome that makes five lines.
    QCOMPARE(m_main->viewer()->text(), QStringLiteral("Welcome to Tumbo 2\n<b>not bold</b>\n\ntwo\nlines"));
    QCOMPARE(buffer->document()->blockCount(), 5);

    for (int i = 0; i < 200; ++i)
        m_main->setText(QStringLiteral("line %1").arg(i));
    // Adding lines must not replace the box, so the pointer taken at the start stays good.
    QCOMPARE(m_main->viewer()->txtChatBuffer(), buffer);
    QCOMPARE(buffer->document()->lastBlock().text(), QStringLiteral("line 199"));
    QScrollBar *bar = buffer->verticalScrollBar();
    // Makes sure that the text overflows the box; without a scroll range the next check would hold
    // trivially.
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(!buffer->textCursor().hasSelection());
    QCOMPARE(buffer->textCursor().position(), buffer->document()->characterCount() - 2);
}

void TestMainWindow::viewerLeavesCtrlCToTheMenu()
{
    startMain();
    int completes = 0;
    connect(m_main->menus()->mnuCompleteTurn, &QAction::triggered, this, [&completes] { ++completes; });
    QPlainTextEdit *buffer = m_main->viewer()->txtChatBuffer();
    m_main->activateWindow();
    // Shortcuts go to the active window, so the key press has to wait for the activation.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    buffer->setFocus();
    // With text selected, the box would have something to copy; Ctrl+C must still trigger Complete
    // Turn, and exactly once.
    buffer->selectAll();
    QTest::keyClick(buffer, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(completes, 1);
}

void TestMainWindow::viewerDropsTheOldestLinesPastItsLimit()
{
    startMain();
    const int limit = MessageViewer::maximumLines;
    for (int i = 1; i <= limit + 4; ++i)
        m_main->setText(QStringLiteral("line %1").arg(i));
    const QTextDocument *document = m_main->viewer()->txtChatBuffer()->document();
    // The welcome and the limit + 4 lines written make limit + 5 in all, so five have to go.
    QCOMPARE(document->blockCount(), limit);
    // the welcome and the first four lines are gone, the newest is at the bottom
    QCOMPARE(document->firstBlock().text(), QStringLiteral("line 5"));
    QCOMPARE(document->lastBlock().text(), QStringLiteral("line %1").arg(limit + 4));
    QScrollBar *bar = m_main->viewer()->txtChatBuffer()->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
}

// However long the lines, the viewer holds at most its characters; whole
// oldest lines go, and the newest is at the bottom.
void TestMainWindow::viewerKeepsItsCharacterLimit_data()
{
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("oneEvent");
    QTest::newRow("long lines, one event") << 1024 << 2000 << true;
    // Here old lines are dropped over many separate edits, where the row above writes the whole
    // amount before the event loop runs again.
    QTest::newRow("long lines, an event each") << 1024 << 700 << false;
    QTest::newRow("one line longer than the viewer") << MessageViewer::maximumCharacters + 5000 << 1 << true;
}

// A line longer than the viewer shows in one line shows in pieces, all of it.
void TestMainWindow::viewerShowsAVeryLongLineInPieces()
{
    startMain();
    const QString line = QStringLiteral("<send> ") + QString(MessageViewer::maximumLineLength * 2, u'y');
    m_main->setText(line);
    const QStringList lines = m_main->viewer()->text().split(u'\n');
    // The prefix has 7 characters, so the line is two full pieces and a rest of 7. With the
    // welcome that makes four lines.
    QCOMPARE(lines.size(), 4);
    // The pieces joined without a separator give the line back, so nothing is lost or added at the
    // cuts.
    QCOMPARE(lines.mid(1).join(QString()), line);
    QCOMPARE(lines.at(1).size(), MessageViewer::maximumLineLength);
}

void TestMainWindow::viewerKeepsItsCharacterLimit()
{
    QFETCH(int, lineLength);
    QFETCH(int, lines);
    QFETCH(bool, oneEvent);
    startMain();
    const QString body(lineLength, u'x');
    for (int i = 1; i <= lines; ++i) {
        m_main->setText(QStringLiteral("line %1 ").arg(i) + body);
        if (!oneEvent)
            QCoreApplication::processEvents();
    }
    const QTextDocument *document = m_main->viewer()->txtChatBuffer()->document();
    // characterCount() counts one separator per block; taking the blocks off leaves the characters
    // of the text itself.
    QVERIFY(document->characterCount() - document->blockCount() <= MessageViewer::maximumCharacters);
    if (lineLength < MessageViewer::maximumLineLength) {
        // A line cut in the middle would begin with x, so the prefix shows that old lines are
        // removed whole.
        QVERIFY(document->firstBlock().text().startsWith(QLatin1String("line ")));
        QCOMPARE(document->lastBlock().text(), QStringLiteral("line %1 ").arg(lines) + body);
    } else {
        // the line's pieces: the viewer ends with the last of them
        QVERIFY(document->lastBlock().text().endsWith(u'x'));
        QVERIFY(document->blockCount() > 1);
    }
    QScrollBar *bar = m_main->viewer()->txtChatBuffer()->verticalScrollBar();
    QCOMPARE(bar->value(), bar->maximum());
}

// The lines one handler writes reach the box in one edit, in their order.
void TestMainWindow::viewerTakesTheLinesOfOneEventInOneEdit()
{
    startMain();
    QCOMPARE(m_main->viewer()->text(), QStringLiteral("Welcome to Tumbo 2"));
    int edits = 0;
    // Connected after the welcome is in the box, so the counter sees the later lines alone.
    connect(m_main->viewer()->txtChatBuffer(), &QPlainTextEdit::textChanged, this, [&edits] { ++edits; });
    QStringList written{QStringLiteral("Welcome to Tumbo 2")};
    for (int i = 0; i < 300; ++i) {
        written << QStringLiteral("Message: line %1").arg(i);
        m_main->setText(written.last());
    }
    // The loop above never returns to the event loop, so its 300 lines belong to one event.
    // Running the pending events brings them into the box, and the text is not read before that.
    QCoreApplication::processEvents();
    QCOMPARE(edits, 1);
    QCOMPARE(m_main->viewer()->text(), written.join(u'\n'));
}

void TestMainWindow::sizeStaysFixed()
{
    startMain();
    const QSize kept = m_main->size();
    QCOMPARE(m_main->fixedSize()->keptSize(), kept);

    m_main->resize(kept + QSize(120, 80));
    // Compared at once, because QWidget::resize() itself keeps to the minimum and maximum size.
    QCOMPARE(m_main->size(), kept);
    // even where the window manager ignores the size hints, a resize snaps back
    m_main->setMinimumSize(0, 0);
    m_main->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_main->resize(kept - QSize(100, 100));
    QTRY_COMPARE(m_main->size(), kept);
    m_main->resize(kept + QSize(50, 50));
    QTRY_COMPARE(m_main->size(), kept);

    m_main->showMinimized();
    QTRY_VERIFY(m_main->isMinimized());
    m_main->showNormal();
    QTRY_VERIFY(!m_main->isMinimized());
    QCOMPARE(m_main->size(), kept);
    QCOMPARE(m_main->clientArea()->size(), QSize(629, 450));
}

void TestMainWindow::aboutBoxIsSingleAndFresh()
{
    startMain();
    m_main->menus()->mnuAboutTumbo->trigger();
    // A QPointer turns null when the form is deleted, which the wait further down relies on.
    QPointer<frmAbout> first = aboutSlot().form();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(!first->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(first->parentWidget(), nullptr);
    const QString designed = first->Text1()->toPlainText();
    QVERIFY(designed.contains(QStringLiteral("Tumbo Version 2.0")));

    m_main->menus()->mnuAboutTumbo->trigger();
    // A second trigger while the box is open brings up the same form, not another one.
    QCOMPARE(aboutSlot().form(), first.data());
    int shown = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        shown += qobject_cast<frmAbout *>(w) && w->isVisible();
    QCOMPARE(shown, 1);

    first->Text1()->setPlainText(QStringLiteral("edited"));
    first->Command1()->click();
    // The slot lets go of the form at once, while the object itself is deleted a little later from
    // the event loop.
    QVERIFY(!aboutSlot().isLoaded());
    QTRY_VERIFY(first.isNull());

    m_main->menus()->mnuAboutTumbo->trigger();
    QVERIFY(aboutSlot().form());
    // The edit went with the old form; the new one starts with its original text.
    QCOMPARE(aboutSlot().form()->Text1()->toPlainText(), designed);
}

void TestMainWindow::exitRefusedWhileConnected()
{
    // A seventh line is accepted at start-up but would be lost when the options are saved, so its
    // presence at the end shows that no save took place.
    const QByteArray config = defaultFile + "seventh\r\n";
    startMain(config);
    // No socket is connected here: the enabled menu item alone counts as being connected.
    m_main->menus()->mnuCancelConnection->setEnabled(true);
    QString title;
    QString text;
    bool confirmationShown = false;
    whenModal<QMessageBox>([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        // The refusal comes before the question, so the confirmation form must not be visible
        // while this message is up.
        confirmationShown = confirmationSlot().form() && confirmationSlot().form()->isVisible();
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(!m_main->close());
    QCOMPARE(title, QStringLiteral("No Can Do"));
    QCOMPARE(text, QStringLiteral("Still connected, please disconnect first"));
    QVERIFY(!confirmationShown);
    QVERIFY(m_main->isVisible());
    QVERIFY(m_main->viewer()->text().endsWith(QStringLiteral("\nStill connected, please disconnect first")));
    QCOMPARE(fileBytes(QStringLiteral("config.dat")), config);
}

void TestMainWindow::exitAnsweredNo_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("No") << false;
    QTest::newRow("close box") << true;
}

void TestMainWindow::exitAnsweredNo()
{
    QFETCH(bool, closeBox);
    const QByteArray config = defaultFile + "seventh\r\n";
    startMain(config);
    // Makes the options differ from the file, so a save would be noticed. The change must not
    // reach the file until the exit is confirmed.
    m_main->menus()->mnuBlue->trigger();
    m_main->menus()->mnuAboutTumbo->trigger();
    whenModal<frmResetHighScore>([closeBox](frmResetHighScore *form) {
        // Closing the question by its window button counts as No.
        if (closeBox)
            form->close();
        else
            form->cmdNo()->click();
    });
    m_main->menus()->mnuExit->trigger();
    QVERIFY(m_main->isVisible());
    // The about box is still open too: a refused exit closes none of the windows.
    QVERIFY(aboutSlot().form());
    QCOMPARE(fileBytes(QStringLiteral("config.dat")), config);
    // and a second exit asks again
    answerConfirmation(false);
    QVERIFY(!m_main->close());
}

void TestMainWindow::exitAnsweredYes()
{
    startMain("enable\r\ndisable\r\nred\r\ndisable\r\ndisable\r\nenable\r\nseventh\r\n");
    m_main->menus()->mnuAboutTumbo->trigger();
    QPointer<frmAbout> about = aboutSlot().form();
    whenModal<QColorDialog>([](QColorDialog *dialog) {
        dialog->setCurrentColor(QColor(255, 255, 0)); // 65535
        dialog->accept();
    });
    m_main->menus()->mnuCustom->trigger();

    // the first of the other windows to close sees the file written already
    QByteArray writtenBeforeClosing;
    // Replaces the step that closes the high score window by a probe, which reads the file while
    // the about box is still visible.
    m_main->exit()->closers.highScore = [&writtenBeforeClosing, about] {
        QVERIFY(about && about->isVisible());
        writtenBeforeClosing = fileBytes(QStringLiteral("config.dat"));
    };
    answerConfirmation(true);
    QVERIFY(m_main->close());
    QVERIFY(!m_main->isVisible());
    QVERIFY(!aboutSlot().isLoaded());
    QVERIFY(!confirmationSlot().isLoaded());
    // A custom colour is written as a number with a space on each side, and the seventh line is
    // gone because the save writes six lines.
    const QByteArray expected("enable\r\ndisable\r\n 65535 \r\ndisable\r\ndisable\r\nenable\r\n");
    QCOMPARE(fileBytes(QStringLiteral("config.dat")), expected);
    QCOMPARE(writtenBeforeClosing, expected);
}

void TestMainWindow::exitRestoresAMinimisedWindow()
{
    startMain();
    m_main->showMinimized();
    QTRY_VERIFY(m_main->isMinimized());
    // Starts as true, so the check at the end also fails if the question was never asked.
    bool minimisedWhileAsking = true;
    whenModal<frmResetHighScore>([&](frmResetHighScore *form) {
        minimisedWhileAsking = m_main->isMinimized();
        form->cmdNo()->click();
    });
    QVERIFY(!m_main->close());
    QVERIFY(!minimisedWhileAsking);
}

void TestMainWindow::exitWithAnUnwritableFileStillLeaves()
{
    QVERIFY(QDir().mkdir(QStringLiteral("config.dat")));
    startMain();
    QString warning;
    // Both answers are armed before close(), which returns only after both windows are gone. Each
    // one waits for its own type of window.
    answerConfirmation(true);
    whenModal<QMessageBox>([&warning](QMessageBox *box) {
        warning = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QVERIFY(m_main->close());
    QVERIFY(!m_main->isVisible());
    QVERIFY(warning.contains(QStringLiteral("config.dat")));
    // Closing hides the window without destroying it, so its viewer can still be read; the warning
    // is its last line.
    QVERIFY(m_main->viewer()->text().endsWith(warning));
    QVERIFY(QFileInfo(QStringLiteral("config.dat")).isDir());
}

// Creates the QApplication that the widgets need and runs the cases. The class is declared in a
// .cpp file, so moc's output has to be included below it.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
