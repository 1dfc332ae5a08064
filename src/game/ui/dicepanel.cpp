/*
 * Builds the dice column and keeps it in step with the game. Presses go to the model, whose change
 * signals lead back to the show methods, and these copy the model's state into the widgets. Since
 * the model ignores a value it already has, and a button does not report an unchanged check, the
 * circle ends after one round.
 */
#include "game/ui/dicepanel.h"

#include "assets/dicepictures.h"
#include "base/twips.h"
#include "base/ui/look.h"
#include "game/game.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
// Children are placed in client twips less the panel's own origin.
constexpr int originX = 7440;
// With these origins a die at 7560, 240 lands at 120, 120 inside the panel, so positions can be
// written as on the whole client area.
constexpr int originY = 120;
QRect place(int left, int top, int width, int height)
{
    return twipRect(left - originX, top - originY, width, height);
}

void paintButton(QPushButton *button, ColourNumber colour)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Look::toColor(colour));
    button->setPalette(palette);
}

QPushButton *turnButton(const QString &caption, const char *name, const QRect &where, qreal points,
                        QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(where);
    button->setFont(Look::sansFont(points, true));
    // Starts disabled; showControls then sets the state the game asks for.
    button->setEnabled(false);
    paintButton(button, Colours::plainButton);
    return button;
}
} // namespace

DicePanel::DicePanel(Game &game, QWidget *clientArea)
    : QWidget(clientArea)
    , m_game(game)
{
    setObjectName(QStringLiteral("dicePanel"));
    // The height reaches the bottom of the last frame: 4320 + 1575 - 120 = 5775.
    setGeometry(twipRect(originX, originY, 1935, 5775));
    // Slot 0 keeps a null picture, so a die value can be used directly as the index.
    for (int face = 1; face <= 6; ++face)
        m_faces[face] = DicePictures::face(face, twips(495));
    const char *dieNames[5] = {"imgDie1", "imgdie2", "imgdie3", "imgdie4", "imgdie5"};
    for (int i = 0; i < 5; ++i) {
        const int top = 240 + 840 * i;
        m_dice[i] = new QLabel(this);
        m_dice[i]->setObjectName(QLatin1String(dieNames[i]));
        m_dice[i]->setGeometry(place(7560, top, 495, 495));

        auto *hold = new QPushButton(QStringLiteral("Hold"), this);
        hold->setObjectName(QStringLiteral("chkhold%1").arg(i + 1));
        hold->setGeometry(place(8280, top, 975, 495));
        hold->setFont(Look::sansFont(8.25, true));
        hold->setCheckable(true);
        // The button's value is the hold; a change of either runs the hold's
        // Click once, through the model.
        connect(hold, &QPushButton::toggled, this, [this, n = i + 1](bool checked) {
            m_game.holds().setValue(n, checked);
        });
        m_holds[i] = hold;
    }
    m_roll = turnButton(QStringLiteral("Roll # 1"), "cmdRoll", place(7560, 4440, 1695, 615), 12, this);
    m_complete = turnButton(QStringLiteral("Complete Turn"), "cmdCompleteTurn", place(7560, 5160, 1695, 615),
                            9.75, this);
    connect(m_roll, &QPushButton::clicked, &m_game, &Game::cmdRollClick);
    connect(m_complete, &QPushButton::clicked, &m_game, &Game::cmdCompleteTurnClick);

    connect(&m_game.holds(), &Holds::changed, this, &DicePanel::showHolds);
    connect(&m_game, &Game::controlsChanged, this, &DicePanel::showControls);
    connect(&m_game, &Game::diceChanged, this, &DicePanel::showDice);
    // The signals report later changes only, so the starting state is copied once here, after all
    // the buttons and labels exist.
    showHolds();
    showControls();
    showDice();
}

QPushButton *DicePanel::chkhold(int n) const
{
    return n >= 1 && n <= 5 ? m_holds[n - 1] : nullptr;
}

QLabel *DicePanel::dieImage(int n) const
{
    return n >= 1 && n <= 5 ? m_dice[n - 1] : nullptr;
}

void DicePanel::showHolds()
{
    const Holds &holds = m_game.holds();
    for (int n = 1; n <= 5; ++n) {
        QPushButton *button = m_holds[n - 1];
        button->setEnabled(holds.isEnabled());
        // If this changes the check, toggled calls setValue with the value the model already
        // holds, which returns without another signal.
        button->setChecked(holds.value(n));
        paintButton(button, holds.backColour(n));
    }
}

void DicePanel::showControls()
{
    m_roll->setEnabled(m_game.cmdRollEnabled());
    m_roll->setText(m_game.cmdRollCaption());
    m_complete->setEnabled(m_game.cmdCompleteTurnEnabled());
}

void DicePanel::showDice()
{
    for (int n = 1; n <= 5; ++n) {
        const int die = m_game.die(n);
        // The range test protects the array index; a hidden or unknown die gets the null picture
        // and its label is cleared.
        const bool known = m_game.dicePicturesShown() && die >= 1 && die <= 6;
        const QPixmap face = known ? m_faces[die] : QPixmap();
        if (face.isNull())
            m_dice[n - 1]->clear();
        else
            m_dice[n - 1]->setPixmap(face);
    }
}

void DicePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::black);
    auto frame = [&p](int left, int top, int width, int height) {
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle, so it
        // is shrunk to keep the outer lines inside the panel.
        p.drawRect(place(left, top, width, height).adjusted(0, 0, -1, -1));
    };
    for (int i = 0; i < 5; ++i) {
        // Each frame leaves 120 twips around its die: 120 + 495 + 120 = 735.
        frame(7440, 120 + 840 * i, 735, 735);
        frame(8160, 120 + 840 * i, 1215, 735);
    }
    frame(7440, 4320, 1935, 1575);
}
