#pragma once

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

// One fuzz input, read as a header of five bytes and the bytes a hostile peer
// sends on the game connection:
//
//   byte 0  bits 0-2 the state of the game the peer meets (Turn)
//           bits 3-4 the local column: 0 empty, 1 and 3 partly filled, 2 full
//           bit 5    the peer's column full (else partly filled)
//           bit 6    the game connection is open (a real loopback link)
//           bit 7    "Show Possible Combinations For Other Player" checked
//   byte 1  bit 0    the window hosts the link (else it connects to the peer)
//           bit 1    an own game offer is waiting for the peer's answer
//           bits 2-6 the holds kept after a local roll
//           bit 7    over an open link, the arrivals travel the real game
//                    connection into the window's socket and receiver
//                    (else they go straight to its framing and dispatcher)
//           all      the seed of the answers given to modal windows
//   bytes 2-4        cut points: each non-zero byte b cuts the peer's bytes
//                    at b/256 of their length, so they come in up to four
//                    arrivals
//
// A shorter input is read as if padded with zero bytes.
struct FuzzInput {
    enum class Turn {
        StartUp,         // no game yet
        SinglePlayer,    // a single-player game under way
        DoneHighScore,   // a full single-player card, score not stored
        PeerTurn,        // two-player game, the peer on turn
        LocalBeforeRoll, // two-player game, local turn before its first roll
        LocalRolled,     // two-player game, local turn after a roll
        LocalPlaced,     // two-player game, local turn with a placement pending
        BothFull,        // two-player game, both columns full, the peer on turn
    };
    enum class Column { Empty, Partial, Full };

    static constexpr std::size_t headerSize = 5;

    Turn turn = Turn::StartUp;
    Column localColumn = Column::Empty;
    bool peerColumnFull = false;
    bool connected = false;
    bool otherPlayersCombinations = false;
    bool windowHosts = false;
    bool offerWaiting = false;
    bool throughSocket = false;
    int heldMask = 0;
    std::uint8_t answerSeed = 0;
    QList<QByteArray> arrivals; // never empty ones

    static FuzzInput parse(const std::uint8_t *data, std::size_t size);
};
