// FillUpParity.h: the value of a position with gravity for the side to move, by what the
// fill-up of the columns will decide. When the columns fill, a cell is taken by whoever must
// move then; the player who moves when an odd number of cells is empty (blue on an empty
// board) is forced to play beneath cells on even rows counted from the bottom, the other
// beneath cells on odd rows. So a threat (an empty cell that completes a run) counts most on
// an odd row for that player, on an even row for the other, when it is the lowest threat in
// its column: a threat of the opponent below it is reached first. Two threats of one side
// stacked in a column win when that column is reached. A small term for the cells' room
// for runs comes on top.
#pragma once

#include "ColumnBoard.h"

class TFillUpParity {
public:
    explicit TFillUpParity(const TColumnLines& lines);

    // For the side to move, whose threats (WinningCells) are `mineThreats`; far below a
    // forced win's score. Neither side may have a threat on a playable cell.
    int Value(const TColumnBoard& board, TColumnBits mineThreats, TColumnBits theirThreats) const;

    // The parts, for one side against the other: `oddPlayer` true for the side that moves
    // when an odd number of cells is empty.
    int Threats(TColumnBits ownThreats, TColumnBits theirThreats, bool oddPlayer) const;

    static constexpr int GoodThreat = 60; // the lowest in its column, on the row parity favours
    static constexpr int StackedThreats = 120; // two of one side, one above the other
    static constexpr int OtherThreat = 12; // any other threat not below an opponent's

private:
    int room(TColumnBits pieces) const;

    const TColumnLines& m_lines;
    // The room of a column's pieces, by column and by its nine cells' bits: the runs through
    // each piece, summed. Looked up rather than counted, which costs more without popcnt.
    std::array<std::array<std::int16_t, 1 << BoardSize>, BoardSize> m_room{};
};
