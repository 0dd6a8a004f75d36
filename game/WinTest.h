// WinTest.h: finds an unbroken run of one colour along the enabled directions.
#pragma once

#include "Matrix.h"
#include "WinRules.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Scans the lines in their fixed order (rows, columns, falling diagonals, rising
// diagonals) and stops at the first run that reaches rules.rowLength. Only then is
// `winner` written (1 blue, 2 red) and true returned.
bool FindWinningRun(const TMatrix& position, const TWinRules& rules, std::int32_t& winner);

// The winning run itself: its colour and its cells in order along the line, every cell of the
// unbroken run (a longer run than needed wins whole).
struct TWinningCells {
    std::int32_t winner = Empty;
    std::vector<std::pair<int, int>> cells; // row, column
};

// The run FindWinningRun finds first; nothing when no run wins.
std::optional<TWinningCells> FindWinningCells(const TMatrix& position, const TWinRules& rules);

// How many whole-board scans either function above has made in this process, from any
// thread: an accepted move costs exactly one.
std::uint64_t WinTestScans();
