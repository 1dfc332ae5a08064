#pragma once

#include "base/colournumber.h"

#include <QObject>
#include <QString>
#include <array>

// The 38 cells of the score card. A cell's caption is the card's value for it;
// nothing else keeps a copy. Cells 1..18 are the local column, 19..36 the
// peer's (local index + 18), 37 the local grand total and 38 the peer's.
// Each cell also has a stored back colour and an opaque flag; a transparent
// cell keeps its colour but does not show it. Indices outside 1..38 read as an
// empty transparent cell and are never written.
class ScoreCard : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScoreCard)

public:
    static constexpr int cellCount = 38;
    static constexpr int peerOffset = 18;
    static constexpr int localGrandTotal = 37;
    static constexpr int peerGrandTotal = 38;

    explicit ScoreCard(QObject *parent = nullptr);

    static constexpr bool isValid(int index) { return index >= 1 && index <= cellCount; }

    QString caption(int index) const;
    void setCaption(int index, const QString &caption);

    ColourNumber backColour(int index) const;
    void setBackColour(int index, ColourNumber colour);

    bool isOpaque(int index) const;
    void setOpaque(int index, bool opaque);

signals:
    // A caption, colour or opacity changed; the views repaint that cell.
    void cellChanged(int index);

private:
    struct Cell {
        QString caption;
        ColourNumber backColour = Colours::buttonFace;
        bool opaque = false;
    };
    std::array<Cell, cellCount + 1> m_cells; // [0] unused
};
