/*
 * Decides by counting faces whether the dice fit a row, and works out what the row is worth.
 * canScore rejects total rows and filled rows before it tries the rule. points does not test the
 * rule, so ask canScore first.
 */
#include "game/scorerules.h"

#include "game/scorecard.h"

#include <QString>
#include <algorithm>
#include <numeric>

namespace ScoreRules {

int countDice(const Faces &dice, int face)
{
    return int(std::count(dice.begin(), dice.end(), face));
}

static bool anyCount(const Faces &dice, bool (*test)(int))
{
    for (int face = 1; face <= 6; ++face) {
        if (test(countDice(dice, face)))
            return true;
    }
    return false;
}

static bool meetsRule(int row, const Faces &dice, const ScoreCard &card)
{
    auto c = [&dice](int face) { return countDice(dice, face); };
    if (isUpperRow(row))
        return c(row) > 0;
    switch (row) {
    case threeOfAKind: return anyCount(dice, [](int n) { return n > 2; });
    case fourOfAKind: return anyCount(dice, [](int n) { return n > 3; });
    // No face may stand alone. Five dice then split three and two, or are all alike; 4-4-4-4-2
    // fails on its single 2.
    case fullHouse: return !anyCount(dice, [](int n) { return n == 1; });
    case smallStraight:
        // Every run of four contains 3 and 4; the pairs complete 2-5, 1-4 or 3-6. So 1-2-3-4-4
        // passes through 1 and 2.
        return c(3) > 0 && c(4) > 0
            && ((c(2) > 0 && c(5) > 0) || (c(1) > 0 && c(2) > 0) || (c(5) > 0 && c(6) > 0));
    case largeStraight:
        return c(2) == 1 && c(3) == 1 && c(4) == 1 && c(5) == 1 && (c(1) == 1 || c(6) == 1);
    case fiveOfAKind: return anyCount(dice, [](int n) { return n == 5; });
    case bonusRow: {
        const QString five = card.caption(fiveOfAKind);
        return !five.isEmpty() && five != QLatin1String(struck)
            && anyCount(dice, [](int n) { return n == 5; });
    }
    case chance: return true;
    default: return false;
    }
}

bool canScore(int row, const Faces &dice, const ScoreCard &card)
{
    return isPlaceableRow(row) && card.caption(row).isEmpty() && meetsRule(row, dice, card);
}

int points(int row, const Faces &dice)
{
    // An upper row's number is also its face: three 4s in row 4 give 12.
    if (isUpperRow(row))
        return row * countDice(dice, row);
    switch (row) {
    case threeOfAKind:
    case fourOfAKind:
    case chance: return std::accumulate(dice.begin(), dice.end(), 0);
    case fullHouse: return 25;
    case smallStraight: return 30;
    case largeStraight: return 40;
    case fiveOfAKind: return 50;
    case bonusRow: return 100;
    default: return 0;
    }
}

} // namespace ScoreRules
