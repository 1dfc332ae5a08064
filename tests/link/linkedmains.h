#pragma once

#include "game/game.h"
#include "link/gamereceiver.h"
#include "link/matchlink.h"
#include "link/socketcontrol.h"
#include "link/ui/linkarea.h"
#include "window/ui/main.h"
#include "window/ui/messageviewer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The lines a main window's message viewer holds.
inline QStringList viewerLines(const Main &main)
{
    return main.viewer()->text().split(u'\n');
}

// The viewer lines a window wrote after the first `skip`.
inline QStringList linesAfter(const Main &main, qsizetype skip)
{
    return viewerLines(main).mid(skip);
}

// Runs `answer` on the first modal window of type T once it is up. It polls
// from a timer, so it also runs inside the nested loop of a modal window.
template <class T>
inline void whenModal(std::function<void(T *)> answer, int timeoutMs = 5000)
{
    auto *poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, started, timeoutMs] {
        if (T *window = qobject_cast<T *>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            answer(window);
        } else if (started->elapsed() > timeoutMs) {
            poll->deleteLater();
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    poll->start(0);
}

// Two main windows in one folder of their own, linked over 127.0.0.1 the way
// users link them: the host runs Setup Host on ports the system picks, the
// guest connects to them. Each records the game messages it receives.
struct LinkedMains {
    QTemporaryDir folder;
    std::unique_ptr<Main> host;
    std::unique_ptr<Main> guest;
    QStringList hostReceived;
    QStringList guestReceived;

    LinkedMains()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QDir::setCurrent(folder.path());
        host = std::make_unique<Main>();
        guest = std::make_unique<Main>();
        record(*host, hostReceived);
        record(*guest, guestReceived);
    }
    ~LinkedMains()
    {
        guest.reset();
        host.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    static void record(Main &main, QStringList &into)
    {
        QObject::connect(&main.linkArea()->receiver(), &GameReceiver::gameMessage, &main,
                         [&into](const QString &message) { into << message; });
    }

    static MatchLink &linkOf(Main &main) { return main.linkArea()->link(); }

    // Sets up the host; true once both of its sockets listen.
    bool setUpHost()
    {
        linkOf(*host).setPorts(0, 0);
        linkOf(*host).mnuSetupHostClick();
        return host->Winsock.State() == 2 && host->Playsock.State() == 2;
    }

    // The guest connects to the host set up; nothing more is awaited.
    void connectGuest()
    {
        linkOf(*guest).setPorts(host->Winsock.LocalPort(), host->Playsock.LocalPort());
        linkOf(*guest).connectTo(QStringLiteral("127.0.0.1"));
    }

    // Host and guest linked, both connections up on both sides and the
    // greetings of the link (version, colours, focus notices) delivered.
    bool open(int timeoutMs = 5000)
    {
        if (!setUpHost())
            return false;
        connectGuest();
        return QTest::qWaitFor(
            [&] {
                return host->Winsock.State() == 7 && host->Playsock.State() == 7 && guest->Winsock.State() == 7
                       && guest->Playsock.State() == 7 && guestReceived.contains(QStringLiteral("<gotfocus>"))
                       && hostReceived.contains(QStringLiteral("<gotfocus>"));
            },
            timeoutMs);
    }
};
