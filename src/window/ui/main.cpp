#include "window/ui/main.h"

#include "assets/windowpictures.h"
#include "game/game.h"
#include "game/socketsender.h"
#include "game/ui/gamearea.h"
#include "hosts/ui/frmconnecttohost.h"
#include "window/twips.h"
#include "window/ui/look.h"
#include "window/ui/mainmenus.h"

#include <QMenuBar>

Main::Main(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Tumbo Version 2"));
    m_menus = new MainMenus(menuBar());
    m_client = new QWidget(this);
    m_client->setFixedSize(twips(9435), twips(6750));
    Look::setBackColour(m_client, Colours::windowBack);
    QPalette back = m_client->palette();
    back.setBrush(QPalette::Window, WindowPictures::background(m_client->size()));
    m_client->setPalette(back);
    setCentralWidget(m_client);
    setWindowIcon(WindowPictures::programIcon());
    m_gameArea = new GameArea(m_client, m_menus, this);
    m_gameArea->game().setSender(new SocketSender(&Playsock, this));
    connect(m_menus->mnuConnectToHost, &QAction::triggered, this, &Main::mnuConnectToHostClick);
}

Game &Main::game() const
{
    return m_gameArea->game();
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
