// ThreatSearch.h: forced wins by continuous threats (threat-space search). A four is a move
// after which the attacker could complete a run at once, on a cell the rules let it claim:
// the reply is forced. A threat is a move after which the attacker, were it to move again,
// would win by fours alone; the defender has a few replies that can matter, and each is tried.
// It works for any run length and mix of directions, with gravity or without.
#pragma once

#include "CellSet.h"
#include "SearchBoard.h"
#include "SearchBudget.h"

#include <array>
#include <cstdint>
#include <vector>

class TThreatSearch {
public:
    TThreatSearch(TSearchBoard& board, TSearchBudget& budget);

    // A win for `attacker`, to move, by at most `fours` fours in a row; its first move in
    // `first` and, in `proof`, every cell the line uses. The position is left as it was.
    bool WinsByFours(int attacker, int fours, int* first = nullptr, TCellSet* proof = nullptr);
    // A win for `attacker`, to move, by at most `threats` threats (fours count as threats),
    // each followed by fours of at most `fours` moves; its first move in `first`.
    bool WinsByThreats(int attacker, int threats, int fours, int* first = nullptr);
    // The cells where the defender's move could spoil `proof`, a line of fours of the
    // attacker: its own cells, and those giving the defender a run one short, now or with
    // the line's forced replies. Any other defender move leaves the line winning.
    TCellSet Spoilers(int attacker, const TCellSet& proof) const;

private:
    bool fours(int attacker, int depth, int* first, TCellSet* proof);
    bool threats(int attacker, int depth, int foursDepth, int* first);
    bool knownToFail(std::uint64_t key, int depth) const;
    void rememberFailure(std::uint64_t key, int depth);

    TSearchBoard& m_board;
    TSearchBudget& m_budget;
    // Positions where a search of fours failed, by hash, with the depth that failed.
    struct TFailure {
        std::uint64_t key = 0;
        int depth = -1;
    };
    std::vector<TFailure> m_failures;
};
