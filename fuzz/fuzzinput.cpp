/*
 * Turns raw fuzzer bytes into a FuzzInput: the header bytes select the game state and the delivery
 * options, and the rest is cut into the arrivals.
 */
#include "fuzzinput.h"

#include <algorithm>
#include <vector>

FuzzInput FuzzInput::parse(const std::uint8_t *data, std::size_t size)
{
    std::uint8_t header[headerSize] = {};
    std::copy_n(data, std::min(size, headerSize), header);
    const std::uint8_t *body = data + std::min(size, headerSize);
    const std::size_t bodySize = size > headerSize ? size - headerSize : 0;

    FuzzInput input;
    // Three bits give 0 to 7, one for each of the eight Turn values, so the cast needs no range
    // check.
    input.turn = static_cast<Turn>(header[0] & 7);
    const int column = (header[0] >> 3) & 3;
    input.localColumn = column == 0 ? Column::Empty : column == 2 ? Column::Full : Column::Partial;
    input.peerColumnFull = header[0] & 0x20;
    input.connected = header[0] & 0x40;
    input.otherPlayersCombinations = header[0] & 0x80;
    input.windowHosts = header[1] & 1;
    input.offerWaiting = header[1] & 2;
    input.heldMask = (header[1] >> 2) & 31;
    input.throughSocket = header[1] & 0x80;
    input.answerSeed = header[1];

    std::vector<std::size_t> cuts{0, bodySize};
    for (std::size_t i = 2; i < headerSize; ++i) {
        if (header[i] != 0)
            cuts.push_back(bodySize * header[i] / 256);
    }
    std::sort(cuts.begin(), cuts.end());
    // Equal cuts would give empty arrivals: with a 10-byte body, header byte 128 cuts at 5, but 1
    // gives 10 * 1 / 256 = 0 and merges with the start.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        input.arrivals << QByteArray(reinterpret_cast<const char *>(body + cuts[i]),
                                     qsizetype(cuts[i + 1] - cuts[i]));
    }
    return input;
}
