// WinTest.cpp: the whole-board scan run after every accepted move.
#include "WinTest.h"

#include "GameState.h"

namespace {

struct Line {
    int row, column;        // first cell
    int rowStep, columnStep;
    int length;
};

// Counts along one line; true as soon as one colour's counter equals the run length.
bool scanLine(const TMatrix& position, const Line& line, std::int32_t runLength, std::int32_t& winner)
{
    std::int32_t blue = 0;
    std::int32_t red = 0;
    int row = line.row;
    int column = line.column;
    for (int i = 0; i < line.length; ++i, row += line.rowStep, column += line.columnStep) {
        switch (position(row, column)) {
        case BluePiece: ++blue; red = 0; break;
        case RedPiece: ++red; blue = 0; break;
        default: blue = 0; red = 0; break;
        }
        if (blue == runLength) {
            winner = BluePiece;
            return true;
        }
        if (red == runLength) {
            winner = RedPiece;
            return true;
        }
    }
    return false;
}

template <typename MakeLine>
bool scanLines(const TMatrix& position, std::int32_t runLength, std::int32_t& winner, int count, MakeLine makeLine)
{
    for (int k = 0; k < count; ++k) {
        if (scanLine(position, makeLine(k), runLength, winner))
            return true;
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
    // Rows top to bottom, each left to right.
    if (rules.horizontal
        && scanLines(position, n, winner, 9, [](int k) { return Line{k + 1, 1, 0, 1, 9}; }))
        return true;
    // Columns left to right, each top to bottom.
    if (rules.vertical
        && scanLines(position, n, winner, 9, [](int k) { return Line{1, k + 1, 1, 0, 9}; }))
        return true;
    // Falling diagonals from their upper-left end: first those starting in row 1 at
    // columns 6 down to 1, then those starting in column 1 at rows 2 to 6. Corner
    // diagonals shorter than 4 cells are never scanned.
    if (rules.diagonalMinus
        && scanLines(position, n, winner, 11, [](int k) {
               return k < 6 ? Line{1, 6 - k, 1, 1, 4 + k} : Line{k - 4, 1, 1, 1, 14 - k};
           }))
        return true;
    // Rising diagonals from their upper-right end: those starting in row 1 at columns
    // 4 to 9, then those starting in column 9 at rows 2 to 6.
    if (rules.diagonalPlus
        && scanLines(position, n, winner, 11, [](int k) {
               return k < 6 ? Line{1, 4 + k, 1, -1, 4 + k} : Line{k - 4, 9, 1, -1, 14 - k};
           }))
        return true;
    return false;
}
