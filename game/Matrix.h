// Matrix.h: a 9 x 9 position, indexed [row 1..9, column 1..9], row 1 at the top.
#pragma once

#include "Check.h"

#include <array>
#include <cstdint>

inline constexpr int BoardSize = 9;

// Piece codes held in a position and mirrored by the board cells' colours.
enum PieceCode : std::int32_t { Empty = 0, BluePiece = 1, RedPiece = 2 };

struct TMatrix {
    // The 81 entries row by row: the nine columns of row 1, then row 2, and so on.
    std::array<std::int32_t, BoardSize * BoardSize> cells{};

    constexpr std::int32_t& operator()(int row, int column) { return cells[checkedIndex(row, column)]; }
    constexpr std::int32_t operator()(int row, int column) const { return cells[checkedIndex(row, column)]; }

    static constexpr bool contains(int row, int column)
    {
        return row >= 1 && row <= BoardSize && column >= 1 && column <= BoardSize;
    }

    friend constexpr bool operator==(const TMatrix&, const TMatrix&) = default;

    // Where row and column lie in `cells`.
    static constexpr std::size_t index(int row, int column)
    {
        return static_cast<std::size_t>((row - 1) * BoardSize + (column - 1));
    }

private:
    static constexpr std::size_t checkedIndex(int row, int column)
    {
        Check(contains(row, column), "row and column on the board");
        return index(row, column);
    }
};
