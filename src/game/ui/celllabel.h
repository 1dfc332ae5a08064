#pragma once

#include <QLabel>

class ScoreCard;

// One cell of the score card on the window. It shows its caption as plain
// text and its back colour while opaque; a transparent cell lets the window's
// picture show through.
class CellLabel : public QLabel
{
    Q_OBJECT

public:
    CellLabel(int index, QWidget *parent);

    int index() const { return m_index; }
    void render(const ScoreCard &card);

signals:
    void clicked(int index);
    void doubleClicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    int m_index;
    bool m_inDoubleClick = false;
};
