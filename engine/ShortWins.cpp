// ShortWins.cpp: the exact search. Why a dead cell may be left out without gravity: no window
// through it can be completed in time whoever owns it, as a side adds one piece a move, so a
// move there only passes the turn; and an extra piece of one's own never hurts (a side plays
// on as if it were not there, and claims some other free cell where its plan would claim that
// one). So the attacker's move on a dead cell is no better than any other, and the defender's
// is no better for it than any other reply.
#include "ShortWins.h"

#include "Zobrist.h"

#include <algorithm>

namespace {

constexpr int KnownSlotsLog2 = 14;

} // namespace

TShortWins::TShortWins(TSearchBoard& board, TSearchBudget& budget)
    : m_board(board), m_budget(budget), m_known(std::size_t{1} << KnownSlotsLog2)
{
}

bool TShortWins::Wins(int side, int plies, int* first)
{
    return attack(side, plies % 2 == 0 ? plies - 1 : plies, first);
}

int TShortWins::Shortest(int side, int most, int* first)
{
    for (int plies = 1; plies <= most; plies += 2)
        if (attack(side, plies, first))
            return plies;
    return most + 2;
}

bool TShortWins::canComplete(int side, int moves) const
{
    const TRunWindows& windows = m_board.Windows();
    for (int w = 0; w < static_cast<int>(windows.cells.size()); ++w)
        if (m_board.Pieces(w, 1 - side) == 0 && windows.length - m_board.Pieces(w, side) <= moves)
            return true;
    return false;
}

int TShortWins::candidates(int first, int firstMoves, int second, int secondMoves, int plies,
                           std::array<int, CellCount>& cells) const
{
    const TRunWindows& windows = m_board.Windows();
    // While fewer cells are free than plies remain, the board may fill up: every move counts.
    const bool pruning = !m_board.Gravity() && m_board.EmptyCells() >= plies + 2;
    std::array<bool, CellCount> live{};
    if (pruning)
        for (int w = 0; w < static_cast<int>(windows.cells.size()); ++w) {
            const int own = m_board.Pieces(w, first);
            const int other = m_board.Pieces(w, second);
            if ((other == 0 && windows.length - own <= firstMoves) || (own == 0 && windows.length - other <= secondMoves))
                for (int i = 0; i < windows.length; ++i)
                    live[windows.cells[w][i]] = true;
        }
    std::array<int, CellCount> weight{};
    int count = 0;
    for (int cell = 0; cell < CellCount; ++cell)
        if (m_board.IsLegal(cell) && (!pruning || live[cell])) {
            weight[cell] = m_board.Gain(cell, first) + m_board.Gain(cell, second);
            cells[count++] = cell;
        }
    std::stable_sort(cells.begin(), cells.begin() + count, [&](int a, int b) { return weight[a] > weight[b]; });
    return count;
}

bool TShortWins::attack(int side, int plies, int* first)
{
    if (m_budget.Spend())
        return false;
    const int other = 1 - side;
    std::array<int, 2> cells{};
    if (m_board.WinningCells(side, cells) > 0) {
        if (first)
            *first = cells[0];
        return true;
    }
    if (plies < 3)
        return false;
    const int threats = m_board.WinningCells(other, cells);
    const int moves = (plies + 1) / 2; // the attacker's, this one included
    if (threats >= 2 || !canComplete(side, moves))
        return false;

    const std::uint64_t key = m_board.Hash() ^ (side == 1 ? ZobristKeys.redToMove : 0);
    TKnown& slot = m_known[key & (m_known.size() - 1)];
    if (slot.key == key && (slot.failsWithin >= plies || (!first && slot.winsWithin <= plies)))
        return slot.winsWithin <= plies;

    std::array<int, CellCount> tries{};
    int count = 1;
    if (threats == 1) // facing one winning cell the attacker must take it
        tries[0] = cells[0];
    else
        count = candidates(side, moves, other, moves - 1, plies, tries);
    bool won = false;
    for (int i = 0; i < count && !won; ++i) {
        m_board.Play(tries[i], side);
        won = defend(side, plies - 1);
        m_board.Undo(tries[i], side);
        if (won && first)
            *first = tries[i];
    }
    if (m_budget.Stopped()) // a search cut short proved nothing
        return false;
    TKnown& stored = m_known[key & (m_known.size() - 1)];
    if (stored.key != key)
        stored = {key, 127, -1};
    if (won)
        stored.winsWithin = static_cast<std::int8_t>(std::min<int>(stored.winsWithin, plies));
    else
        stored.failsWithin = static_cast<std::int8_t>(std::max<int>(stored.failsWithin, plies));
    return won;
}

bool TShortWins::defend(int attacker, int plies)
{
    if (m_budget.Spend())
        return false;
    const int defender = 1 - attacker;
    std::array<int, 2> cells{};
    if (m_board.WinningCells(defender, cells) > 0)
        return false; // it wins first
    const int threats = m_board.WinningCells(attacker, cells);
    if (threats >= 2)
        return true;
    const int moves = plies / 2; // the attacker's after this reply, and the defender's with it
    if (!canComplete(attacker, moves))
        return false;
    std::array<int, CellCount> replies{};
    int count = 1;
    if (threats == 1)
        replies[0] = cells[0];
    else
        count = candidates(attacker, moves, defender, moves, plies, replies);
    if (count == 0)
        return false; // the board is full: a draw
    for (int i = 0; i < count; ++i) {
        m_board.Play(replies[i], defender);
        const bool won = attack(attacker, plies - 1, nullptr);
        m_board.Undo(replies[i], defender);
        if (!won)
            return false;
    }
    return true;
}
