// ForcedWins.h: an exhaustive search for short forced wins, written apart from the computer
// player to check it. It tries every move of both sides and leaves out only what cannot
// change the answer:
// - a side that can complete a run at once wins;
// - a side facing one cell where the opponent would complete a run must take it, and facing
//   two it has lost;
// - a side that cannot complete any window within its remaining moves cannot win;
// - without gravity, a move on a cell that lies in no window either side could still complete
//   within its remaining moves changes nothing but whose turn it is, and an extra piece of
//   one's own never hurts: such moves are left out (while the board has room to spare).
// Positions already answered are kept by their exact pieces, never by a hash alone.
#pragma once

#include "Matrix.h"
#include "WinRules.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TForcedWins {
public:
    // `pruneDeadCells` false tries every move, for checking the search against itself.
    TForcedWins(const TWinRules& rules, bool gravity, bool pruneDeadCells = true);

    // Whether `mover` (BluePiece or RedPiece), to move in `position`, can force a run of its
    // own with its last move at most `plies` plies on, its first move counted as ply 1.
    bool Wins(const TMatrix& position, std::int32_t mover, int plies);
    // Whether `mover` claiming the empty cell (row, column) wins at once or keeps such a win
    // within `plies` plies, that move counted as ply 1.
    bool WinsAfter(const TMatrix& position, std::int32_t mover, int row, int column, int plies);

    const TWinRules& Rules() const { return m_rules; }
    // Positions visited since construction.
    std::int64_t Nodes() const { return m_nodes; }

private:
    struct TKey {
        std::array<std::uint64_t, 4> bits{}; // blue's then red's cells, two words each
        int side = 0;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    struct TKeyHash {
        std::size_t operator()(const TKey& key) const;
    };
    // What is known of a position, the attacker to move: its shortest proved win and the
    // longest horizon proved not to hold one.
    struct TKnown {
        int winsWithin = 1 << 20;
        int failsWithin = -1;
    };

    void load(const TMatrix& position);
    void play(int cell, int side);
    void undo(int cell, int side);
    bool isLegal(int cell) const;
    // The distinct legal cells where `side` would complete a window, at most two.
    int winningCells(int side, std::array<int, 2>& cells) const;
    // Whether `side` has a window free of the other's pieces that `moves` more pieces complete.
    bool canComplete(int side, int moves) const;
    // The legal cells worth trying: all of them, or without gravity those lying in a window
    // that `first` could complete in `firstMoves` moves or `second` in `secondMoves`.
    std::vector<int> candidates(int first, int firstMoves, int second, int secondMoves, int plies) const;
    TKey key(int side) const;

    // `side` to move wins with its last move within `plies` plies.
    bool attack(int side, int plies);
    // The defender to move; `attacker` wins with its last move within `plies` plies, the
    // defender's move counted as ply 1.
    bool defend(int attacker, int plies);

    TWinRules m_rules;
    int m_length;
    bool m_gravity;
    bool m_prune;
    std::vector<std::array<int, LongestRowLength>> m_windows;
    std::array<std::vector<int>, BoardSize * BoardSize> m_through; // the windows through each cell
    std::array<std::int32_t, BoardSize * BoardSize> m_cells{}; // 0 empty, 1 blue, 2 red, else a wall
    std::vector<std::array<int, 2>> m_count; // pieces per window and side; a wall counts for both
    int m_empty = 0;
    std::unordered_map<TKey, TKnown, TKeyHash> m_known;
    std::int64_t m_nodes = 0;
};
