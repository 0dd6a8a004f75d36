// FillUpSolver.h: the exact result of a game with gravity, written from the rules apart from
// the computer player to check it. Its own board (columns filled from the bottom) and a
// search of every move of both sides to the end of the game, cut only where the answer is
// settled: a side that can complete a run wins, one facing two cells where the opponent
// would complete one loses and facing one must take it, and alpha-beta over win, draw and
// loss. Positions already searched keep their bounds by their exact pieces. Meant for
// endgames of up to about twenty empty cells.
#pragma once

#include "Matrix.h"
#include "WinRules.h"

#include <array>
#include <cstdint>
#include <unordered_map>

class TFillUpSolver {
public:
    explicit TFillUpSolver(const TWinRules& rules);

    // With best play: 1 when `mover` (BluePiece or RedPiece), to move, wins, 0 for a draw,
    // -1 when it loses. The position must have no run and its pieces must stand stacked.
    int Result(const TMatrix& position, std::int32_t mover);
    // The result for `mover` after it plays into `column` (1 .. 9), a column with room.
    int ResultAfter(const TMatrix& position, std::int32_t mover, int column);

    std::int64_t Nodes() const { return m_nodes; }

private:
    struct TKey {
        std::array<std::uint64_t, 4> bits{};
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& key) const;
    };

    void load(const TMatrix& position);
    bool completesRun(int column, int height, int side) const;
    // The result for `side`, to move, exact when it lies strictly between `alpha` and
    // `beta`; else a bound on the same side of the window.
    int search(int side, int alpha, int beta);
    TKey key(int side) const;

    TWinRules m_rules;
    std::array<std::array<int, BoardSize>, BoardSize> m_cells{}; // [column][height from the bottom]: 0, 1 or 2
    std::array<int, BoardSize> m_heights{};
    int m_empty = 0;
    struct TBounds {
        int lower = -1;
        int upper = 1;
    };
    std::unordered_map<TKey, TBounds, TKeyHash> m_known;
    std::int64_t m_nodes = 0;
};
