#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>

class Game;
class QLabel;
class QPushButton;

// The dice column beside the score card: the five dice in their frames, the
// hold buttons (checkable buttons whose checked state follows the holds) and
// the Roll and Complete Turn buttons. Its origin is the first die frame.
class DicePanel : public QWidget
{
    Q_OBJECT

public:
    DicePanel(Game &game, QWidget *clientArea);

    QPushButton *chkhold(int n) const;
    QPushButton *cmdRoll() const { return m_roll; }
    QPushButton *cmdCompleteTurn() const { return m_complete; }
    QLabel *dieImage(int n) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showHolds();
    void showControls();
    void showDice();

    Game &m_game;
    // Faces 1..6 drawn once; a roll shows the dice several times over.
    std::array<QPixmap, 7> m_faces; // [0] no face
    std::array<QLabel *, 5> m_dice{};
    std::array<QPushButton *, 5> m_holds{};
    QPushButton *m_roll;
    QPushButton *m_complete;
};
