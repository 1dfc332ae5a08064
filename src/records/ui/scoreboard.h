#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

// The ten-row table both high-score windows draw: title, column heads, row
// numbers, the name labels high(k) and score labels score(k), the grid, and
// the OK and Reset buttons below. The single-player window has it 360 twips
// lower than the multiplayer one. It covers the whole window and paints its
// background picture.
class ScoreBoard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowCount = 10;

    ScoreBoard(QWidget *form, const QString &title, int shift);

    QLabel *high(int k) const { return m_high.at(k - 1); }
    QLabel *score(int k) const { return m_score.at(k - 1); }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *resetButton() const { return m_reset; }

    void setRow(int k, const QString &name, const QString &score);

protected:
    // The background picture, the card behind the table and its lines.
    void paintEvent(QPaintEvent *event) override;

private:
    int m_shift;
    QPixmap m_background;
    std::array<QLabel *, rowCount> m_high{};
    std::array<QLabel *, rowCount> m_score{};
    QPushButton *m_ok;
    QPushButton *m_reset;
};
