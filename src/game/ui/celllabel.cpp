/*
 * Draws one card cell from the model and turns mouse events into clicks that carry the cell's
 * index. It keeps no copy of the caption or colours, so render must run again after the card
 * changes.
 */
#include "game/ui/celllabel.h"

#include "base/ui/look.h"
#include "game/scorecard.h"

#include <QMouseEvent>

#include <utility>

CellLabel::CellLabel(int index, QWidget *parent)
    : QLabel(parent)
    , m_index(index)
{
    setObjectName(QStringLiteral("Cell%1").arg(index));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
}

void CellLabel::render(const ScoreCard &card)
{
    setText(card.caption(m_index));
    Look::setBackColour(this, card.backColour(m_index), card.isOpaque(m_index));
}

void CellLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // The release that ends a double-click is not a second Click.
    const bool endsDoubleClick = std::exchange(m_inDoubleClick, false);
    // A release outside the cell cancels the click. A double-click arrives as press, release,
    // double-click, release, giving one clicked and one doubleClicked.
    if (event->button() == Qt::LeftButton && !endsDoubleClick && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

void CellLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_inDoubleClick = true;
        emit doubleClicked(m_index);
    }
}
