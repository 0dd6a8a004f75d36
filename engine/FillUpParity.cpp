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

} // namespace

TFillUpParity::TFillUpParity(const TColumnLines& lines)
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
    // A threat above one of the opponent's in its column is reached only after that one.
    const TColumnBits open = ownThreats & ~Above(theirThreats);
    const TColumnBits lowestOpen = open & ~Above(open);
    const TColumnBits good = lowestOpen & (oddPlayer ? OddRows : EvenRows);
    const TColumnBits stacked = open & (open << 1);
    return GoodThreat * Count(good) + StackedThreats * Count(stacked) + OtherThreat * Count(open & ~good);
}

int TFillUpParity::Value(const TColumnBoard& board, TColumnBits mineThreats, TColumnBits theirThreats, int roomBalance) const
{
    const bool moverIsOdd = (board.Empty() & 1) != 0;
    return Threats(mineThreats, theirThreats, moverIsOdd) - Threats(theirThreats, mineThreats, !moverIsOdd) + roomBalance;
}
