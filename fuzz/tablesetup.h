#pragma once

#include "base/highlightcolors.h"
#include "fuzzinput.h"
#include "game/randomsource.h"

#include <cstdint>

class Main;

// Dice that fall the same way for every input: the local rolls of a set-up
// give the same card each time.
class FixedRandom : public RandomSource
{
public:
    void restart() { m_state = 88172645463325252ull; }
    double next() override;
    void reseed() override {}

private:
    std::uint64_t m_state = 88172645463325252ull;
};

// Puts the window into the state an input asks for before the peer's bytes
// arrive, through the game's own operations (rolls and placements with
// fixed dice), so that every input starts from the same state whatever the
// inputs before it left behind. The message viewer is left as it is: it only
// grows, up to its cap.
namespace TableSetup {

void apply(Main &main, const FuzzInput &input, bool connected, const HighlightColors &startColours,
           FixedRandom &dice);

} // namespace TableSetup
