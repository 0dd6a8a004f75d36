// FillUpParity.cpp: threats weighed column by column, and the room for runs.
#include "FillUpParity.h"

using namespace ColumnBits;

namespace {

// Rows counted from the bottom, 1 the lowest: the odd rows are the even heights.
constexpr TColumnBits oddRows()
{
    TColumnBits bits = 0;
    for (int height = 0; height < BoardSize; height += 2)
        bits |= Bottom << height;
    return bits;
}
constexpr TColumnBits OddRows = oddRows();
constexpr TColumnBits EvenRows = Board & ~OddRows;

template <typename TCounter>
[[gnu::always_inline]] inline int weigh(TColumnBits ownThreats, TColumnBits theirThreats, bool oddPlayer, TCounter count)
{
    // A threat above one of the opponent's in its column is reached only after that one.
    const TColumnBits open = ownThreats & ~Above(theirThreats);
    if (open == 0) // as at most positions: nothing to count
        return 0;
    const TColumnBits lowestOpen = open & ~Above(open);
    const TColumnBits good = lowestOpen & (oddPlayer ? OddRows : EvenRows);
    const TColumnBits stacked = open & (open << 1);
    return TFillUpParity::GoodThreat * count(good) + TFillUpParity::StackedThreats * count(stacked)
           + TFillUpParity::OtherThreat * count(open & ~good);
}

int weighByArithmetic(TColumnBits ownThreats, TColumnBits theirThreats, bool oddPlayer)
{
    return weigh(ownThreats, theirThreats, oddPlayer, Count);
}

// Inlined into a function built for popcnt, the builtin becomes that instruction.
struct TCountByInstruction {
    [[gnu::always_inline]] int operator()(TColumnBits bits) const
    {
        return __builtin_popcountll(static_cast<std::uint64_t>(bits)) + __builtin_popcountll(static_cast<std::uint64_t>(bits >> 64));
    }
};

// The leaves' counts take a good share of the search; where the processor has an instruction
// for them, it is used. Both count alike, so a seed replays the same on every machine.
[[gnu::target("popcnt")]] int weighByInstruction(TColumnBits ownThreats, TColumnBits theirThreats, bool oddPlayer)
{
    return weigh(ownThreats, theirThreats, oddPlayer, TCountByInstruction{});
}

} // namespace

TFillUpParity::TFillUpParity(const TColumnLines& lines, TCounting counting)
    : m_weigh(counting == TCounting::Fastest && __builtin_cpu_supports("popcnt") ? weighByInstruction : weighByArithmetic)
{
    for (int column = 0; column < BoardSize; ++column)
        for (int height = 0; height < BoardSize; ++height) {
            const TColumnBits cell = Cell(column, height);
            m_cellRoom[static_cast<std::size_t>(LowestBit(cell))] = static_cast<std::int16_t>(lines.RunsThrough(cell));
        }
}

int TFillUpParity::Room(TColumnBits pieces) const
{
    int sum = 0;
    for (; pieces != 0; pieces &= pieces - 1)
        sum += CellRoom(pieces);
    return sum;
}

int TFillUpParity::Threats(TColumnBits ownThreats, TColumnBits theirThreats, bool oddPlayer) const
{
    return m_weigh(ownThreats, theirThreats, oddPlayer);
}

int TFillUpParity::Value(const TColumnBoard& board, TColumnBits mineThreats, TColumnBits theirThreats, int roomBalance) const
{
    const bool moverIsOdd = (board.Empty() & 1) != 0;
    return Threats(mineThreats, theirThreats, moverIsOdd) - Threats(theirThreats, mineThreats, !moverIsOdd) + roomBalance;
}
