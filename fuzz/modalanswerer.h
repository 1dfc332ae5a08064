#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

class QWidget;

// Answers every modal window as soon as it is up, from a zero-time timer that
// also runs inside the window's own loop, so that no input waits for a user.
// The answer (Yes, No, OK, Reset, a name, or the close box) is drawn from a
// small sequence seeded per input, so an input always gets the same answers.
class ModalAnswerer : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalAnswerer)

public:
    // A window still open after this many answers in a row does not close:
    // a fault.
    static constexpr int maxAttempts = 1000;

    // whileOpen runs, as the input decides, before a window is answered:
    // what else happens while it is open.
    explicit ModalAnswerer(std::function<void()> whileOpen);

    void reseed(std::uint8_t seed);
    int answered() const { return m_answered; }

private:
    void answer();
    void respond(QWidget *modal);
    int draw(int choices);

    std::function<void()> m_whileOpen;
    QTimer m_timer;
    std::uint32_t m_state = 1;
    int m_answered = 0;
    int m_unclosed = 0;
    bool m_reportedOthers = false;
    bool m_pending = false;
};
