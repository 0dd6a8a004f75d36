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

namespace {

// The cells that complete a run of `Length` along the direction `Shift`: a cells of `pieces`
// after the cell and Length - 1 - a before it. Constant shifts keep 128-bit shifts cheap.
template <int Shift, int Length>
TColumnBits alongOne(TColumnBits pieces)
{
    std::array<TColumnBits, Length> ahead{};
    std::array<TColumnBits, Length> behind{};
    ahead[0] = behind[0] = ~TColumnBits{0};
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        ((ahead[K + 1] = ahead[K] & (pieces >> ((K + 1) * Shift)),
          behind[K + 1] = behind[K] & (pieces << ((K + 1) * Shift))), ...);
    }(std::make_index_sequence<Length - 1>{});
    TColumnBits cells = 0;
    [&]<std::size_t... A>(std::index_sequence<A...>) {
        ((cells |= ahead[A] & behind[Length - 1 - A]), ...);
    }(std::make_index_sequence<Length>{});
    return cells;
}

template <int Length>
TColumnBits winningCells(TColumnBits pieces, unsigned directions)
{
    TColumnBits cells = 0;
    if (directions & 1)
        cells |= alongOne<ColumnStride, Length>(pieces);
    if (directions & 2)
        cells |= alongOne<1, Length>(pieces);
    if (directions & 4)
        cells |= alongOne<ColumnStride + 1, Length>(pieces);
    if (directions & 8)
        cells |= alongOne<ColumnStride - 1, Length>(pieces);
    return cells;
}

} // namespace

TColumnBits TColumnLines::WinningCells(TColumnBits pieces, TColumnBits taken) const
{
    TColumnBits cells = 0;
    switch (m_length) {
    case 4: cells = winningCells<4>(pieces, m_enabled); break;
    case 5: cells = winningCells<5>(pieces, m_enabled); break;
    default: cells = winningCells<6>(pieces, m_enabled); break;
    }
    return cells & Board & ~taken;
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

int CellHeight(TColumnBits cell)
{
    const auto low = static_cast<std::uint64_t>(cell);
    const int bit = low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(cell >> 64));
    return bit % ColumnStride;
}
