#pragma once

#include "base/ui/linebox.h"
#include "game/game.h"
#include "link/matchlink.h"
#include "link/ui/chatbox.h"
#include "link/ui/chatentry.h"
#include "link/ui/frmstartgame.h"
#include "link/ui/linkarea.h"
#include "window/ui/main.h"
#include "window/ui/mainmenus.h"
#include "window/ui/messageviewer.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

// For the link benchmark: links two copies of the program and starts a game
// between them without a hand on the menus, steered by the environment.
//
//   TUMBO_BENCH_LINK=host                      Setup Host on ports the system
//                                              picks; prints "listening CHAT GAME"
//   TUMBO_BENCH_LINK=guest:CHAT:GAME           connects to 127.0.0.1
//   TUMBO_BENCH_GAME=offer                     offers a game once linked and
//                                              plays one turn: "turn played"
//   TUMBO_BENCH_GAME=accept                    answers every offer Yes; prints
//                                              "my turn" when the turn comes
//   TUMBO_BENCH_CHAT=N                         sends N timestamped lines, 0.1 s
//                                              apart, once linked; the other copy
//                                              prints "chat MICROSECONDS" for each
//                                              and "flood shown MICROSECONDS" for
//                                              the line that ends a flood
//   TUMBO_BENCH_LAG=1                          prints "lag MS" every second: how
//                                              late the event loop ran a 10 ms timer
//
// Both print "linked" once both connections are up, and "unlinked" if the
// link closes afterwards. The probe polls only until what it waits for has
// happened, so it costs nothing while the copies idle.
class LinkProbe : public QObject
{
public:
    static void watch(Main *window)
    {
        const QByteArray link = qgetenv("TUMBO_BENCH_LINK");
        if (link.isEmpty())
            return;
        auto *probe = new LinkProbe(window);
        // once the event loop runs, as a user's first click would
        QTimer::singleShot(0, probe, [probe, link] { probe->begin(link); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *prompt = qobject_cast<frmStartGame *>(watched))
                QTimer::singleShot(0, prompt->cmdYes(), &QToolButton::click);
        }
        return false;
    }

private:
    static constexpr char chatTag[] = "bench ";
    static constexpr char floodTag[] = "benchend ";

    explicit LinkProbe(Main *window)
        : QObject(window)
        , m_main(*window)
    {
    }

    static void say(const QByteArray &line)
    {
        std::fputs(line.constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    static long long nowUs()
    {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    }

    // Runs `then` once `done` holds, checking every 20 ms; the poll stops there.
    void when(std::function<bool()> done, std::function<void()> then)
    {
        auto *poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, done, then] {
            if (!done())
                return;
            poll->deleteLater();
            poll->stop();
            then();
        });
        poll->start(20);
    }

    bool linked() const
    {
        return m_main.Winsock.State() == 7 && m_main.Playsock.State() == 7;
    }

    void begin(const QByteArray &link)
    {
        MatchLink &matchLink = m_main.linkArea()->link();
        const QByteArray game = qgetenv("TUMBO_BENCH_GAME");
        if (game == "accept")
            qApp->installEventFilter(this);
        watchChat();
        if (qEnvironmentVariableIsSet("TUMBO_BENCH_LAG"))
            watchLag();

        if (link == "host") {
            matchLink.setPorts(0, 0);
            matchLink.mnuSetupHostClick();
            say("listening " + QByteArray::number(m_main.Winsock.LocalPort()) + ' '
                + QByteArray::number(m_main.Playsock.LocalPort()));
        } else if (link.startsWith("guest:")) {
            const QList<QByteArray> ports = link.split(':');
            if (ports.size() != 3)
                return;
            matchLink.setPorts(ports[1].toUShort(), ports[2].toUShort());
            matchLink.connectTo(QStringLiteral("127.0.0.1"));
        } else {
            return;
        }

        when([this] { return linked(); },
             [this, game] {
                 say("linked");
                 connect(&m_main.linkArea()->link(), &MatchLink::linkClosed, this, [this] {
                     say("unlinked");
                     // what the viewer said about it, once its lines are in
                     QTimer::singleShot(0, this, [this] {
                         const QStringList lines = m_main.viewer()->text().split(u'\n');
                         sayBurst(lines);
                         for (const QString &line : lines.mid(std::max<qsizetype>(0, lines.size() - 3)))
                             say("  viewer: " + line.toUtf8());
                     });
                 });
                 // the link's greetings settle before anything else goes out
                 QTimer::singleShot(500, this, [this, game] {
                     if (game == "offer")
                         offerAndPlay();
                     else if (game == "accept")
                         when([this] { return m_main.game().cmdRollEnabled(); }, [] { say("my turn"); });
                     sendChat(qEnvironmentVariableIntValue("TUMBO_BENCH_CHAT"));
                 });
             });
    }

    // For bench/burstclose: "  burst N M" when the viewer shows N of the
    // burst's numbered version lines, M of them in the order they were sent.
    static void sayBurst(const QStringList &lines)
    {
        const QString tag = QStringLiteral("REMOTE VERSION DIFFERS FROM CURRENT: ");
        int shown = 0;
        int inOrder = 0;
        for (const QString &line : lines) {
            if (!line.startsWith(tag) || line.size() < tag.size() + 7 || line.at(tag.size() + 6) != u'-')
                continue;
            if (line.mid(tag.size(), 6).toInt() == shown)
                ++inOrder;
            ++shown;
        }
        if (shown > 0)
            say("  burst " + QByteArray::number(shown) + ' ' + QByteArray::number(inOrder));
    }

    // Offers a game and, once it is this side's turn, rolls once, scores the
    // chance row and completes the turn, leaving the game between turns.
    void offerAndPlay()
    {
        m_main.menus()->mnuNewMultiplayerGame->trigger();
        when([this] { return m_main.game().cmdRollEnabled(); },
             [this] {
                 Game &game = m_main.game();
                 game.cmdRollClick();
                 game.cellClick(17);
                 game.cmdCompleteTurnClick();
                 say("turn played");
             });
    }

    void sendChat(int lines)
    {
        if (lines <= 0)
            return;
        ChatBox *box = m_main.linkArea()->chatBox();
        box->txtSend()->setPlainText(QString::fromLatin1(chatTag) + QString::number(nowUs()));
        box->cmdSend()->click();
        QTimer::singleShot(100, this, [this, lines] { sendChat(lines - 1); });
    }

    // Each timestamped line from the peer prints how long it took to show,
    // and so does the line that ends a flood ("benchend MICROSECONDS#"),
    // which may come cut in two pieces at the end of the viewer.
    void watchChat()
    {
        QPlainTextEdit *buffer = m_main.viewer()->txtChatBuffer();
        connect(buffer, &QPlainTextEdit::textChanged, this, [this, buffer] {
            const long long now = nowUs();
            const QTextBlock lastBlock = buffer->document()->lastBlock();
            const QString last = lastBlock.text();
            const QString message = QStringLiteral("Message: ");
            const QString tag = message + QLatin1String(chatTag);
            if (last.startsWith(tag) && last != m_lastChat) {
                m_lastChat = last;
                say("chat " + QByteArray::number(now - last.mid(tag.size()).toLongLong()));
            }
            if (!last.endsWith(u'#'))
                return;
            const QString before = lastBlock.previous().text();
            const QString tail = (before.startsWith(message) ? before.mid(message.size()) : QString())
                                 + last.mid(message.size());
            const qsizetype at = tail.lastIndexOf(QLatin1String(floodTag));
            if (at >= 0 && tail != m_lastFlood) {
                m_lastFlood = tail;
                const QString stamp = tail.mid(at + qsizetype(std::strlen(floodTag)));
                say("flood shown " + QByteArray::number(now - stamp.chopped(1).toLongLong()));
            }
        });
    }

    // Prints "lag MS" every second: the longest the event loop kept a 10 ms
    // timer waiting beyond its time in that second.
    void watchLag()
    {
        auto *tick = new QTimer(this);
        tick->setTimerType(Qt::PreciseTimer);
        auto last = std::make_shared<long long>(nowUs());
        auto worst = std::make_shared<long long>(0);
        auto second = std::make_shared<long long>(nowUs());
        connect(tick, &QTimer::timeout, this, [last, worst, second] {
            const long long now = nowUs();
            *worst = std::max(*worst, now - *last - 10000);
            *last = now;
            if (now - *second >= 1000000) {
                say("lag " + QByteArray::number(double(*worst) / 1000, 'f', 1));
                *worst = 0;
                *second = now;
            }
        });
        tick->start(10);
    }

    Main &m_main;
    QString m_lastChat;
    QString m_lastFlood;
};
