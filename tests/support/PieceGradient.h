// PieceGradient.h: the colour of a board piece row by row, as the design's gradient gives it.
#pragma once

#include <array>

// A piece is 57 pixels high and fades from its colour's 128 (navy's blue, maroon's red) at
// the top row down towards black; these are that channel's values, top row first.
inline constexpr std::array<int, 57> PieceRows = {
    128, 126, 124, 121, 119, 117, 115, 112, 110, 108, 106, 103, 101, 99, 97, 94, 92, 90, 88,
    85,  83,  81,  79,  76,  74,  72,  70,  67,  65,  63,  61,  58,  56, 54, 52, 49, 47, 45,
    43,  40,  38,  36,  34,  31,  29,  27,  25,  22,  20,  18,  16,  13, 11, 9,  7,  4,  2};
