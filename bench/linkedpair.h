#pragma once

#include "link/matchlink.h"
#include "link/ui/frmstartgame.h"
#include "link/ui/linkarea.h"
#include "window/ui/main.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

// Handles events, sleeping while there are none, until `done` holds; false
// when it has not within the time given.
inline bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // the main windows' 50 ms timers never let this sleep for long
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Handles events for a while.
inline void settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(deadline.remainingTime()));
}

// Two main windows of one process in a folder of their own, linked over
// 127.0.0.1 as users link them: the host runs Setup Host on ports the system
// picks and the guest connects to them.
struct LinkedPair {
    QTemporaryDir folder;
    std::unique_ptr<Main> host;
    std::unique_ptr<Main> guest;

    explicit LinkedPair(bool shown)
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QDir::setCurrent(folder.path());
        host = std::make_unique<Main>();
        guest = std::make_unique<Main>();
        if (shown) {
            host->show();
            guest->show();
        }
    }
    ~LinkedPair()
    {
        guest.reset();
        host.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    static bool linked(const Main &main) { return main.Winsock.State() == 7 && main.Playsock.State() == 7; }

    // True once both sides have both connections up, and the greetings that
    // follow have had a moment to go through.
    bool open()
    {
        MatchLink &hosting = host->linkArea()->link();
        hosting.setPorts(0, 0);
        hosting.mnuSetupHostClick();
        MatchLink &joining = guest->linkArea()->link();
        joining.setPorts(host->Winsock.LocalPort(), host->Playsock.LocalPort());
        joining.connectTo(QStringLiteral("127.0.0.1"));
        if (!waitFor([this] { return linked(*host) && linked(*guest); }))
            return false;
        settle(300);
        return true;
    }
};

// Answers every game offer Yes as soon as its prompt shows, and closes any
// other modal window with a warning, so that a run never waits on a hand.
class Answerer : public QObject
{
public:
    Answerer() { qApp->installEventFilter(this); }
    int stray = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *prompt = qobject_cast<frmStartGame *>(watched)) {
            QTimer::singleShot(0, prompt->cmdYes(), &QToolButton::click);
        } else if (auto *window = qobject_cast<QWidget *>(watched); window && window->isModal()) {
            ++stray;
            std::fprintf(stderr, "a modal window opened: %s\n", window->metaObject()->className());
            QTimer::singleShot(0, window, &QWidget::close);
        }
        return false;
    }
};

// CPU time in seconds: the whole process, or the calling thread.
inline double cpuSeconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}
