// WinTest.cpp: the whole-board scan run after every accepted move.
#include "WinTest.h"

#include "GameState.h"
#include "LineTable.h"

namespace {

// The lines of one direction; true at the first cell that brings a colour's unbroken
// count to exactly `runLength`.
bool scanLines(const TMatrix& position, LineDirection direction, std::int32_t runLength, std::int32_t& winner)
{
    for (int line = Lines.directionStart[direction]; line < Lines.directionStart[direction + 1]; ++line) {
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
    return (rules.horizontal && scanLines(position, Rows, n, winner))
        || (rules.vertical && scanLines(position, Columns, n, winner))
        || (rules.diagonalMinus && scanLines(position, FallingDiagonals, n, winner))
        || (rules.diagonalPlus && scanLines(position, RisingDiagonals, n, winner));
}
