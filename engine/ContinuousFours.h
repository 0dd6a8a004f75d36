// ContinuousFours.h: wins by continuous fours (VCF) on the pattern board. Each attacking
// move is a four, so the defender's reply is forced and only the attacker's moves branch;
// a four that also makes an open four or a second four wins two plies later.
#pragma once

#include "PatternBoard.h"
#include "SearchBudget.h"

#include <cstdint>
#include <vector>

class TContinuousFours {
public:
    TContinuousFours(TPatternBoard& board, TSearchBudget& budget);

    // The plies of a win for `attacker`, to move, by at most `fours` fours before the last
    // move, its own first move counted; 0 for none found. Its first move in `first`. The
    // position is left as it was.
    int Win(int attacker, int fours, int* first = nullptr);

private:
    int search(int attacker, int fours, int* first);

    TPatternBoard& m_board;
    TSearchBudget& m_budget;
    // Positions where a search of fours failed, by hash, with the fours it was allowed.
    struct TFailure {
        std::uint64_t key = 0;
        int fours = -1;
    };
    std::vector<TFailure> m_failures;
};
