/*
 * Shows the state texts of both sockets and the turn light, all taken from the upkeep object. The
 * constructor lays out the boxes, their captions and three hidden pictures in one spot; follow
 * then compares each control with the upkeep's current value and changes just those that differ.
 */
#include "link/ui/linkstatusview.h"

#include "base/twips.h"
#include "base/ui/look.h"
#include "link/linkupkeep.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit *stateBox(QWidget *parent, const char *name, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(Look::sansFont(8.25));
    // Focus by click still lets the text be selected and copied, while Tab passes the box by.
    box->setFocusPolicy(Qt::ClickFocus);
    Look::setAllColours(box, Colours::plainButton);
    return box;
}

void caption(QWidget *parent, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(place);
    label->setFont(Look::fitting(Look::sansFont(8.25), {text}, place.size() - QSize(2, 0)));
    Look::setBackColour(label, Colours::plainButton, false);
}

} // namespace

LinkStatusView::LinkStatusView(QWidget *clientArea, const LinkUpkeep &upkeep, const std::array<QPixmap, 3> &lights)
    : QObject(clientArea)
    , m_upkeep(upkeep)
{
    m_chatState = stateBox(clientArea, "txtState", twipRect(1560, 6090, 2415, 285));
    m_playState = stateBox(clientArea, "txtPlayState", twipRect(1560, 6360, 2415, 285));
    caption(clientArea, QStringLiteral("Chat Sock Status  "), twipRect(240, 6135, 1335, 255));
    caption(clientArea, QStringLiteral("Play Sock Status  "), twipRect(240, 6375, 1335, 255));
    const char *names[3] = {"imgstop", "imgCaution", "imgGo"};
    for (int i = 0; i < 3; ++i) {
        auto *light = new QLabel(clientArea);
        light->setObjectName(QLatin1String(names[i]));
        light->setGeometry(twipRect(8760, 6120, 480, 480));
        light->setAlignment(Qt::AlignCenter);
        light->setPixmap(lights[i]);
        light->hide();
        m_lights[i] = light;
    }
}

void LinkStatusView::follow()
{
    // Setting the text would drop a selection the user has made in the box, so an unchanged state
    // is not written again.
    if (m_chatState->text() != m_upkeep.txtState())
        m_chatState->setText(m_upkeep.txtState());
    if (m_playState->text() != m_upkeep.txtPlayState())
        m_playState->setText(m_upkeep.txtPlayState());
    for (int i = 0; i < 3; ++i) {
        // turnLight counts from 1 and the array from 0: a value of 2 lights index 1, the caution
        // picture, and a value outside 1 to 3 leaves all three dark.
        const bool lit = m_upkeep.turnLight() == i + 1;
        // isVisible would be false for every light while the window is not shown; isVisibleTo
        // tells whether the light itself is hidden, so the comparison also holds then.
        if (m_lights[i]->isVisibleTo(m_lights[i]->parentWidget()) != lit)
            m_lights[i]->setVisible(lit);
    }
}
