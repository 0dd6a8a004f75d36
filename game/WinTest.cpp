// WinTest.cpp: the whole-board scan run after every accepted move.
#include "WinTest.h"

#include "GameState.h"

#include <array>

namespace {

// The cells of every scanned line, as indices into TMatrix::cells, laid end to end in
// scan order; a direction is a range of lines and a line a range of cells.
struct LineTable {
    std::array<std::uint8_t, 300> cells{};
    std::array<std::uint16_t, 41> lineStart{}; // 40 lines, plus the end of the last
};

constexpr LineTable makeLineTable()
{
    LineTable table;
    int cell = 0;
    int line = 0;
    const auto addLine = [&](int row, int column, int rowStep, int columnStep) {
        table.lineStart[line++] = static_cast<std::uint16_t>(cell);
        for (; TMatrix::contains(row, column); row += rowStep, column += columnStep)
            table.cells[cell++] = static_cast<std::uint8_t>((row - 1) * BoardSize + column - 1);
    };
    // Rows top to bottom, each left to right.
    for (int row = 1; row <= 9; ++row)
        addLine(row, 1, 0, 1);
    // Columns left to right, each top to bottom.
    for (int column = 1; column <= 9; ++column)
        addLine(1, column, 1, 0);
    // Falling diagonals from their upper-left end: those starting in row 1 at columns 6
    // down to 1, then those starting in column 1 at rows 2 to 6. Corner diagonals of
    // fewer than 4 cells are never scanned: no run of 4 fits in them.
    for (int column = 6; column >= 1; --column)
        addLine(1, column, 1, 1);
    for (int row = 2; row <= 6; ++row)
        addLine(row, 1, 1, 1);
    // Rising diagonals from their upper-right end: those starting in row 1 at columns
    // 4 to 9, then those starting in column 9 at rows 2 to 6.
    for (int column = 4; column <= 9; ++column)
        addLine(1, column, 1, -1);
    for (int row = 2; row <= 6; ++row)
        addLine(row, 9, 1, -1);
    table.lineStart[line] = static_cast<std::uint16_t>(cell);
    return table;
}

constexpr LineTable Lines = makeLineTable();
static_assert(Lines.lineStart[40] == 300, "81 + 81 + 69 + 69 cells");

// Lines [first, last) of the table; true at the first cell that brings a colour's
// unbroken count to exactly `runLength`.
bool scanLines(const TMatrix& position, int first, int last, std::int32_t runLength, std::int32_t& winner)
{
    for (int line = first; line < last; ++line) {
        std::int32_t blue = 0;
        std::int32_t red = 0;
        for (int i = Lines.lineStart[line]; i < Lines.lineStart[line + 1]; ++i) {
            const std::int32_t code = position.cells[Lines.cells[i]];
            blue = code == BluePiece ? blue + 1 : 0;
            red = code == RedPiece ? red + 1 : 0;
            if (blue == runLength) {
                winner = BluePiece;
                return true;
            }
            if (red == runLength) {
                winner = RedPiece;
                return true;
            }
        }
    }
    return false;
}

} // namespace

TWinRules CurrentWinRules()
{
    return {WinHorizontal, WinVertical, WinDiagonalPlus, WinDiagonalMinus, RowLength};
}

bool FindWinningRun(const TMatrix& position, const TWinRules& rules, std::int32_t& winner)
{
    const std::int32_t n = rules.rowLength;
    return (rules.horizontal && scanLines(position, 0, 9, n, winner))
        || (rules.vertical && scanLines(position, 9, 18, n, winner))
        || (rules.diagonalMinus && scanLines(position, 18, 29, n, winner))
        || (rules.diagonalPlus && scanLines(position, 29, 40, n, winner));
}
