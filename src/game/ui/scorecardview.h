#pragma once

#include <QFont>
#include <QList>
#include <QWidget>
#include <array>

class CellLabel;
class Game;
class QLabel;

// The score card on the main window: section and column heads, the row
// captions with the small dice, the 38 cells and the rules between them.
// Its own origin is the client area's, so every child stands at its twips.
class ScoreCardView : public QWidget
{
    Q_OBJECT

public:
    ScoreCardView(Game &game, QWidget *clientArea);

    CellLabel *cell(int index) const;
    QLabel *lblplayer11() const { return m_heads[0]; }
    QLabel *lblplayer12() const { return m_heads[1]; }
    QLabel *lblplayer21() const { return m_heads[2]; }
    QLabel *lblplayer22() const { return m_heads[3]; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *addLabel(const QString &caption, const QRect &place, Qt::Alignment align);
    static void fitTogether(const QList<QLabel *> &labels, QFont font);
    void buildRows();
    void buildCells();

    Game &m_game;
    std::array<CellLabel *, 39> m_cells{}; // [0] unused
    std::array<QLabel *, 4> m_heads{};
};
