// ContinuousFours.cpp: the search of fours. The candidates are the cells of windows two short
// of a run, kept by the search board; the line shapes tell which of them make a four.
#include "ContinuousFours.h"

#include "Zobrist.h"

namespace {

constexpr int FailureSlotsLog2 = 14;

} // namespace

TContinuousFours::TContinuousFours(TPatternBoard& board, TSearchBudget& budget)
    : m_board(board), m_budget(budget), m_failures(std::size_t{1} << FailureSlotsLog2)
{
}

int TContinuousFours::Win(int attacker, int fours, int* first)
{
    return search(attacker, fours, first);
}

int TContinuousFours::search(int attacker, int fours, int* first)
{
    if (m_budget.Spend())
        return 0;
    TSearchBoard& board = m_board.Board();
    const int defender = 1 - attacker;
    std::array<int, 2> cells{};
    if (board.WinningCells(attacker, cells) > 0) {
        if (first)
            *first = cells[0];
        return 1;
    }
    const int defenderWins = board.WinningCells(defender, cells);
    if (defenderWins >= 2 || fours <= 0 || !board.HasTwoShort(attacker))
        return 0;
    const std::uint64_t key = board.Hash() ^ (attacker == 1 ? ZobristKeys.redToMove : 0);
    TFailure& failure = m_failures[key & (m_failures.size() - 1)];
    if (failure.key == key && failure.fours >= fours)
        return 0;

    // The fours, strongest first: one that wins outright ends the search.
    std::array<int, CellCount> moves{};
    int count = 0;
    const auto consider = [&](int cell) {
        const TThreat threat = m_board.Threat(cell, attacker).threat;
        if (threat == TThreat::OpenFour && defenderWins == 0) {
            moves[0] = cell; // an open four wins whatever the reply
            count = -1;
        } else if (count >= 0 && threat >= TThreat::Four) {
            moves[count++] = cell;
        }
    };
    if (defenderWins == 1)
        consider(cells[0]); // the block is the only move; it must be a four too
    else
        board.CellsReaching(attacker, m_board.Length() - 1).ForEach([&](int cell) {
            if (count >= 0)
                consider(cell);
        });
    if (count < 0) {
        if (first)
            *first = moves[0];
        return 3;
    }
    for (int i = 0; i < count; ++i) {
        const int move = moves[i];
        m_board.Play(move, attacker);
        std::array<int, 2> wins{};
        int plies = 0;
        const int made = board.WinningCells(attacker, wins);
        if (made >= 2 && board.WinningCells(defender, cells) == 0) {
            plies = 3;
        } else if (made == 1) {
            m_board.Play(wins[0], defender);
            const int rest = search(attacker, fours - 1, nullptr);
            m_board.Undo(wins[0], defender);
            plies = rest > 0 ? rest + 2 : 0;
        }
        m_board.Undo(move, attacker);
        if (plies > 0) {
            if (first)
                *first = move;
            return plies;
        }
        if (m_budget.Stopped())
            return 0;
    }
    failure = {key, fours};
    return 0;
}
