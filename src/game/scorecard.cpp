/*
 * Stores the card's captions, colours and opacity, and reports each real change with the cell's
 * index so that a view can redraw just that cell.
 */
#include "game/scorecard.h"

ScoreCard::ScoreCard(QObject *parent)
    : QObject(parent)
{
    // The two grand totals, cells 37 and 38, start opaque; the other cells keep the transparent
    // default.
    for (int i = localGrandTotal; i <= peerGrandTotal; ++i) {
        m_cells[i].backColour = Colours::plainButton;
        m_cells[i].opaque = true;
    }
}

QString ScoreCard::caption(int index) const
{
    return isValid(index) ? m_cells[index].caption : QString();
}

void ScoreCard::setCaption(int index, const QString &caption)
{
    if (!isValid(index) || m_cells[index].caption == caption)
        return;
    m_cells[index].caption = caption;
    emit cellChanged(index);
}

ColourNumber ScoreCard::backColour(int index) const
{
    return isValid(index) ? m_cells[index].backColour : Colours::buttonFace;
}

void ScoreCard::setBackColour(int index, ColourNumber colour)
{
    if (!isValid(index) || m_cells[index].backColour == colour)
        return;
    // A transparent cell takes the new colour too, and shows it once it is made opaque.
    m_cells[index].backColour = colour;
    emit cellChanged(index);
}

bool ScoreCard::isOpaque(int index) const
{
    return isValid(index) && m_cells[index].opaque;
}

void ScoreCard::setOpaque(int index, bool opaque)
{
    if (!isValid(index) || m_cells[index].opaque == opaque)
        return;
    m_cells[index].opaque = opaque;
    emit cellChanged(index);
}
