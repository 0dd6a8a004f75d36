// Gravity.h: with gravity on, a cell may be claimed only on the bottom row or on a piece.
#pragma once

#include "Matrix.h"

// Reads only the one entry directly below, so a floating piece of a loaded position
// still supports the cell above it.
constexpr bool IsSupported(const TMatrix& position, int row, int column)
{
    return row >= BoardSize || position(row + 1, column) != Empty;
}

// Where a piece played into `column` with gravity comes to rest: the lowest cell for which
// `isFree(row, column)` holds; in a full column the top cell, which the rule above refuses
// for a taken cell.
template <class IsFree>
constexpr int DropRow(int column, IsFree isFree)
{
    int row = BoardSize;
    while (row > 1 && !isFree(row, column))
        --row;
    return row;
}
