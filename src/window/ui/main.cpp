#include "window/ui/main.h"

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
    setCentralWidget(m_client);
    connect(m_menus->mnuConnectToHost, &QAction::triggered, this, &Main::mnuConnectToHostClick);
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
