// LineTable.h: every row, column and diagonal long enough to hold a run, as cell indices.
#pragma once

#include "Matrix.h"
#include "WinRules.h"

#include <array>
#include <cstdint>

// The directions in scan order, each a range of lines in the table.
enum LineDirection { Rows, Columns, FallingDiagonals, RisingDiagonals, DirectionCount };

// The cells of every scanned line, as indices into TMatrix::cells, laid end to end in
// scan order; a direction is a range of lines and a line a range of cells.
struct LineTable {
    std::array<std::uint8_t, 300> cells{};
    std::array<std::uint16_t, 41> lineStart{}; // 40 lines, plus the end of the last
    std::array<int, DirectionCount + 1> directionStart{}; // plus the end of the last
};

constexpr LineTable makeLineTable()
{
    LineTable table;
    int cell = 0;
    int line = 0;
    const auto addLine = [&](int row, int column, int rowStep, int columnStep) {
        table.lineStart[line++] = static_cast<std::uint16_t>(cell);
        for (; TMatrix::contains(row, column); row += rowStep, column += columnStep)
            table.cells[cell++] = static_cast<std::uint8_t>(TMatrix::index(row, column));
    };
    const auto beginDirection = [&](LineDirection direction) { table.directionStart[direction] = line; };
    // Diagonals shorter than the shortest run are never scanned: no run fits in them.
    constexpr int lastStart = BoardSize - ShortestRowLength + 1;

    beginDirection(Rows); // top to bottom, each left to right
    for (int row = 1; row <= BoardSize; ++row)
        addLine(row, 1, 0, 1);
    beginDirection(Columns); // left to right, each top to bottom
    for (int column = 1; column <= BoardSize; ++column)
        addLine(1, column, 1, 0);
    // Falling diagonals from their upper-left end: those starting in row 1 from the
    // rightmost long enough down to column 1, then those starting in column 1 from row 2.
    beginDirection(FallingDiagonals);
    for (int column = lastStart; column >= 1; --column)
        addLine(1, column, 1, 1);
    for (int row = 2; row <= lastStart; ++row)
        addLine(row, 1, 1, 1);
    // Rising diagonals from their upper-right end: those starting in row 1 from the
    // leftmost long enough to the last column, then those starting there from row 2.
    beginDirection(RisingDiagonals);
    for (int column = ShortestRowLength; column <= BoardSize; ++column)
        addLine(1, column, 1, -1);
    for (int row = 2; row <= lastStart; ++row)
        addLine(row, BoardSize, 1, -1);
    beginDirection(DirectionCount);
    table.lineStart[line] = static_cast<std::uint16_t>(cell);
    return table;
}

inline constexpr LineTable Lines = makeLineTable();
static_assert(Lines.directionStart[DirectionCount] == 40, "9 + 9 + 11 + 11 lines");
static_assert(Lines.lineStart[40] == 300, "81 + 81 + 69 + 69 cells");

// Whether the rules count runs along `direction`.
constexpr bool DirectionEnabled(const TWinRules& rules, LineDirection direction)
{
    switch (direction) {
    case Rows: return rules.horizontal;
    case Columns: return rules.vertical;
    case FallingDiagonals: return rules.diagonalMinus;
    case RisingDiagonals: return rules.diagonalPlus;
    default: return false;
    }
}
