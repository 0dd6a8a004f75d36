// MoveOrdering.h: which cells the search tries, best first.
#pragma once

#include "SearchBoard.h"

#include <array>

struct TScoredMove {
    int cell;
    int score;
};
using TMoveList = std::array<TScoredMove, CellCount>;

// The legal cells for `side`; without gravity only those near a piece, unless none is. Ordered
// by how much each raises the static value (making open runs and double threats, or breaking
// the opponent's), the table's remembered move `first` ahead of all. With gravity, a cell
// that would let the opponent complete a run on top of it comes last. Equal scores keep the
// board's order. Only the best `limit` are sorted, ahead of the others; all are counted.
int OrderMoves(const TSearchBoard& board, bool gravity, int side, int first, TMoveList& moves, int limit = CellCount);
