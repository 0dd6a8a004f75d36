// MoveOrdering.cpp: candidate cells and their order.
#include "MoveOrdering.h"

#include <algorithm>

namespace {
// Below any real gain, yet far from the scores of wins: the move is still tried, last.
constexpr int OpensTheCellAbove = -WinScore / 10;
constexpr int First = WinScore;
} // namespace

int OrderMoves(const TSearchBoard& board, bool gravity, int side, int first, TMoveList& moves, int limit)
{
    int count = 0;
    for (int pass = 0; pass < 2 && count == 0; ++pass) { // the second pass only for an empty board
        for (int cell = 0; cell < CellCount; ++cell) {
            if (!board.IsLegal(cell) || (!gravity && pass == 0 && !board.IsNearPieces(cell)))
                continue;
            int score = cell == first ? First : board.Gain(cell, side);
            const int above = cell - BoardSize;
            if (gravity && above >= 0 && board.IsEmpty(above)) {
                if (board.CompletesWindow(above, 1 - side))
                    score += OpensTheCellAbove;
                else if (board.CompletesWindow(above, side))
                    score += OpensTheCellAbove / 2; // the opponent may then block it at once
            }
            moves[count++] = {cell, score};
        }
    }
    // A strict order, the cell breaking ties, so any standard library sorts alike.
    const int sorted = std::min(count, limit);
    std::partial_sort(moves.begin(), moves.begin() + sorted, moves.begin() + count,
                      [](const TScoredMove& a, const TScoredMove& b) {
                          return a.score != b.score ? a.score > b.score : a.cell < b.cell;
                      });
    return count;
}
