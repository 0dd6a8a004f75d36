// FillUpSolver.h: the exact result of a game with gravity, written from the rules apart from
// the computer player to check it. Its own board (columns filled from the bottom) and a
// search of every move of both sides to the end of the game; the only shortcut is that a
// win found ends the search of a position, and positions already answered are kept by
// their exact pieces. Meant for endgames of a dozen or so empty cells.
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
    int search(int side);
    TKey key(int side) const;

    TWinRules m_rules;
    std::array<std::array<int, BoardSize>, BoardSize> m_cells{}; // [column][height from the bottom]: 0, 1 or 2
    std::array<int, BoardSize> m_heights{};
    int m_empty = 0;
    std::unordered_map<TKey, int, TKeyHash> m_known;
    std::int64_t m_nodes = 0;
};
