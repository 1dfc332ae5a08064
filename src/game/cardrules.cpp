/*
 * Works on the card purely through captions and colours. Both columns share one filled test,
 * shifted by an offset: the peer's row 3 is cell 21.
 */
#include "game/cardrules.h"

#include "game/scorecard.h"
#include "game/scorerules.h"
#include "link/gamemessages.h"

#include <QStringList>

namespace CardRules {

static bool columnFilled(const ScoreCard &card, int offset)
{
    for (int k = 1; k <= ScoreCard::peerOffset; ++k) {
        if (k == ScoreRules::bonus || k == ScoreRules::bonusRow)
            continue;
        // Only an empty caption fails, so a struck or blank cell passes.
        if (card.caption(k + offset).isEmpty())
            return false;
    }
    return true;
}

bool isAllFilled(const ScoreCard &card)
{
    return columnFilled(card, 0);
}

bool player2allfilled(const ScoreCard &card)
{
    return columnFilled(card, ScoreCard::peerOffset);
}

void clearScoreCard(ScoreCard &card, ColourNumber plainCell)
{
    for (int i = 1; i <= 2 * ScoreCard::peerOffset; ++i) {
        card.setCaption(i, QString());
        card.setBackColour(i, plainCell);
    }
    card.setCaption(ScoreCard::localGrandTotal, QString());
    card.setCaption(ScoreCard::peerGrandTotal, QString());
}

QString cellsMessage(const ScoreCard &card)
{
    QStringList captions;
    // Empty cells are added too, which keeps each field's position equal to its cell number.
    for (int k = 1; k <= ScoreCard::peerOffset; ++k)
        captions << card.caption(k);
    return GameMessages::cells(captions);
}

} // namespace CardRules
