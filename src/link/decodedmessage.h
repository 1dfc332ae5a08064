#pragma once

#include "base/colournumber.h"

#include <QString>
#include <QStringList>

#include <array>

// One message from the game connection, decoded: which entry of the
// dispatcher it matches (tested in the order of the enumeration) and its
// payload, read by the receiver's rules. valid is false when the payload
// breaks a limit that the messages of a well-behaved peer keep; the
// dispatcher ignores such a message whole.
struct DecodedMessage {
    enum class Entry {
        None, // no entry: unknown tags, "<ping>", the empty message
        RequestGame,
        Accept,
        Reject,
        YourTurn,
        Hold,
        ResetHolds,
        Dice,
        CellRed,
        AllGray,
        Cells,
        GrandTotal,
        Tie,
        IWin,
        YouWin,
        CmdRoll,
        Version,
        VersionUnmatch,
        Disconnect,
        LostFocus,
        GotFocus,
        End,
        GameHistory,
        ResetGameHistory,
        Color,
        MultiScore,
        RequestMultiHighScore,
        HereMoosyMoosy,
    };

    Entry entry = Entry::None;
    bool valid = true;

    int hold = 0;          // Hold: the button, 1 to 5
    bool checked = false;  // Hold: check or uncheck
    std::array<int, 5> faces{}; // Dice: each digit's value, 0 for any other character
    int cell = 0;          // CellRed: the cell named
    QStringList fields;    // Cells: the captions for cells 19 to 36, "null" already read as ""
    QString text;          // GrandTotal caption, CmdRoll digit, Version and VersionUnmatch texts, MultiScore name
    ColourNumber colour = 0; // Color
    qint16 score = 0;      // MultiScore
};
