#pragma once

#include "base/highlightcolors.h"
#include "game/faces.h"

#include <QString>

#include <array>

class Game;
class Main;

// What must hold however hostile the peer is. A broken invariant prints what
// broke and aborts, which libFuzzer reports as a crash with its input. Every
// check here is one the program guarantees for any input, so none can fail
// for a well-behaved program.
namespace Invariants {

// The local side of the table, which the peer has no say over: the captions
// of the own column (cells 1 to 18) and the own grand total (cell 37), the
// opacity of the own cells, and while the own turn is in progress the dice,
// the holds and the turn buttons.
struct LocalState {
    std::array<QString, 19> captions; // [0] is cell 37
    std::array<bool, 19> opaque{};    // [0] unused
    bool turnInProgress = false;
    Faces dice{};
    bool diceShown = false;
    std::array<bool, 6> held{}; // [0] unused
    bool holdsEnabled = false;
    bool rollEnabled = false;
    QString rollCaption;
    bool completeEnabled = false;
    int rolls = 0;
    bool myTurn = false;
    bool placementPending = false;

    static LocalState of(const Game &game);
};

// After one message. Only a game that starts anew may clear the own column
// and end the own turn: "<accept>" of an own offer, a "<requestgame>" the
// user accepts, or a "<reject>" of the own offer that brings the peer's held
// offer to the prompt, all over an open connection; gameMayStart says
// whether the message, or one handled while its window was open, was such
// a one.
void checkMessage(const LocalState &before, const LocalState &after, const QString &message, bool gameMayStart);

// After a whole input: no modal window left open, values in their ranges,
// the viewer within its cap with no forged lines, and the record files
// well formed.
void checkInput(Main &main, const HighlightColors &startColours, int startTopLevels);

// The latest steps of the current input, printed when a check fails.
void note(const QString &step);
void clearNotes();

[[noreturn]] void fail(const QString &what);

} // namespace Invariants
