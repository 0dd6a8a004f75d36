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

TFillUpParity::TFillUpParity(const TColumnLines& lines) : m_lines(lines)
{
    for (int column = 0; column < BoardSize; ++column) {
        std::array<int, BoardSize> runs{};
        for (int height = 0; height < BoardSize; ++height)
            runs[static_cast<std::size_t>(height)] = lines.RunsThrough(Cell(column, height));
        for (int cells = 0; cells < (1 << BoardSize); ++cells) {
            int sum = 0;
            for (int height = 0; height < BoardSize; ++height)
                if ((cells >> height) & 1)
                    sum += runs[static_cast<std::size_t>(height)];
            m_room[static_cast<std::size_t>(column)][static_cast<std::size_t>(cells)] = static_cast<std::int16_t>(sum);
        }
    }
}

int TFillUpParity::room(TColumnBits pieces) const
{
    int sum = 0;
    for (std::size_t column = 0; column < BoardSize; ++column)
        sum += m_room[column][static_cast<std::size_t>(pieces >> (column * ColumnStride)) & ((1u << BoardSize) - 1)];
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

int TFillUpParity::Value(const TColumnBoard& board, TColumnBits mineThreats, TColumnBits theirThreats) const
{
    const TColumnBits theirs = board.Theirs();
    const bool moverIsOdd = (board.Empty() & 1) != 0;
    return Threats(mineThreats, theirThreats, moverIsOdd) - Threats(theirThreats, mineThreats, !moverIsOdd)
           + room(board.mine) - room(theirs);
}
