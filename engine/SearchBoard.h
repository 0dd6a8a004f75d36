// SearchBoard.h: the position as the computer player searches it. Besides the cells it keeps,
// move by move, the pieces of each colour in every run window, the static value, the hash and
// how many pieces lie near each cell. Sides are 0 (blue) and 1 (red).
#pragma once

#include "CellSet.h"
#include "EngineScore.h"
#include "RunWindows.h"
#include "WindowSet.h"

#include <array>
#include <cstdint>
#include <vector>

class TSearchBoard {
public:
    // Pieces of any other code than blue or red count as walls that neither side can use.
    TSearchBoard(const TMatrix& position, const TRunWindows& windows, bool gravity);

    // Empty and, with gravity, on the bottom row or on a piece: what the move rules accept.
    bool IsLegal(int cell) const
    {
        return m_cells[cell] == Empty && (!m_gravity || cell >= CellCount - BoardSize || m_cells[cell + BoardSize] != Empty);
    }
    bool IsEmpty(int cell) const { return m_cells[cell] == Empty; }
    bool Gravity() const { return m_gravity; }
    bool IsFull() const { return m_emptyCells == 0; }
    int EmptyCells() const { return m_emptyCells; }
    // Some piece within two steps in any direction.
    bool IsNearPieces(int cell) const { return m_nearPieces[cell] > 0; }

    void Play(int cell, int side);
    void Undo(int cell, int side);

    // The distinct legal cells where `side` would complete a window now, at most two.
    int WinningCells(int side, std::array<int, 2>& cells) const;
    // Whether `side` would complete a window at the empty `cell`, legal now or not.
    bool CompletesWindow(int cell, int side) const;
    // Whether `side` has a window of none of the opponent's pieces two short of a run.
    bool HasTwoShort(int side) const { return !m_twoShort[side].IsEmpty(); }
    bool HasOneShort(int side) const { return !m_threats[side].IsEmpty(); }
    // The legal cells where `side` would bring a window of none of the opponent's pieces to
    // at least `pieces` of its own.
    TCellSet CellsReaching(int side, int pieces) const;

    // With gravity, the legal cells directly beneath a cell where `side` would complete a
    // window: a piece there lets `side` claim it next.
    TCellSet CellsBeneathWins(int side) const;

    const TRunWindows& Windows() const { return m_windows; }
    int Pieces(int window, int side) const { return m_count[window][side]; }

    // The static value for `side`: its windows' values less the opponent's.
    int Value(int side) const { return side == 0 ? m_value : -m_value; }
    // How much playing `cell` raises Value(side), for ordering moves.
    int Gain(int cell, int side) const;

    std::uint64_t Hash() const { return m_hash; }

private:
    bool isThreat(int window, int side) const
    {
        return m_count[window][side] == m_windows.length - 1 && m_count[window][1 - side] == 0;
    }
    // The side whose window is `short` pieces short of a run with none of the other's; -1 for none.
    int shortSide(const std::array<std::uint8_t, 2>& count, int missing) const
    {
        const int wanted = m_windows.length - missing;
        return count[0] == wanted && count[1] == 0 ? 0 : count[1] == wanted && count[0] == 0 ? 1 : -1;
    }
    int windowValue(int window) const { return m_windowValue[m_count[window][0]][m_count[window][1]]; } // for blue
    // The empty cell of a window one piece short, other than `other`.
    int emptyCell(int window, int other) const;
    // With gravity, what a window one piece short is worth beyond its pieces: in the endgame
    // the side whose turn it is when a column reaches the empty cell claims it, and with every
    // other cell filled that is blue on odd rows counted from the bottom, red on even ones.
    int pendingValue(int side, int emptyCell) const;
    void place(int cell, int side, int step);

    const TRunWindows& m_windows;
    bool m_gravity;
    std::array<std::int32_t, CellCount> m_cells{};
    std::vector<std::array<std::uint8_t, 2>> m_count; // [window][side]
    std::array<TWindowSet, 2> m_threats; // windows one piece short of a run, per side
    std::array<TWindowSet, 2> m_twoShort; // and two pieces short
    std::array<std::uint8_t, CellCount> m_nearPieces{};
    // By a window's blue and red pieces: its value for blue, and for the side whose pieces
    // come first, what one more piece of its own there gains.
    using TByPieces = std::array<std::array<int, LongestRowLength + 1>, LongestRowLength + 1>;
    TByPieces m_windowValue{};
    TByPieces m_gain{};
    int m_pendingBonus = 0;
    int m_value = 0; // for blue
    int m_emptyCells = 0;
    std::uint64_t m_hash = 0;
};
