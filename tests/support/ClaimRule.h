// ClaimRule.h: the tests' own statement of which cells a move may claim, written from the rules
// and kept apart from the game's code, so that the rules and the computer are checked against it.
#pragma once

#include "Matrix.h"

// A cell may be claimed when it is free; with gravity it must also lie on the floor (the bottom
// row, 9) or directly on a taken cell, whatever holds that cell up. Off the board, as the
// computer's "no move" (0, 0) is, nothing may be claimed.
inline bool MayClaim(const TMatrix& position, bool gravity, int row, int column)
{
    constexpr int rows = 9;
    constexpr int columns = 9;
    if (row < 1 || row > rows || column < 1 || column > columns)
        return false;
    const auto at = [&](int r, int c) { return position.cells[static_cast<std::size_t>((r - 1) * columns + c - 1)]; };
    if (at(row, column) != 0)
        return false; // taken
    return !gravity || row == rows || at(row + 1, column) != 0;
}
