#include "window/ui/main.h"

#include "records/ui/dlgnewhighscore.h"
#include "records/ui/frmmultiplayerhighscore.h"
#include "records/ui/highscore.h"
#include "window/appinfo.h"
#include "window/maintimers.h"
#include "window/twips.h"
#include "window/ui/colourdialog.h"
#include "window/ui/fixedwindowsize.h"
#include "window/ui/frmabout.h"
#include "window/ui/frmresethighscore.h"
#include "window/ui/look.h"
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
    setCentralWidget(m_client);

    m_viewer = new MessageViewer(m_client);
    m_status = new StatusArea(m_client);
    m_cmnDialog = new ColourDialog(this);
    m_options = new OptionsMenu(*m_menus, colours, *m_cmnDialog, this,
                                {[this](bool suppressSend) { refreshHighlightColor(suppressSend); }, {}});
    m_timers = new MainTimers(this);
    m_exit = new MainExit(*this, *m_menus, *m_viewer, *m_options);
    m_fixedSize = new FixedWindowSize(this);
    connect(m_menus->mnuExit, &QAction::triggered, this, &QWidget::close);
    connect(m_menus->mnuAboutTumbo, &QAction::triggered, this, [] { showAbout(); });
    connect(m_menus->mnuHighScore, &QAction::triggered, this, &Main::mnuHighScoreClick);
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

void Main::formLoad()
{
    // Later parts hook in here: the double-click counters and the fireworks
    // state, the totals, the multiplayer high-score window with its table,
    // the placement and connection flags, and the random seed.
    multiplayerHighScores(); // loaded hidden; loading reads its table
    confirmationSlot().load(this);
    title = windowTitle();
    for (int cell = 1; cell <= 2 * ScoreCard::peerOffset; ++cell)
        m_scoreCard.setBackColour(cell, colours.lblGray);
    colours.lblRed = Colours::red;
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
    showSinglePlayerHighScores(scoreSource, this);
}

void Main::setText(const QString &text)
{
    m_viewer->setText(text);
}

void Main::refreshHighlightColor(bool suppressSend)
{
    HighlightRefresh::run(colours, m_scoreCard, highlightHooks, suppressSend);
}

void Main::closeEvent(QCloseEvent *event)
{
    if (m_exit->formUnload())
        event->accept();
    else
        event->ignore();
}
