// LinePatterns.h: what a move makes of the line through it, for gomoku-like rule sets. A line
// of up to nine cells is read, for one side, as own, empty or blocked (the opponent's piece,
// a wall or beyond the board's edge), and each empty cell's shape is looked up in a table
// made once per run length.
#pragma once

#include <array>
#include <cstdint>

// What claiming an empty cell gives its side along one line, strongest last.
enum class TLineShape : std::uint8_t {
    None,
    Two, // a window of the run still open, three short of the run
    Three, // a window two short: one more move makes a four
    OpenThree, // one more move makes an open four: the opponent must answer now
    Four, // one cell would complete the run
    OpenFour, // two or more cells would: the run cannot be stopped
    Five, // the run is complete
};

inline constexpr int LineCells = 9; // the longest line on the board
inline constexpr int LineStates = 19683; // 3^9: each cell own, empty or blocked

// One line's cells, for one side: 0 empty, 1 own, 2 blocked, the first cell the lowest digit.
// Cells past the line's end count as blocked.
using TLineShapes = std::array<std::array<TLineShape, LineCells>, LineStates>;

// The shapes for runs of `length` (ShortestRowLength .. LongestRowLength), by line state and
// cell; a cell that is not empty reads None. Made on first use, then shared by every thread.
const TLineShapes& LineShapesFor(int length);

inline constexpr std::array<int, LineCells + 1> PowersOfThree = {1, 3, 9, 27, 81, 243, 729, 2187, 6561, 19683};
