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
#include <utility>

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
constexpr std::array<TColumnBits, BoardSize> columns()
{
    std::array<TColumnBits, BoardSize> masks{};
    for (int column = 0; column < BoardSize; ++column)
        masks[static_cast<std::size_t>(column)] = ((One << BoardSize) - 1) << (column * ColumnStride);
    return masks;
}
inline constexpr std::array<TColumnBits, BoardSize> Columns = columns();
constexpr TColumnBits Column(int column) { return Columns[static_cast<std::size_t>(column)]; }

// Counted by halving sums in place: without the popcnt instruction, which the plain x86-64
// target may not assume, std::popcount is a library call.
inline int Count(TColumnBits bits)
{
    auto half = [](std::uint64_t x) {
        x -= (x >> 1) & 0x5555555555555555ull;
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        return (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    };
    const std::uint64_t bytes = half(static_cast<std::uint64_t>(bits)) + half(static_cast<std::uint64_t>(bits >> 64));
    return static_cast<int>((bytes * 0x0101010101010101ull) >> 56);
}

// The lowest set bit's place; the bits must not be empty.
inline int LowestBit(TColumnBits bits)
{
    const auto low = static_cast<std::uint64_t>(bits);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(bits >> 64));
}

// The lowest set bit's column; the bits must not be empty.
inline int LowestColumn(TColumnBits bits) { return LowestBit(bits) / ColumnStride; }

} // namespace ColumnBits

// The runs that win under a rule set, tested by shifts.
class TColumnLines {
public:
    explicit TColumnLines(const TWinRules& rules);

    // The empty cells (outside `taken`) where one more piece of `pieces` completes a run.
    // Inline: the search asks it for every position.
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
    // Takes back Play(cell).
    void Undo(TColumnBits cell)
    {
        taken ^= cell;
        mine ^= taken;
        --moves;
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
inline int CellHeight(TColumnBits cell) { return ColumnBits::LowestBit(cell) % ColumnStride; }
inline int CellRow(TColumnBits cell) { return BoardSize - CellHeight(cell); }

namespace ColumnBits {

// The cells that complete a run of `Length` along the direction `Shift`: a cells of `pieces`
// after the cell and Length - 1 - a before it. Constant shifts keep 128-bit shifts cheap.
template <int Shift, int Length>
[[gnu::always_inline]] inline TColumnBits AlongOne(TColumnBits pieces)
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

// Up a column only the cell on top of a run can complete it: no piece stands above an empty cell.
template <int Length>
[[gnu::always_inline]] inline TColumnBits OnTop(TColumnBits pieces)
{
    TColumnBits run = pieces << 1;
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        ((run &= pieces << (K + 2)), ...);
    }(std::make_index_sequence<Length - 2>{});
    return run;
}

template <int Length>
TColumnBits WinningCellsOf(TColumnBits pieces, unsigned directions)
{
    TColumnBits cells = 0;
    if (directions & 1)
        cells |= AlongOne<ColumnStride, Length>(pieces);
    if (directions & 2)
        cells |= OnTop<Length>(pieces);
    if (directions & 4)
        cells |= AlongOne<ColumnStride + 1, Length>(pieces);
    if (directions & 8)
        cells |= AlongOne<ColumnStride - 1, Length>(pieces);
    return cells;
}

} // namespace ColumnBits

inline TColumnBits TColumnLines::WinningCells(TColumnBits pieces, TColumnBits taken) const
{
    TColumnBits cells = 0;
    switch (m_length) {
    case 4: cells = ColumnBits::WinningCellsOf<4>(pieces, m_enabled); break;
    case 5: cells = ColumnBits::WinningCellsOf<5>(pieces, m_enabled); break;
    default: cells = ColumnBits::WinningCellsOf<6>(pieces, m_enabled); break;
    }
    return cells & ColumnBits::Board & ~taken;
}
