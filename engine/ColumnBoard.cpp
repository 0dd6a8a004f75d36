// ColumnBoard.cpp: the shifts of each direction and the conversion from the game's position.
#include "ColumnBoard.h"

#include <utility>

using namespace ColumnBits;

TColumnLines::TColumnLines(const TWinRules& rules) : m_length(rules.rowLength)
{
    // Up a column 1; along a row a whole column; rising to the right one more, falling one less.
    const std::array<std::pair<bool, int>, 4> directions{{{rules.horizontal, ColumnStride},
                                                          {rules.vertical, 1},
                                                          {rules.diagonalPlus, ColumnStride + 1},
                                                          {rules.diagonalMinus, ColumnStride - 1}}};
    for (std::size_t d = 0; d < directions.size(); ++d)
        if (directions[d].first) {
            m_shifts[m_directions++] = directions[d].second;
            m_enabled |= 1u << d;
        }
}

bool TColumnLines::HasRun(TColumnBits pieces) const
{
    for (int d = 0; d < m_directions; ++d) {
        TColumnBits run = pieces;
        for (int k = 1; k < m_length; ++k)
            run &= pieces >> (k * m_shifts[d]);
        if (run != 0)
            return true;
    }
    return false;
}

int TColumnLines::RunsThrough(TColumnBits cell) const
{
    int runs = 0;
    for (int d = 0; d < m_directions; ++d) {
        // The cells where a run along this direction can start and stay on the board.
        TColumnBits starts = Board;
        for (int k = 1; k < m_length; ++k)
            starts &= Board >> (k * m_shifts[d]);
        for (int k = 0; k < m_length; ++k)
            runs += (starts & (cell >> (k * m_shifts[d]))) != 0 ? 1 : 0;
    }
    return runs;
}

bool IsStacked(const TMatrix& position)
{
    for (int column = 1; column <= BoardSize; ++column)
        for (int row = 2; row <= BoardSize; ++row)
            if (position(row - 1, column) != Empty && position(row, column) == Empty)
                return false;
    return true;
}

TColumnBoard ToColumnBoard(const TMatrix& position, std::int32_t mover)
{
    TColumnBoard board;
    for (int column = 1; column <= BoardSize; ++column)
        for (int row = 1; row <= BoardSize; ++row) {
            const std::int32_t piece = position(row, column);
            if (piece == Empty)
                continue;
            const TColumnBits cell = Cell(column - 1, BoardSize - row);
            board.taken |= cell;
            if (piece == mover)
                board.mine |= cell;
            ++board.moves;
        }
    return board;
}
