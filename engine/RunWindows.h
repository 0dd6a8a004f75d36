// RunWindows.h: every stretch of run-length cells along an enabled direction. A player wins
// exactly when one stretch is all theirs, so the computer player counts pieces per stretch.
#pragma once

#include "Matrix.h"
#include "WinTest.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int CellCount = BoardSize * BoardSize;
// A cell lies in at most one stretch per offset along each of the four directions.
inline constexpr int MostWindowsThroughACell = 4 * LongestRowLength;

struct TRunWindows {
    int length = 0; // the run length: cells per window
    std::vector<std::array<std::uint8_t, LongestRowLength>> cells; // the first `length` are used
    std::array<std::array<std::uint16_t, MostWindowsThroughACell>, CellCount> through{};
    std::array<std::uint8_t, CellCount> throughCount{};
};

// The rules' run length must lie within ShortestRowLength .. LongestRowLength.
TRunWindows MakeRunWindows(const TWinRules& rules);
