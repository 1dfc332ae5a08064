#include "window/ui/main.h"

#include "assets/windowpictures.h"
#include "base/twips.h"
#include "base/ui/frmresethighscore.h"
#include "base/ui/look.h"
#include "game/game.h"
#include "game/socketsender.h"
#include "game/ui/gamearea.h"
#include "hosts/ui/frmconnecttohost.h"
#include "hosts/ui/frmlocalinfo.h"
#include "records/scoresourceof.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "records/ui/highscore.h"
#include "window/appinfo.h"
#include "window/maintimers.h"
#include "window/ui/colourdialog.h"
#include "window/ui/fixedwindowsize.h"
#include "window/ui/frmabout.h"
#include "window/ui/mainexit.h"
#include "window/ui/mainmenus.h"
#include "window/ui/messageviewer.h"
#include "window/ui/optionsmenu.h"
#include "window/ui/statusarea.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(AppInfo::caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    m_menus = new MainMenus(menuBar());
    m_client = new QWidget(this);
    m_client->setFixedSize(twips(9435), twips(6750));
    Look::setBackColour(m_client, Colours::windowBack);
    QPalette back = m_client->palette();
    back.setBrush(QPalette::Window, WindowPictures::background(m_client->size()));
    m_client->setPalette(back);
    setCentralWidget(m_client);
    setWindowIcon(WindowPictures::programIcon());
    GameArea::Items gameItems;
    gameItems.newSinglePlayer = m_menus->mnuNewSinglePlayerGame;
    std::copy(std::begin(m_menus->mnuHold), std::end(m_menus->mnuHold), gameItems.hold);
    gameItems.roll = m_menus->mnuRoll;
    gameItems.completeTurn = m_menus->mnuCompleteTurn;
    gameItems.play = m_menus->mnuPlay;
    gameItems.showPossibleCombinations = m_menus->mnuShowPossibleCombinations;
    gameItems.showPossibleCombinationsForOtherPlayer = m_menus->mnuShowPossibleCombinationsForOtherPlayer;
    gameItems.highlightHold = m_menus->mnuHighlightHold;
    m_gameArea = new GameArea(m_client, gameItems, this);
    m_gameArea->game().setSender(new SocketSender(&Playsock, this));
    connect(m_menus->mnuConnectToHost, &QAction::triggered, this, &Main::mnuConnectToHostClick);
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
    m_exit->closers.frmConnectToHost = [] { connectToHostSlot().unload(); };
    m_fixedSize = new FixedWindowSize(this);
    connect(m_menus->mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(m_menus->mnuAboutTumbo, &QAction::triggered, this, [] { showAbout(); });
    m_scoreSource = std::make_unique<ScoreSourceOf<Game>>(game());
    connect(m_menus->mnuHighScore, &QAction::triggered, this, &Main::mnuHighScoreClick);
    connect(&game(), &Game::singlePlayerCardFull, this, &Main::mnuHighScoreClick);
    connect(m_menus->mnuViewMultiplayerHighScores, &QAction::triggered, this, [] { showMultiplayerHighScores(); });
    m_exit->closers.highScore = [] { highScoreSlot().unload(); };
    m_exit->closers.frmMultiPlayerHighScore = [] { unloadMultiplayerHighScores(); };
    m_exit->closers.dlgNewHighScore = [] { nameEntrySlot().unload(); };

    formLoad();
}

Main::~Main()
{
    delete m_exit;
}

Game &Main::game() const
{
    return m_gameArea->game();
}

void Main::formLoad()
{
    // Still to be set here: the double-click counters, the fireworks state
    // and the connection flag.
    game().resetTotals();
    multiplayerHighScores(); // loaded hidden; loading reads its table
    confirmationSlot().load(this);
    game().setPlacementPending(false);
    title = windowTitle();
    for (int cell = 1; cell <= 2 * ScoreCard::peerOffset; ++cell)
        game().card().setBackColour(cell, game().colours().lblGray);
    game().colours().lblRed = Colours::red;
    m_menus->mnuNewMultiplayerGame->setEnabled(false);
    setText(AppInfo::welcome);
    m_menus->mnuCancelConnection->setEnabled(false);
    version = AppInfo::version;
    m_fixedSize->noteSize();
    const QString problem = m_options->readConfigFile();
    if (!problem.isEmpty())
        setText(problem);

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_timers->start();
}

void Main::mnuHighScoreClick()
{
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

void Main::closeEvent(QCloseEvent *event)
{
    if (m_exit->formUnload())
        event->accept();
    else
        event->ignore();
}

void Main::mnuConnectToHostClick()
{
    const QString host = chooseHost(this);
    if (!host.isEmpty())
        connectToHostChosen(host);
}

void Main::connectToHostChosen(const QString &)
{
}
