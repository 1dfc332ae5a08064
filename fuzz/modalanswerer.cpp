#include "modalanswerer.h"

#include "base/ui/frmresethighscore.h"
#include "invariants.h"
#include "link/ui/frmstartgame.h"
#include "records/ui/dlgnewhighscore.h"
#include "records/ui/frmmultiplayerhistory.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>

namespace {

// Names the local user might type at a game end, the awkward ones included.
const char16_t *const names[] = {
    u"Ann",
    u"",
    u"   ",
    u"A\tB\r\nC",
    u"Zo\u00eb \u20ac",
    u"\u540d\u524d",
    u"\u0001\u007f\u0081",
    u"abcdefghijklmnopqrstuvwxyz",
    u"<iwin>",
};

QString className(const QWidget *window)
{
    return QString::fromLatin1(window->metaObject()->className());
}

} // namespace

ModalAnswerer::ModalAnswerer(std::function<void()> whileOpen)
    : m_whileOpen(std::move(whileOpen))
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::answer);
    m_timer.start(0);
}

void ModalAnswerer::reseed(std::uint8_t seed)
{
    m_state = 0x9E3779B9u ^ seed;
    m_answered = 0;
}

int ModalAnswerer::draw(int choices)
{
    // xorshift: small, and the same on every machine
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return int(m_state % std::uint32_t(choices));
}

// The answer runs from a posted event rather than inside the timer's own
// handler: a window it opens (Reset asks for confirmation) runs a loop of
// its own, where this timer must fire again, and Qt fires no timer again
// while its handler is still running.
void ModalAnswerer::answer()
{
    if (m_pending)
        return;
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    ++m_answered;
    m_pending = true;
    QPointer<QWidget> window(modal);
    QMetaObject::invokeMethod(
        this,
        [this, window] {
            m_pending = false;
            if (window && m_whileOpen && draw(2) == 0) {
                Invariants::note(QStringLiteral("while %1 is open").arg(className(window)));
                m_whileOpen();
            }
            // what happened meanwhile may have closed it
            if (!window || !window->isVisible())
                return;
            respond(window);
            // Reset in the history window keeps it open; an answer that
            // never closes a window is a fault
            if (!window || !window->isVisible())
                m_unclosed = 0;
            else if (++m_unclosed > maxAttempts)
                Invariants::fail(QStringLiteral("the modal window \"%1\" does not close when answered")
                                     .arg(window->windowTitle()));
        },
        Qt::QueuedConnection);
}

void ModalAnswerer::respond(QWidget *modal)
{
    Invariants::note(QStringLiteral("answering %1").arg(className(modal)));
    if (auto *offer = qobject_cast<frmStartGame *>(modal)) {
        switch (draw(3)) {
        case 0: offer->cmdYes()->click(); break;
        case 1: offer->cmdNo()->click(); break;
        default: offer->close(); break;
        }
    } else if (auto *confirm = qobject_cast<frmResetHighScore *>(modal)) {
        switch (draw(3)) {
        case 0: confirm->cmdYes()->click(); break;
        case 1: confirm->cmdNo()->click(); break;
        default: confirm->close(); break;
        }
    } else if (auto *entry = qobject_cast<dlgNewHighScore *>(modal)) {
        const int pick = draw(int(std::size(names)) + 1);
        if (pick == int(std::size(names))) {
            entry->close();
        } else {
            entry->txtName()->setText(QString::fromUtf16(names[pick]));
            entry->command1()->click();
        }
    } else if (auto *history = qobject_cast<frmMultiplayerHistory *>(modal)) {
        switch (draw(3)) {
        case 0: history->cmdOK()->click(); break;
        case 1: history->cmdReset()->click(); break;
        default: history->close(); break;
        }
    } else {
        // a window no message should open; the close box ends it
        if (!m_reportedOthers) {
            m_reportedOthers = true;
            std::fprintf(stderr, "note: unexpected modal window %s \"%s\" closed\n",
                         modal->metaObject()->className(), qPrintable(modal->windowTitle()));
        }
        modal->close();
    }
}
