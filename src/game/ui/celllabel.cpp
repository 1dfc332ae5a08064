#include "game/ui/celllabel.h"

#include "game/scorecard.h"
#include "window/ui/look.h"

#include <QMouseEvent>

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
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

void CellLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(m_index);
}
