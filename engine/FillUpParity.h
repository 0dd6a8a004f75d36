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
    // How the threats are counted: by the processor's popcnt instruction where it has one,
    // or always by arithmetic. Both count alike.
    enum class TCounting { Fastest, Arithmetic };

    explicit TFillUpParity(const TColumnLines& lines, TCounting counting = TCounting::Fastest);

    // For the side to move, whose threats (WinningCells) are `mineThreats`; far below a
    // forced win's score. Neither side may have a threat on a playable cell. `roomBalance`
    // is Room of the mover's pieces less Room of the opponent's, kept move by move.
    int Value(const TColumnBoard& board, TColumnBits mineThreats, TColumnBits theirThreats, int roomBalance) const;

    // The parts, for one side against the other: `oddPlayer` true for the side that moves
    // when an odd number of cells is empty.
    int Threats(TColumnBits ownThreats, TColumnBits theirThreats, bool oddPlayer) const;
    // The runs along the enabled directions through each of `pieces`, summed.
    int Room(TColumnBits pieces) const;
    // The same for one cell (one bit).
    int CellRoom(TColumnBits cell) const { return m_cellRoom[static_cast<std::size_t>(ColumnBits::LowestBit(cell))]; }

    static constexpr int GoodThreat = 60; // the lowest in its column, on the row parity favours
    static constexpr int StackedThreats = 120; // two of one side, one above the other
    static constexpr int OtherThreat = 12; // any other threat not below an opponent's

private:
    std::array<std::int16_t, BoardSize * ColumnStride> m_cellRoom{}; // by the cell's bit
    int (*m_weigh)(TColumnBits, TColumnBits, bool); // Threats, as this processor counts best
};
