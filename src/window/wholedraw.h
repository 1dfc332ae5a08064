#pragma once

#include "game/randomsource.h"

#include <cmath>

// Int(Rnd * count + 1): a whole number from 1 to count from one draw. The
// result is held to that range even for a source that strays out of [0, 1).
inline int drawWhole(RandomSource &random, int count)
{
    const double scaled = std::floor(random.next() * count + 1);
    if (!(scaled >= 1)) // also catches NaN
        return 1;
    return scaled >= count ? count : int(scaled);
}
