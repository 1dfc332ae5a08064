/*
 * Decides whether the main window may close and does the last work before it goes. formUnload asks
 * through askToLeave, and a refusal ends the attempt with the options unwritten and the other
 * windows left open. Once leaving is agreed, the options are written and closeOtherWindows runs; a
 * failed write is reported but stops neither.
 */
#include "window/ui/mainexit.h"

#include "base/ui/frmresethighscore.h"
#include "base/ui/warningbox.h"
#include "window/ui/frmabout.h"
#include "window/ui/mainmenus.h"
#include "window/ui/messageviewer.h"
#include "window/ui/optionsmenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace {
void run(const std::function<void()> &closer)
{
    // Calling an empty std::function throws, so a hook that was not set is passed over here.
    if (closer)
        closer();
}
} // namespace

MainExit::MainExit(QMainWindow &main, MainMenus &menus, MessageViewer &viewer, OptionsMenu &options)
    : m_main(main)
    , m_menus(menus)
    , m_viewer(viewer)
    , m_options(options)
{
}

bool MainExit::formUnload()
{
    // a second request while the first is still asking is not a second exit
    if (m_running)
        return false;
    m_running = true;
    const bool leave = askToLeave();
    m_running = false;
    if (!leave)
        return false;

    const QString problem = m_options.writeConfigFile();
    if (!problem.isEmpty()) {
        // the user asked to leave; say what was lost, then leave all the same
        m_viewer.setText(problem);
        showWarning(&m_main, problem);
    }
    closeOtherWindows();
    return true;
}

bool MainExit::askToLeave()
{
    if (m_main.isMinimized())
        m_main.showNormal();

    if (m_menus.mnuCancelConnection->isEnabled()) {
        const QString text = QString::fromLatin1(stillConnected);
        m_viewer.setText(text);
        // exec runs an event loop of its own, in which the parent window may be destroyed and take
        // the box with it. The QPointer is then null and the delete below does nothing.
        QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("No Can Do"), text,
                                                    QMessageBox::Ok, &m_main);
        box->setTextFormat(Qt::PlainText);
        box->exec();
        delete box;
        return false;
    }
    return askConfirmation(&m_main);
}

void MainExit::closeOtherWindows()
{
    run(closers.highScore);
    run(closers.frmStartGame);
    confirmationSlot().unload();
    run(closers.frmMultiplayerHistory);
    run(closers.frmMultiPlayerHighScore);
    run(closers.frmConnectToHost);
    aboutSlot().unload();
    run(closers.dlgNewHighScore);
}
