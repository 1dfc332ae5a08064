#pragma once

#include "base/colournumber.h"

// The six options that carry over from one run to the next, in the order of
// the lines of the options file. While the program runs they live on the
// Options menu; this is the form in which they travel to and from the file.
struct ConfigOptions {
    enum class Colour { Red, Blue, Yellow, White, Magenta, Custom };

    bool showPossibleCombinations = true;
    bool showPossibleCombinationsForOtherPlayer = true;
    Colour colour = Colour::Red;
    // The colour dialog's colour; written to the file only while Custom is
    // the chosen colour.
    ColourNumber customColour = Colours::red;
    bool chatVoice = true;
    bool highlightHold = false;
    bool enableFireworks = true;

    bool operator==(const ConfigOptions &) const = default;
};
