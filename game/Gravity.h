// Gravity.h: with gravity on, a cell may be claimed only on the bottom row or on a piece.
#pragma once

#include "Matrix.h"

// Reads only the one entry directly below, so a floating piece of a loaded position
// still supports the cell above it.
constexpr bool IsSupported(const TMatrix& position, int row, int column)
{
    return row >= BoardSize || position(row + 1, column) != Empty;
}
