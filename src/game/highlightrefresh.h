#pragma once

#include "base/highlightcolors.h"

#include <QString>
#include <functional>

class ScoreCard;

// Choosing the current highlight colour and repainting what shows it: the
// highlighted cells of both columns and the hold buttons; then telling the
// peer the local player's colour.
class HighlightRefresh
{
public:
    struct Hooks {
        // a two-player game in which neither Roll nor Complete Turn is enabled
        std::function<bool()> peerOnTurn;
        // repaints the five hold buttons from the current colour
        std::function<void()> repaintHoldButtons;
        // sends a game message, but only while the game connection is connected
        std::function<void(const QString &)> sendIfConnected;
    };

    // The colour current while the peer is, or is not, on turn.
    static ColourNumber currentColour(const HighlightColors &colours, bool peerOnTurn);
    // Gives every highlighted cell among 1..36 the current colour. A cell is
    // highlighted exactly while its colour differs from the plain cell colour;
    // no cell's opacity changes.
    static void recolourHighlights(ScoreCard &card, const HighlightColors &colours);
    // The colour of a hold button: the current colour when it is held and the
    // hold buttons are highlighted, else the plain button colour.
    static ColourNumber holdButtonColour(const HighlightColors &colours, bool held, bool highlightHold);
    // "<color:" with the colour's decimal digits and ">"; empty for a colour
    // without a number (the button-face marker), which is never sent.
    static QString colourMessage(ColourNumber colour);

    // The whole refresh, in its order: choose the current colour, recolour the
    // highlights, repaint the holds, send the own colour unless suppressed
    // or not yet a colour number.
    static void run(HighlightColors &colours, ScoreCard &card, const Hooks &hooks, bool suppressSend);
};
