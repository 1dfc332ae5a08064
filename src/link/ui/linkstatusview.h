#pragma once

#include <QObject>
#include <QPixmap>

#include <array>

class LinkUpkeep;
class QLabel;
class QLineEdit;
class QWidget;

// The status boxes of the two sockets with their captions, and the turn
// light: three pictures in one place, of which the poll shows one. They
// follow what the upkeep works out and are touched only when it changes.
class LinkStatusView : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkStatusView)

public:
    // The light's pictures: stop, caution and go.
    LinkStatusView(QWidget *clientArea, const LinkUpkeep &upkeep, const std::array<QPixmap, 3> &lights);

    QLineEdit *txtState() const { return m_chatState; }
    QLineEdit *txtPlayState() const { return m_playState; }
    QLabel *imgstop() const { return m_lights[0]; }
    QLabel *imgCaution() const { return m_lights[1]; }
    QLabel *imgGo() const { return m_lights[2]; }

    // Brings the boxes and the light up to date.
    void follow();

private:
    const LinkUpkeep &m_upkeep;
    QLineEdit *m_chatState;
    QLineEdit *m_playState;
    std::array<QLabel *, 3> m_lights{};
};
