#pragma once

#include "base/colournumber.h"

// The colour holders of the main window, kept as plain values: the current
// highlight colour, the two players' colours, the plain cell colour (twice,
// under both its names) and the plain button colour.
struct HighlightColors {
    ColourNumber lblRed = Colours::red;               // current highlight colour
    ColourNumber lblPlayerOne = Colours::buttonFace;  // the local player's colour
    ColourNumber lblplayertwo = Colours::buttonFace;  // the peer's, once it arrives
    ColourNumber lblGray = Colours::buttonFace;       // plain cell colour
    ColourNumber lblGrey = Colours::buttonFace;       // plain cell colour
    ColourNumber lblButtonColor = Colours::plainButton;
};
