/*
 * Builds the game-offer prompt and runs it as a modal question with a yes or no answer. The answer
 * travels through Vars, which the slot holds outside the form: askGameOffer clears it, shows the
 * form and reads it once the showing ends, after a button or the close box has written it. The
 * other free functions reach the form through the one slot in startGameSlot.
 */
#include "link/ui/frmstartgame.h"

#include "assets/dialogpictures.h"
#include "assets/windowpictures.h"
#include "base/twips.h"
#include "base/ui/look.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

static QToolButton *answerButton(QWidget *parent, const QString &name, const QString &caption,
                                 const QPixmap &picture, QRect place)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFont(Look::sansFont(9.75, true));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setGeometry(place);
    Look::setBackColour(button, Colours::plainButton);
    return button;
}

frmStartGame::frmStartGame(Vars &vars, QWidget *parent)
    : Form(parent)
    , m_vars(vars)
{
    // a tool window stays out of the task bar
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
    setWindowTitle(QStringLiteral("Start New Game"));
    setWindowIcon(WindowPictures::programIcon());
    setClientTwips(3990, 1590);

    // drawn on the window itself, beneath the controls
    m_shape = new QFrame(this);
    m_shape->setObjectName(QStringLiteral("Shape1"));
    m_shape->setFrameShape(QFrame::Box);
    m_shape->setFrameShadow(QFrame::Plain);
    m_shape->setLineWidth(1);
    // The frame covers almost the whole client area, 3975 of 3990 twips across and 1575 of 1590
    // down, so without this it would take mouse events meant for the window.
    m_shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shape->setGeometry(twipRect(0, 0, 3975, 1575));
    QPalette frame = m_shape->palette();
    // A plain box frame is drawn in the WindowText colour, so this is what makes the line black.
    frame.setColor(QPalette::WindowText, Qt::black);
    m_shape->setPalette(frame);

    m_label = new QLabel(QStringLiteral("The other player has offered to start a game..  Do you accept?"), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setWordWrap(true);
    m_label->setGeometry(twipRect(360, 120, 3255, 495));
    // The font is fitted to the label's own text and size, so the geometry has to be set before
    // this.
    m_label->setFont(Look::fittingWrapped(Look::sansFont(9.75, true), m_label->text(), m_label->size()));
    Look::setBackColour(m_label, Colours::plainButton);

    m_yes = answerButton(this, QStringLiteral("cmdYes"), QStringLiteral("Yes"), DialogPictures::tick(24),
                         twipRect(120, 720, 1815, 735));
    m_no = answerButton(this, QStringLiteral("cmdNo"), QStringLiteral("No"), DialogPictures::noEntry(24),
                        twipRect(1920, 720, 1815, 735));
    setTabOrder(m_yes, m_no);

    connect(m_yes, &QToolButton::clicked, this, &frmStartGame::cmdYesClick);
    connect(m_no, &QToolButton::clicked, this, &frmStartGame::cmdNoClick);
}

void frmStartGame::cmdYesClick()
{
    // The answer is stored before the form hides, because askGameOffer reads it as soon as the
    // showing is over.
    m_vars.accept = true;
    hide();
}

void frmStartGame::cmdNoClick()
{
    m_vars.accept = false;
    hide();
}

void frmStartGame::unloadRequested(bool &)
{
    // The close box counts as No. The cancel argument stays as it came in, so this handler does
    // not hold the form back.
    m_vars.accept = false;
}

FormSlot<frmStartGame> &startGameSlot()
{
    static FormSlot<frmStartGame> slot;
    return slot;
}

bool askGameOffer()
{
    FormSlot<frmStartGame> &slot = startGameSlot();
    // A second showing would clear the answer under the open prompt, whose own caller is still
    // waiting to read it.
    if (slot.isShownModally())
        return false;
    // the answer comes only from this showing
    slot.vars.accept = false;
    slot.showModal(nullptr);
    // Read from the slot and not from the form, which the close box may have unloaded by now.
    return slot.vars.accept;
}

bool isGameOfferOpen()
{
    return startGameSlot().isShownModally();
}

void unloadGameOffer()
{
    startGameSlot().unload();
}
