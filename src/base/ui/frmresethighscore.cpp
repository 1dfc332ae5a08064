/*
 * Asks a yes/no question in a modal window and returns the answer as a bool. The buttons write
 * into Vars, which live in the slot and outlast the window, and then hide it; hiding ends the
 * modal loop, and askConfirmation() reads the flag. Closing the window counts as No.
 */
#include "base/ui/frmresethighscore.h"

#include "assets/dialogpictures.h"
#include "base/twips.h"
#include "base/ui/look.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

static QToolButton *answerButton(QWidget *parent, const QString &caption, const QPixmap &picture,
                                 const QRect &place)
{
    auto *button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(Look::namedFont(QStringLiteral("Arial Black"), 9.75, true));
    // By default a tool button takes focus from Tab alone; this lets a click focus it too.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(place);
    Look::setBackColour(button, Colours::plainButton);
    return button;
}

frmResetHighScore::frmResetHighScore(Vars &vars, QWidget *parent)
    : Form(parent)
    , m_vars(vars)
{
    m_vars.confirm = false;
    setWindowTitle(QStringLiteral("Oh, Dear.."));
    setWindowIcon(DialogPictures::questionIcon());
    setClientTwips(4215, 2295);

    auto *question = new QLabel(QStringLiteral("Are you sure you want to do this?"), this);
    question->setTextFormat(Qt::PlainText);
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    question->setFont(Look::namedFont(QStringLiteral("Arial Black"), 12, true));
    question->setGeometry(twipRect(240, 240, 3735, 735));
    Look::setBackColour(question, Colours::plainButton);

    m_no = answerButton(this, QStringLiteral("No"), DialogPictures::noEntry(28), twipRect(2160, 1200, 1575, 855));
    m_yes = answerButton(this, QStringLiteral("Yes"), DialogPictures::tick(28), twipRect(480, 1200, 1695, 855));
    m_no->setObjectName(QStringLiteral("cmdNo"));
    m_yes->setObjectName(QStringLiteral("cmdYes"));
    // No comes first and has the focus, so a stray press of Space does not confirm.
    setTabOrder(m_no, m_yes);
    m_no->setFocus();

    connect(m_yes, &QToolButton::clicked, this, &frmResetHighScore::cmdYesClick);
    connect(m_no, &QToolButton::clicked, this, &frmResetHighScore::cmdNoClick);
}

void frmResetHighScore::cmdYesClick()
{
    m_vars.confirm = true;
    // Hidden, not closed: close() would run unloadRequested(), which sets the flag back to false
    // and loses the Yes.
    hide();
}

void frmResetHighScore::cmdNoClick()
{
    m_vars.confirm = false;
    hide();
}

void frmResetHighScore::unloadRequested(bool &)
{
    m_vars.confirm = false;
}

void frmResetHighScore::paintEvent(QPaintEvent *event)
{
    Form::paintEvent(event);
    QPainter p(this);
    // In pixels the panel is 265 by 65 at 8,8 and the label 249 by 49 at 16,16, which leaves a
    // margin of 8 all round.
    p.fillRect(twipRect(120, 120, 3975, 975), Look::toColor(Colours::plainButton));
    p.setPen(Qt::black);
    // Shrunk by one because drawRect() draws its right and bottom edges one pixel further out.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

FormSlot<frmResetHighScore> &confirmationSlot()
{
    static FormSlot<frmResetHighScore> slot;
    return slot;
}

bool askConfirmation(QWidget *owner)
{
    FormSlot<frmResetHighScore> &slot = confirmationSlot();
    // a request while the question is already open is not a second question
    if (slot.isShownModally())
        return false;
    // an answer comes only from this showing: if the window goes with its
    // owner before anyone answers, that is no Yes
    slot.vars.confirm = false;
    slot.showModal(owner);
    return slot.vars.confirm;
}
