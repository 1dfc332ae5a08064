#pragma once

#include "game/faces.h"

class ScoreCard;

// Which local rows the dice could score, and what they score there. Rows are
// the local cell indices 1..18; rows 7, 8, 9 and 18 are totals and never score.
namespace ScoreRules {

constexpr int upperTotal = 7;
constexpr int bonus = 8;
constexpr int sectionOneTotal = 9;
constexpr int threeOfAKind = 10;
constexpr int fourOfAKind = 11;
constexpr int fullHouse = 12;
constexpr int smallStraight = 13;
constexpr int largeStraight = 14;
constexpr int fiveOfAKind = 15;
constexpr int bonusRow = 16;
constexpr int chance = 17;
constexpr int sectionTwoTotal = 18;

// The struck-row caption.
inline constexpr const char *struck = "-S-";

int countDice(const Faces &dice, int face);

// True when the row is empty and the dice meet its rule. The 100-point bonus
// row also needs points (not a strike) in the five-of-a-kind row.
bool canScore(int row, const Faces &dice, const ScoreCard &card);

// The points a row scores with these dice when its rule is met.
int points(int row, const Faces &dice);

// Rows whose points go into the upper total (the others into section two).
constexpr bool isUpperRow(int row) { return row >= 1 && row <= 6; }
constexpr bool isPlaceableRow(int row) { return isUpperRow(row) || (row >= 10 && row <= 17); }

} // namespace ScoreRules
