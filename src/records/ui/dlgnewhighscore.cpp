/*
 * Builds the window that asks for a player's name and hands the answer back through the slot's
 * Vars. askPlayerName() shows the window modally and reads the name from Vars once the showing has
 * ended. Only OK writes that name, so closing the window in another way gives the name of the last
 * OK, or an empty one if there has been none.
 */
#include "records/ui/dlgnewhighscore.h"

#include "base/twips.h"
#include "base/ui/look.h"
#include "records/ui/flatbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

dlgNewHighScore::dlgNewHighScore(Vars &vars, QWidget *parent)
    : Form(parent)
    , m_vars(vars)
{
    setWindowTitle(QStringLiteral("New High Score"));
    setClientTwips(3735, 1815);

    auto *congratulations = new QLabel(QStringLiteral("Congratulations, You made high score!"), this);
    congratulations->setTextFormat(Qt::PlainText);
    congratulations->setAlignment(Qt::AlignCenter);
    congratulations->setFont(Look::sansFont(8.25));
    // the window's full width, about the same centre, so a wider font still fits
    congratulations->setGeometry(twipRect(0, 240, 3735, 255));

    auto *prompt = new QLabel(QStringLiteral("Please Enter Your Name"), this);
    prompt->setTextFormat(Qt::PlainText);
    prompt->setAlignment(Qt::AlignCenter);
    prompt->setFont(Look::sansFont(8.25, true));
    prompt->setGeometry(twipRect(480, 480, 2775, 255));
    Look::setBackColour(prompt, Colours::plainButton);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("txtName"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setFont(Look::sansFont(9.75, true));
    m_name->setMaxLength(maxNameLength);
    m_name->setGeometry(twipRect(480, 720, 2775, 330));

    m_ok = makeFlatButton(this, QStringLiteral("OK"), twipRect(1080, 1200, 1575, 375));
    m_ok->setObjectName(QStringLiteral("Command1"));
    // Enter in the box confirms the name
    m_ok->setDefault(true);

    connect(m_ok, &QPushButton::clicked, this, &dlgNewHighScore::command1Click);
}

void dlgNewHighScore::command1Click()
{
    // The name has to be stored before hide(), because hiding ends the modal showing and
    // askPlayerName() reads it straight after.
    m_vars.PlayerHighScoreName = m_name->text();
    hide();
}

void dlgNewHighScore::showEvent(QShowEvent *event)
{
    Form::showEvent(event);
    // After an OK the old name is still in the box; selecting it lets the player type over it or
    // keep it with Enter.
    m_name->setFocus();
    m_name->selectAll();
}

void dlgNewHighScore::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    QPainter p(this);
    p.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // without the -1 they would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

FormSlot<dlgNewHighScore> &nameEntrySlot()
{
    // Made at the first call and shared by every caller, which is what lets askPlayerName() notice
    // a name entry that is already open.
    static FormSlot<dlgNewHighScore> slot;
    return slot;
}

std::optional<QString> askPlayerName()
{
    FormSlot<dlgNewHighScore> &slot = nameEntrySlot();
    if (slot.isShownModally())
        return std::nullopt;
    slot.showModal(nullptr);
    return slot.vars.PlayerHighScoreName;
}
