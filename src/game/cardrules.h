#pragma once

#include "base/colournumber.h"

#include <QString>

class ScoreCard;

// Tests and operations over the score card's captions.
namespace CardRules {

// Every counted cell of the local column holds a caption; the bonus (8) and
// the 100-point bonus row (16) are not counted. "-S-" and " " count as filled.
bool isAllFilled(const ScoreCard &card);
// The same test over the peer's column.
bool player2allfilled(const ScoreCard &card);

// Empties every caption and gives cells 1..36 the plain colour; the opacity
// is left alone.
void clearScoreCard(ScoreCard &card, ColourNumber plainCell);

// "<cells" and one field per local cell 1..18, ":null" for an empty caption.
QString cellsMessage(const ScoreCard &card);

} // namespace CardRules
