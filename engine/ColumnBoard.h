// ColumnBoard.h: a position with gravity as bitboards, for the search made for gravity. Each
// column takes ColumnStride bits, its bottom cell first, with one spare bit on top that no
// piece ever takes, so that a run shifted along any direction never wraps into the next
// column. A move is a column; the piece lands on the lowest free cell by one addition.
#pragma once

#include "Matrix.h"
#include "WinRules.h"

#include <array>
#include <bit>
#include <cstdint>

__extension__ using TColumnBits = unsigned __int128;

inline constexpr int ColumnStride = BoardSize + 1;

namespace ColumnBits {

constexpr TColumnBits One = 1;

constexpr TColumnBits bottomRow()
{
    TColumnBits bits = 0;
    for (int column = 0; column < BoardSize; ++column)
        bits |= One << (column * ColumnStride);
    return bits;
}

inline constexpr TColumnBits Bottom = bottomRow();
inline constexpr TColumnBits Board = Bottom * ((One << BoardSize) - 1);
inline constexpr TColumnBits Spare = Bottom << BoardSize; // the bit on top of each column

// Every cell of the board strictly above the lowest cell of `cells` in its column: below the
// spare bit, subtracting one per column flips the lowest cell and those beneath it.
constexpr TColumnBits Above(TColumnBits cells)
{
    const TColumnBits fields = cells | Spare;
    return ~(fields ^ (fields - Bottom)) & Board;
}

constexpr TColumnBits Cell(int column, int height) { return One << (column * ColumnStride + height); }
constexpr TColumnBits Column(int column) { return ((One << BoardSize) - 1) << (column * ColumnStride); }

inline int Count(TColumnBits bits)
{
    return std::popcount(static_cast<std::uint64_t>(bits)) + std::popcount(static_cast<std::uint64_t>(bits >> 64));
}

// The lowest set bit's column; the bits must not be empty.
inline int LowestColumn(TColumnBits bits)
{
    const auto low = static_cast<std::uint64_t>(bits);
    const int bit = low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(bits >> 64));
    return bit / ColumnStride;
}

} // namespace ColumnBits

// The runs that win under a rule set, tested by shifts.
class TColumnLines {
public:
    explicit TColumnLines(const TWinRules& rules);

    // The empty cells (outside `taken`) where one more piece of `pieces` completes a run.
    TColumnBits WinningCells(TColumnBits pieces, TColumnBits taken) const;
    bool HasRun(TColumnBits pieces) const;
    // The runs along the enabled directions that pass through the cell `cell` (one bit).
    int RunsThrough(TColumnBits cell) const;
    int Length() const { return m_length; }

private:
    int m_length;
    int m_directions = 0;
    unsigned m_enabled = 0; // bit d for the d-th direction: along rows, columns, rising, falling
    std::array<int, 4> m_shifts{};
};

// The position: the pieces of the side to move and every piece.
struct TColumnBoard {
    TColumnBits mine = 0;
    TColumnBits taken = 0;
    int moves = 0; // pieces on the board

    // The cells a piece can be played on, one per column that is not full.
    TColumnBits Playable() const { return (taken + ColumnBits::Bottom) & ColumnBits::Board; }
    int Empty() const { return BoardSize * BoardSize - moves; }
    // Plays the cell `cell` (one bit of Playable()) for the side to move, who then changes.
    void Play(TColumnBits cell)
    {
        mine ^= taken;
        taken |= cell;
        ++moves;
    }
    // The opponent's pieces as seen by the side to move.
    TColumnBits Theirs() const { return mine ^ taken; }
    // A 64-bit name of the position (with the side to move implied by the count of pieces).
    std::uint64_t Key() const
    {
        const TColumnBits unique = mine + taken + ColumnBits::Bottom;
        std::uint64_t z = static_cast<std::uint64_t>(unique) * 0x9E3779B97F4A7C15ull
                          ^ static_cast<std::uint64_t>(unique >> 64) * 0xC2B2AE3D27D4EB4Full;
        z = (z ^ (z >> 31)) * 0xBF58476D1CE4E5B9ull;
        return z ^ (z >> 29);
    }
};

// Whether every column's pieces stand on the bottom or on each other, as gravity leaves them.
bool IsStacked(const TMatrix& position);
// The stacked position with `mover` (BluePiece or RedPiece) to move.
TColumnBoard ToColumnBoard(const TMatrix& position, std::int32_t mover);
// The height (0 the bottom) of a single cell's bit, and its row on the 9 x 9 board (1 the top).
int CellHeight(TColumnBits cell);
inline int CellRow(TColumnBits cell) { return BoardSize - CellHeight(cell); }
