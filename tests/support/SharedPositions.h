// SharedPositions.h: positions and counts that the board, take-back and session tests share.
#pragma once

#include "Matrix.h"

// Blue, to move, wins by claiming row 9, column 4; red's three lie above.
inline constexpr const char* BlueWinsAtNineFour = "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "........."
                                                  "RRR......"
                                                  "BBB......";

// How many cells of `position` hold a piece.
inline int PieceCount(const TMatrix& position)
{
    int count = 0;
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column)
            count += position(row, column) != Empty;
    return count;
}
