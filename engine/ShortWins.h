// ShortWins.h: an exact search for forced wins within a few plies, for the top level's root.
// Every move of both sides is tried, except what cannot change the answer: a run completed at
// once ends the line, one winning cell of the opponent must be taken and two lose, a side with
// no window it could complete in its remaining moves cannot win, and without gravity a cell
// that lies in no window either side could complete in time changes nothing but whose turn
// it is (while the board has room to spare). So where the threat search sees only fours and
// threats, this sees every short win, quiet first moves and far blocks included.
#pragma once

#include "SearchBoard.h"
#include "SearchBudget.h"

#include <cstdint>
#include <vector>

class TShortWins {
public:
    TShortWins(TSearchBoard& board, TSearchBudget& budget);

    // Whether `side`, to move, can force a run with its last move at most `plies` plies on
    // (odd, its own move the first); its first move in `first`. False also when the budget
    // runs out first. The position is left as it was.
    bool Wins(int side, int plies, int* first = nullptr);
    // The plies of `side`'s shortest forced win, to move, up to `most`; `most` + 2 for none.
    int Shortest(int side, int most, int* first = nullptr);

private:
    bool attack(int side, int plies, int* first);
    bool defend(int attacker, int plies);
    bool canComplete(int side, int moves) const;
    // The legal cells worth trying, likeliest first: without gravity only those in a window
    // that `first` could complete in `firstMoves` moves or `second` in `secondMoves`.
    int candidates(int first, int firstMoves, int second, int secondMoves, int plies, std::array<int, CellCount>& cells) const;

    TSearchBoard& m_board;
    TSearchBudget& m_budget;
    // Answered positions by hash, the attacker to move: its shortest proved win and the
    // longest horizon proved to hold none.
    struct TKnown {
        std::uint64_t key = 0;
        std::int8_t winsWithin = 127;
        std::int8_t failsWithin = -1;
    };
    std::vector<TKnown> m_known;
};
