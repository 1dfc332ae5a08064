// A whole two-player game between two linked main windows of one process,
// played as fast as the event loop allows: thirteen turns each with scripted
// dice (no total high enough to ask for a name), every turn waiting only
// until the peer has taken all of its messages in.
//
//   matchspeed [GAMES] [--hidden]
//
// One warm-up game, then GAMES (default 5) measured ones, each on a freshly
// linked pair with both windows shown (unless --hidden). Reports per game the
// wall time and the CPU time from the first roll to both sides showing the
// result: the whole process, its main thread, and the main thread's time
// split by side (the event handlers and turn actions of each window; what is
// left is the event loop itself and events to neither window). Both windows
// share the one main thread.
#include "linkedpair.h"

#include "game/gamefakes.h"

#include "game/game.h"
#include "game/twoplayergame.h"
#include "link/gamereceiver.h"
#include "records/gamehistory.h"
#include "window/maintimers.h"
#include "window/ui/mainmenus.h"
#include "window/ui/messageviewer.h"

#include <QAction>
#include <QTcpSocket>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Charges the main thread's CPU time for each outermost event to the window
// whose object receives it.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    enum Who { host = 0, guest = 1, neither = 2 };

    void track(const Main *hostWindow, const Main *guestWindow)
    {
        m_windows[host] = hostWindow;
        m_windows[guest] = guestWindow;
        std::fill(std::begin(charged), std::end(charged), 0.0);
    }
    void untrack() { m_windows[host] = m_windows[guest] = nullptr; }

    // Runs `action` as the given side's and charges it.
    template <typename F>
    void as(Who who, F action)
    {
        ++m_depth;
        const double before = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        action();
        charged[who] += cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - before;
        --m_depth;
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth > 0 || !m_windows[host])
            return QApplication::notify(receiver, event);
        bool result = false;
        as(whose(receiver), [&] { result = QApplication::notify(receiver, event); });
        return result;
    }

    double charged[3] = {};

private:
    static bool belongsTo(const QObject *object, const Main *window)
    {
        const MainTimers *timers = window->timers();
        for (const QObject *o = object; o; o = o->parent()) {
            if (o == window || o == &window->Winsock || o == &window->Playsock || o == window->windowHandle()
                || o == &timers->Fireworks || o == &timers->tmrElkAnimate || o == &timers->tmrStateChecker
                || o == &timers->Timer1 || o == &timers->pingRemoteUser)
                return true;
        }
        return false;
    }

    Who whose(const QObject *receiver) const
    {
        for (Who who : {host, guest}) {
            if (belongsTo(receiver, m_windows[who]))
                return who;
        }
        return neither;
    }

    const Main *m_windows[2] = {};
    int m_depth = 0;
};

TimedApplication *timedApp()
{
    return static_cast<TimedApplication *>(QCoreApplication::instance());
}

// One window's side of the game and what it has received of the peer's.
struct Side {
    Main *main = nullptr;
    TimedApplication::Who who = TimedApplication::neither;
    ScriptedRandom random;
    int turnEnds = 0; // "<resetholds>", the last message of a turn
    int colours = 0;  // "<color:", sent as the turn comes to a side

    void attach(Main &window, TimedApplication::Who as)
    {
        main = &window;
        who = as;
        window.game().setRandomSource(&random);
        QObject::connect(&window.linkArea()->receiver(), &GameReceiver::gameMessage, &window,
                         [this](const QString &message) {
                             if (message == QLatin1String("<resetholds>"))
                                 ++turnEnds;
                             else if (message.startsWith(QLatin1String("<color:")))
                                 ++colours;
                         });
    }

    bool showsResult() const { return main->viewer()->text().contains(QLatin1String("Game Over")); }
};

// Plays one turn of `side`: a roll to `faces`, the score in `row`, Complete
// Turn; returns once the peer has handled the whole turn and, when the turn
// passes, `side` has the peer's colour back.
bool playTurn(Side &side, Side &peer, const Faces &faces, int row, bool last)
{
    Game &game = side.main->game();
    if (!game.cmdRollEnabled() || !game.isMyTurn())
        return false;
    const int peerTurnEnds = peer.turnEnds;
    const int sideColours = side.colours;
    timedApp()->as(side.who, [&] {
        GameBench::scriptFor(game, side.random, faces);
        game.cmdRollClick();
        game.cellClick(row);
        game.cmdCompleteTurnClick();
    });
    return waitFor([&] { return peer.turnEnds > peerTurnEnds && (last || side.colours > sideColours); });
}

struct Figures {
    double startMs = 0;
    double wallMs = 0;
    double processCpuMs = 0;
    double threadCpuMs = 0;
    double hostMs = 0;
    double guestMs = 0;
};

// Turns Nagle's algorithm off on every connection of a window.
void noDelay(Main &window)
{
    for (SocketControl *control : {&window.Winsock, &window.Playsock}) {
        for (QTcpSocket *socket : control->findChildren<QTcpSocket *>())
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }
}

bool playGame(bool shown, bool lowDelay, Figures &figures)
{
    using Clock = std::chrono::steady_clock;
    Answerer answerer;
    LinkedPair pair(shown);
    Side host;
    Side guest;
    host.attach(*pair.host, TimedApplication::host);
    guest.attach(*pair.guest, TimedApplication::guest);
    if (!pair.open()) {
        std::fprintf(stderr, "the two windows did not link\n");
        return false;
    }
    if (lowDelay) {
        noDelay(*pair.host);
        noDelay(*pair.guest);
    }

    // the host offers, the guest's prompt is answered Yes
    const Clock::time_point offered = Clock::now();
    pair.host->menus()->mnuNewMultiplayerGame->trigger();
    if (!waitFor([&] { return pair.host->game().cmdRollEnabled() && guest.colours > 0 && host.turnEnds > 0; })) {
        std::fprintf(stderr, "the game did not start\n");
        return false;
    }
    figures.startMs = std::chrono::duration<double, std::milli>(Clock::now() - offered).count();
    settle(200);

    // 1+1+2+2+3: rows 1 to 3 score 2, 4 and 3 points, the chance row 9, the
    // rest strike; the guest's chance row scores 7, so the host wins 18 to 16
    const Faces plain{1, 1, 2, 2, 3};
    const Faces lower{1, 1, 1, 2, 2};
    const int rows[] = {1, 2, 3, 4, 5, 6, 10, 11, 12, 13, 14, 15, 17};

    timedApp()->track(pair.host.get(), pair.guest.get());
    const double processBefore = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadBefore = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const Clock::time_point started = Clock::now();
    for (int row : rows) {
        const bool last = row == 17;
        if (!playTurn(host, guest, plain, row, false) || !playTurn(guest, host, last ? lower : plain, row, last)) {
            timedApp()->untrack();
            std::fprintf(stderr, "the turns of row %d did not go through\n", row);
            return false;
        }
    }
    const bool over = waitFor([&] {
        return host.showsResult() && guest.showsResult() && pair.host->gameHistory().scoreIndex() == 1
               && pair.guest->gameHistory().scoreIndex() == 1;
    });
    const Clock::time_point ended = Clock::now();
    figures.processCpuMs = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processBefore) * 1000;
    figures.threadCpuMs = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadBefore) * 1000;
    figures.hostMs = timedApp()->charged[TimedApplication::host] * 1000;
    figures.guestMs = timedApp()->charged[TimedApplication::guest] * 1000;
    timedApp()->untrack();
    figures.wallMs = std::chrono::duration<double, std::milli>(ended - started).count();
    if (!over) {
        std::fprintf(stderr, "the game did not end on both sides\n");
        return false;
    }
    if (answerer.stray > 0)
        return false;
    const QString hostTotal = pair.host->game().card().caption(37);
    const QString guestTotal = pair.guest->game().card().caption(37);
    if (hostTotal != QLatin1String("18") || guestTotal != QLatin1String("16")) {
        std::fprintf(stderr, "unexpected totals %s and %s\n", qPrintable(hostTotal), qPrintable(guestTotal));
        return false;
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    TimedApplication app(argc, argv);
    int games = 5;
    bool shown = true;
    bool lowDelay = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--hidden") == 0)
            shown = false;
        else if (std::strcmp(argv[i], "--nodelay") == 0)
            lowDelay = true;
        else
            games = std::max(1, std::atoi(argv[i]));
    }

    Figures warmUp;
    if (!playGame(shown, lowDelay, warmUp))
        return 1;
    std::vector<Figures> all;
    for (int game = 1; game <= games; ++game) {
        Figures f;
        if (!playGame(shown, lowDelay, f))
            return 1;
        std::printf("game %d: start %.1f ms; turns: wall %.1f ms, process CPU %.1f ms, main thread %.1f ms "
                    "(host %.1f, guest %.1f, event loop and other %.1f)\n",
                    game, f.startMs, f.wallMs, f.processCpuMs, f.threadCpuMs, f.hostMs, f.guestMs,
                    f.threadCpuMs - f.hostMs - f.guestMs);
        all.push_back(f);
    }
    auto column = [&all](double Figures::*field) {
        std::vector<double> values;
        for (const Figures &f : all)
            values.push_back(f.*field);
        return median(values);
    };
    const double thread = column(&Figures::threadCpuMs);
    const double hostShare = column(&Figures::hostMs);
    const double guestShare = column(&Figures::guestMs);
    std::printf("whole game (%s windows), medians of %d: wall %.1f ms, process CPU %.1f ms, main thread %.1f ms "
                "(host %.1f, guest %.1f); offer to start %.1f ms\n",
                shown ? "shown" : "hidden", games, column(&Figures::wallMs), column(&Figures::processCpuMs), thread,
                hostShare, guestShare, column(&Figures::startMs));
    return 0;
}
