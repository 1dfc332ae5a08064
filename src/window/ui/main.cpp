/*
 * Builds the main window and wires its parts together: game, link to the peer, menus, message
 * viewer, animations and score windows. Many of them reach one another through hooks, small
 * functions filled in here, and through signals connected here. The order of construction matters:
 * buildLink() needs the game, the menus and the timers, buildAnimations() also the status area,
 * and formLoad() comes last because it uses them all. After that the class mostly forwards,
 * passing menu clicks to the part that handles them and copying changes of the link or the game
 * back onto menus and labels.
 */
#include "window/ui/main.h"

#include "assets/turnlightpictures.h"
#include "assets/windowpictures.h"
#include "base/datafile.h"
#include "base/filenotices.h"
#include "base/twips.h"
#include "base/ui/frmresethighscore.h"
#include "base/ui/look.h"
#include "game/game.h"
#include "game/socketsender.h"
#include "game/twoplayergame.h"
#include "game/ui/celllabel.h"
#include "game/ui/gamearea.h"
#include "game/ui/scorecardview.h"
#include "hosts/favorites.h"
#include "hosts/ui/frmconnecttohost.h"
#include "hosts/ui/frmlocalinfo.h"
#include "link/gamedispatcher.h"
#include "link/gamemessages.h"
#include "link/ui/chatbox.h"
#include "link/ui/chatentry.h"
#include "link/ui/frmstartgame.h"
#include "link/ui/linkarea.h"
#include "records/gamehistory.h"
#include "records/highscoretable.h"
#include "records/multihighscoretable.h"
#include "records/scoresourceof.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "records/ui/frmmultiplayerhistory.h"
#include "records/ui/highscore.h"
#include "window/appinfo.h"
#include "window/configfile.h"
#include "window/maintimers.h"
#include "window/ui/animationlayer.h"
#include "window/ui/colourdialog.h"
#include "window/ui/fixedwindowsize.h"
#include "window/ui/frmabout.h"
#include "window/ui/mainexit.h"
#include "window/ui/maindispatchtarget.h"
#include "window/ui/mainmenus.h"
#include "window/ui/messageviewer.h"
#include "window/ui/optionsmenu.h"
#include "window/ui/statusarea.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(AppInfo::caption);
    // CustomizeWindowHint turns off the default title-bar buttons, so only those named here
    // appear. Maximise is left out, in keeping with the fixed window size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_menus = new MainMenus(menuBar());
    m_client = new QWidget(this);
    m_client->setFixedSize(twips(9435), twips(6750));
    Look::setBackColour(m_client, Colours::windowBack);
    QPalette back = m_client->palette();
    // The picture is made for the client area's size, so setFixedSize() has to come first. Only
    // the Window brush is exchanged; the rest of the palette stays.
    back.setBrush(QPalette::Window, WindowPictures::background(m_client->size()));
    m_client->setPalette(back);
    setCentralWidget(m_client);
    setWindowIcon(WindowPictures::programIcon());
    GameArea::Items gameItems;
    gameItems.newSinglePlayer = m_menus->mnuNewSinglePlayerGame;
    // The copy goes by the length of mnuHold alone, so gameItems.hold must have room for all of
    // it.
    std::copy(std::begin(m_menus->mnuHold), std::end(m_menus->mnuHold), gameItems.hold);
    gameItems.roll = m_menus->mnuRoll;
    gameItems.completeTurn = m_menus->mnuCompleteTurn;
    gameItems.play = m_menus->mnuPlay;
    gameItems.showPossibleCombinations = m_menus->mnuShowPossibleCombinations;
    gameItems.showPossibleCombinationsForOtherPlayer = m_menus->mnuShowPossibleCombinationsForOtherPlayer;
    gameItems.highlightHold = m_menus->mnuHighlightHold;
    // The game lives inside the game area, so whatever calls game() has to come after this line.
    m_gameArea = new GameArea(m_client, gameItems, this);
    // LinkArea is given the same Playsock in buildLink(), so the game's messages and the link
    // share one socket.
    m_gameArea->game().setSender(new SocketSender(&Playsock, this));
    connect(m_menus->mnuLocalInfo, &QAction::triggered, this,
            [this] { showLocalInfo(this, frmLocalInfo::readFrom(Winsock)); });

    m_viewer = new MessageViewer(m_client);
    m_status = new StatusArea(m_client);
    m_cmnDialog = new ColourDialog(this);
    OptionsMenu::Hooks optionHooks;
    optionHooks.refreshHighlightColor = [this](bool suppressSend) { refreshHighlightColor(suppressSend); };
    optionHooks.holdButtonClicks = [this] {
        for (int n = 1; n <= 5; ++n)
            game().holdClick(n);
    };
    m_options = new OptionsMenu(*m_menus, game().colours(), *m_cmnDialog, this, std::move(optionHooks));
    m_timers = new MainTimers(this);
    m_exit = new MainExit(*this, *m_menus, *m_viewer, *m_options);
    // The closers look up their windows when they are called, so none of those windows has to
    // exist yet.
    m_exit->closers.frmConnectToHost = [] { connectToHostSlot().unload(); };
    m_exit->closers.frmStartGame = [] { unloadGameOffer(); };
    m_exit->closers.frmMultiplayerHistory = [] { unloadGameHistoryWindow(); };
    m_fixedSize = new FixedWindowSize(this);
    buildLink();
    connect(m_menus->mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(m_menus->mnuAboutTumbo, &QAction::triggered, this, [] { showAbout(); });
    m_scoreSource = std::make_unique<ScoreSourceOf<Game>>(game());
    connect(m_menus->mnuHighScore, &QAction::triggered, this, &Main::mnuHighScoreClick);
    // A full single-player card takes the same way as the menu item.
    connect(&game(), &Game::singlePlayerCardFull, this, &Main::mnuHighScoreClick);
    connect(m_menus->mnuViewMultiplayerHighScores, &QAction::triggered, this, [] { showMultiplayerHighScores(); });
    m_exit->closers.highScore = [] { highScoreSlot().unload(); };
    m_exit->closers.frmMultiPlayerHighScore = [] { unloadMultiplayerHighScores(); };
    m_exit->closers.dlgNewHighScore = [] { nameEntrySlot().unload(); };

    buildAnimations();
    formLoad();
}

Main::~Main()
{
    // The body of a destructor runs before the members and the child objects are destroyed, so
    // what m_exit was handed by reference can still be reached while it is deleted.
    delete m_exit;
}

Game &Main::game() const
{
    return m_gameArea->game();
}

void Main::formLoad()
{
    // before any of them is read: the new files of saves that a kill cut short
    DataFile::removeLeftovers({ConfigFile::fileName, HighScoreTable::fileName(), MultiHighScoreTable::fileName(),
                               Favorites::fileName()});
    // a file that cannot be read is named after the welcome, even when read before it
    QStringList earlyNotices;
    // The lambda refers to a list local to formLoad(), so this connection must be cut before the
    // function returns. Until then notices are collected, not shown.
    QMetaObject::Connection early = connect(&FileNotices::instance(), &FileNotices::notice, this,
                                            [&earlyNotices](const QString &text) { earlyNotices << text; });
    game().resetTotals();
    multiplayerHighScores(); // loaded hidden; loading reads its table
    confirmationSlot().load(this);
    game().setPlacementPending(false);
    title = windowTitle();
    for (int cell = 1; cell <= 2 * ScoreCard::peerOffset; ++cell)
        game().card().setBackColour(cell, game().colours().lblGray);
    game().colours().lblRed = Colours::red;
    m_linkArea->link().disableNewMultiplayerGame();
    setText(AppInfo::welcome);
    // From here the order is: collected notices first, then the lasting connection. A notice
    // raised later, such as while the options are read, goes straight to the viewer.
    disconnect(early);
    for (const QString &text : std::as_const(earlyNotices))
        setText(text);
    connect(&FileNotices::instance(), &FileNotices::notice, this, &Main::setText);
    // Brings the menus in line with the calls above, whether or not they emitted controlsChanged.
    followLink();
    // The link's version hook reads this member when it is called, so setting it after buildLink()
    // is early enough.
    version = AppInfo::version;
    // The size at this moment is the one every later resize is set back to, so a change to the
    // window's size at start-up belongs above this line.
    m_fixedSize->noteSize();
    const QString problem = m_options->readConfigFile();
    if (!problem.isEmpty())
        setText(problem);

    // The centre of the screen less the centre of the window gives the top left. With 1920 x 1040
    // available from 0,0 and a window of 640 x 480 that is (959, 519) - (319, 239) = (640, 280).
    // Without a screen the window is not moved.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    // Started last, when the parts the ticks reach have been built and the options have been read.
    m_timers->start();
}

void Main::mnuHighScoreClick()
{
    // Only a pointer is lent; the window keeps ownership of the score source.
    showSinglePlayerHighScores(m_scoreSource.get(), this);
}

void Main::setText(const QString &text)
{
    m_viewer->setText(text);
}

void Main::refreshHighlightColor(bool suppressSend)
{
    game().refreshHighlightColor(suppressSend);
}

// The Exit menu item also ends up here, since it calls close(). When formUnload() returns false
// the window stays open.
void Main::closeEvent(QCloseEvent *event)
{
    if (m_exit->formUnload())
        event->accept();
    else
        event->ignore();
}

// Builds in order of need: TwoPlayerGame first, then the dispatch target that refers to it, then
// the LinkArea that refers to the target. The signals are connected once both ends exist.
void Main::buildLink()
{
    // The lambdas below that capture game by reference are bound to the Game itself, not to this
    // local name, so they remain valid after buildLink() returns for as long as the game lives.
    Game &game = this->game();
    // These hooks look up m_linkArea and m_animations when they are called, not now. The first is
    // made further down and the second only in buildAnimations(), so a hook that needs them must
    // not be called before that.
    TwoPlayerGame::Hooks playHooks;
    playHooks.setText = [this](const QString &line) { setText(line); };
    playHooks.askGameOffer = [] { return askGameOffer(); };
    playHooks.promptOpen = [] { return isGameOfferOpen(); };
    playHooks.isHost = [this] { return m_linkArea->link().isHost(); };
    playHooks.checkMultiplayerHighScore = [](qint16 total) { checkMultiplayerHighScore(total); };
    m_history = new GameHistory(this);
    playHooks.appendHistory = [this](qint16 own, qint16 peer) { m_history->append(own, peer); };
    // Asks the menu item each time, so a change of the option counts from the next call on.
    playHooks.fireworksEnabled = [this] { return m_menus->mnuEnableFireworks->isChecked(); };
    playHooks.setFireworksRunning = [this](bool running) { m_animations->setFireworksRunning(running); };
    m_twoPlayer = new TwoPlayerGame(game, std::move(playHooks), this);

    MainDispatchTarget::Hooks targetHooks;
    targetHooks.showGameHistory = [this] {
        // Runs when the history window asks for a reset. The result of SendData is dropped, so the
        // window is not told whether the message went out.
        showGameHistory(m_history, [this] { (void)Playsock.SendData(GameMessages::resetGameHistory); });
    };
    targetHooks.resetGameHistory = [this] { m_history->reset(); };
    targetHooks.startElk = [this] { m_animations->startElk(); };
    m_dispatchTarget = std::make_unique<MainDispatchTarget>(*this, game, *m_twoPlayer, std::move(targetHooks));

    LinkArea::Hooks hooks;
    hooks.link.setText = [this](const QString &line) { setText(line); };
    hooks.link.version = [this] { return version; };
    hooks.link.setGameState = [&game](const QString &mode) { game.setGameState(mode); };
    hooks.link.setSendEnabled = [&game](bool enabled) { game.setCmdSendEnabled(enabled); };
    hooks.link.reloadMultiplayerHighScores = [] { reloadMultiplayerHighScores(); };
    hooks.link.refreshHighlightColor = [this](bool suppressSend) { refreshHighlightColor(suppressSend); };
    hooks.link.chooseHost = [this] { return chooseHost(this); };
    hooks.upkeep.isMultiPlayerGame = [&game] { return game.isMultiPlayerGame(); };
    // The turn is read off the buttons: it is this player's as long as Roll or Complete Turn is
    // enabled.
    hooks.upkeep.localTurn = [&game] { return game.cmdRollEnabled() || game.cmdCompleteTurnEnabled(); };
    hooks.upkeep.isMinimized = [this] { return isMinimized(); };
    const LinkArea::Timers timers{&m_timers->pingRemoteUser, &m_timers->Timer1, &m_timers->tmrStateChecker};
    const std::array<QPixmap, 3> lights{TurnLightPictures::stop(), TurnLightPictures::caution(),
                                        TurnLightPictures::go()};
    m_linkArea = new LinkArea(m_client, Winsock, Playsock, game.colours(), *m_dispatchTarget, std::move(hooks), timers,
                              lights, this);

    MatchLink &link = m_linkArea->link();
    connect(m_menus->mnuSetupHost, &QAction::triggered, &link, &MatchLink::mnuSetupHostClick);
    connect(m_menus->mnuConnectToHost, &QAction::triggered, &link, &MatchLink::mnuConnectToHostClick);
    connect(m_menus->mnuCancelConnection, &QAction::triggered, &link, &MatchLink::mnuCancelConnectionClick);
    connect(m_menus->mnuNewMultiplayerGame, &QAction::triggered, m_twoPlayer,
            &TwoPlayerGame::mnuNewMultiplayerGameClick);
    connect(m_menus->mnuViewMulitplayerScoreHistory, &QAction::triggered, this,
            &Main::mnuViewMulitplayerScoreHistoryClick);
    // direct: the link is closed before New Single Player takes its next step
    connect(&game, &Game::cancelConnectionRequested, &link, &MatchLink::mnuCancelConnectionClick,
            Qt::DirectConnection);
    connect(&link, &MatchLink::linkClosed, m_twoPlayer, &TwoPlayerGame::linkClosed);
    // Both signals are needed: followLink() takes the Send button's state from the game and the
    // rest from the link.
    connect(&link, &MatchLink::controlsChanged, this, &Main::followLink);
    connect(&game, &Game::controlsChanged, this, &Main::followLink);
    connect(&m_linkArea->upkeep(), &LinkUpkeep::displayChanged, this, &Main::followHeaders);
    // The connections report only later changes, so the present state is copied once by hand.
    followLink();
}

void Main::buildAnimations()
{
    m_animations = new AnimationLayer(m_client, m_timers->Fireworks, m_timers->tmrElkAnimate, this);
    // The result of SendData tells the layer whether the call to the peer went out.
    m_animations->setSendIfConnected([this] { return Playsock.SendData(GameMessages::hereMoosyMoosy); });
    m_animations->watchCaption(m_status->lblCaption());
    // All cells are connected alike, and the choice is left to the layer, whose ElkGestures has 38
    // as its elkCell. The loop must therefore reach at least that cell.
    for (int cell = 1; cell <= ScoreCard::cellCount; ++cell) {
        connect(m_gameArea->scoreCard()->cell(cell), &CellLabel::doubleClicked, m_animations,
                &AnimationLayer::cellDoubleClicked);
    }
}

// Copies the whole state every time, so it does not matter which signal called it or how often. A
// control set elsewhere is overwritten at the next call; to change one for good, change the link's
// or the game's state.
void Main::followLink()
{
    const MatchLink &link = m_linkArea->link();
    m_menus->mnuSetupHost->setEnabled(link.mnuSetupHostEnabled());
    m_menus->mnuConnectToHost->setEnabled(link.mnuConnectToHostEnabled());
    m_menus->mnuCancelConnection->setEnabled(link.mnuCancelConnectionEnabled());
    m_menus->mnuNewMultiplayerGame->setEnabled(link.mnuNewMultiplayerGameEnabled());
    m_linkArea->chatBox()->txtSend()->setEnabled(link.txtSendEnabled());
    m_linkArea->chatBox()->cmdSend()->setEnabled(game().cmdSendEnabled());
}

void Main::followHeaders()
{
    const LinkUpkeep &upkeep = m_linkArea->upkeep();
    ScoreCardView *card = m_gameArea->scoreCard();
    for (QLabel *head : {card->lblplayer11(), card->lblplayer21()}) {
        // Compared first, so that a displayChanged that leaves the colour alone does not touch the
        // label. This counts on setBackColour() setting the palette's Window colour.
        if (head->palette().color(QPalette::Window) != Look::toColor(upkeep.localHeaderColour()))
            Look::setBackColour(head, upkeep.localHeaderColour());
    }
    for (QLabel *head : {card->lblplayer12(), card->lblplayer22()}) {
        if (head->palette().color(QPalette::Window) != Look::toColor(upkeep.peerHeaderColour()))
            Look::setBackColour(head, upkeep.peerHeaderColour());
    }
}

// Feeds a text to the dispatcher from within the program; nothing is sent to the peer by this
// call.
void Main::handleGameMessage(const QString &messageText)
{
    m_linkArea->dispatcher().handleGameMessage(messageText);
}

void Main::mnuViewMulitplayerScoreHistoryClick()
{
    // Does nothing outside a multiplayer game or while the history's scoreIndex() is 0. Otherwise
    // the click is passed on as a game message instead of calling showGameHistory() directly.
    if (game().isMultiPlayerGame() && m_history->scoreIndex() != 0)
        handleGameMessage(GameMessages::gameHistory);
}
