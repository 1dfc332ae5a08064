#pragma once

#include <array>

// The five dice, die 1 first. A die that has not been rolled yet holds 0,
// which equals no face; a malformed dice message from the peer can leave
// another number, which likewise shows no picture and matches no face.
using Faces = std::array<int, 5>;
