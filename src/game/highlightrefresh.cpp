/*
 * Keeps lblRed as the one current highlight colour and spreads it to cells and hold buttons. The
 * caller supplies the game state and the sending through hooks, each of which may be left empty.
 */
#include "game/highlightrefresh.h"

#include "game/scorecard.h"
#include "link/gamemessages.h"

ColourNumber HighlightRefresh::currentColour(const HighlightColors &colours, bool peerOnTurn)
{
    return peerOnTurn ? colours.lblplayertwo : colours.lblPlayerOne;
}

void HighlightRefresh::recolourHighlights(ScoreCard &card, const HighlightColors &colours)
{
    for (int cell = 1; cell <= 2 * ScoreCard::peerOffset; ++cell) {
        // The colour itself is the highlight flag, so plain cells must hold exactly lblGray to be
        // passed over.
        if (card.backColour(cell) != colours.lblGray)
            card.setBackColour(cell, colours.lblRed);
    }
}

ColourNumber HighlightRefresh::holdButtonColour(const HighlightColors &colours, bool held, bool highlightHold)
{
    return held && highlightHold ? colours.lblRed : colours.lblButtonColor;
}

QString HighlightRefresh::colourMessage(ColourNumber colour)
{
    // The button-face marker has no digits of its own; the peer would read
    // a "-1" it cannot paint with.
    if (!Colours::isNumbered(colour))
        return QString();
    return GameMessages::color(colour);
}

void HighlightRefresh::run(HighlightColors &colours, ScoreCard &card, const Hooks &hooks, bool suppressSend)
{
    // Must come first, since both repaints read lblRed. Without the hook the local player counts
    // as on turn.
    colours.lblRed = currentColour(colours, hooks.peerOnTurn && hooks.peerOnTurn());
    recolourHighlights(card, colours);
    if (hooks.repaintHoldButtons)
        hooks.repaintHoldButtons();
    if (suppressSend || !hooks.sendIfConnected)
        return;
    // Sends the local player's own colour, not lblRed, which may be the peer's.
    const QString message = colourMessage(colours.lblPlayerOne);
    if (!message.isEmpty())
        hooks.sendIfConnected(message);
}
