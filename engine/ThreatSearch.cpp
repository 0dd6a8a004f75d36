// ThreatSearch.cpp: the search of fours and of threats, after Allis's threat-space search.
// A threat is proved by trying every defender reply that could matter; the replies that
// cannot matter are found from the line of fours that the threat sets up (Spoilers).
#include "ThreatSearch.h"

#include "Zobrist.h"

namespace {

constexpr int FailureSlotsLog2 = 14;

// The cells of `set` as a list, so that a loop over them may stop early.
struct TCellList {
    std::array<int, CellCount> cells{};
    int count = 0;
    explicit TCellList(const TCellSet& set)
    {
        set.ForEach([this](int cell) { cells[count++] = cell; });
    }
};

} // namespace

TThreatSearch::TThreatSearch(TSearchBoard& board, TSearchBudget& budget)
    : m_board(board), m_budget(budget), m_failures(std::size_t{1} << FailureSlotsLog2)
{
}

bool TThreatSearch::knownToFail(std::uint64_t key, int depth) const
{
    const TFailure& failure = m_failures[key & (m_failures.size() - 1)];
    return failure.key == key && failure.depth >= depth;
}

void TThreatSearch::rememberFailure(std::uint64_t key, int depth)
{
    if (!m_budget.Stopped()) // a search cut short proved nothing
        m_failures[key & (m_failures.size() - 1)] = {key, depth};
}

bool TThreatSearch::WinsByFours(int attacker, int fours, int* first, TCellSet* proof)
{
    return this->fours(attacker, fours, first, proof);
}

bool TThreatSearch::WinsByThreats(int attacker, int threats, int fours, int* first)
{
    return this->threats(attacker, threats, fours, first);
}

bool TThreatSearch::fours(int attacker, int depth, int* first, TCellSet* proof)
{
    if (m_budget.Spend())
        return false;
    const int defender = 1 - attacker;
    std::array<int, 2> cells{};
    if (m_board.WinningCells(attacker, cells) > 0) {
        if (first)
            *first = cells[0];
        if (proof)
            proof->Add(cells[0]);
        return true;
    }
    const int defenderWins = m_board.WinningCells(defender, cells);
    if (defenderWins >= 2 || depth <= 0
        || (defenderWins == 0 && !m_board.HasTwoShort(attacker) && !(m_board.Gravity() && m_board.HasOneShort(attacker))))
        return false;
    const std::uint64_t key = m_board.Hash() ^ (attacker == 1 ? ZobristKeys.redToMove : 0);
    if (knownToFail(key, depth))
        return false;

    TCellSet candidates;
    if (defenderWins == 1) {
        candidates.Add(cells[0]); // the block is the only move; it must be a four too
    } else {
        candidates = m_board.CellsReaching(attacker, m_board.Windows().length - 1);
        // With gravity, a piece beneath its own winning cell makes it claimable: the defender
        // must take it, and may open the cell above for the attacker.
        candidates.Merge(m_board.CellsBeneathWins(attacker));
    }
    const TCellList moves(candidates);
    for (int i = 0; i < moves.count; ++i) {
        const int move = moves.cells[i];
        m_board.Play(move, attacker);
        std::array<int, 2> wins{};
        const int count = m_board.WinningCells(attacker, wins);
        bool won = false;
        if (count > 0 && m_board.WinningCells(defender, cells) == 0) { // else the defender wins first
            if (count >= 2) {
                won = true;
                if (proof) {
                    proof->Add(wins[0]);
                    proof->Add(wins[1]);
                }
            } else {
                m_board.Play(wins[0], defender);
                won = this->fours(attacker, depth - 1, nullptr, proof);
                m_board.Undo(wins[0], defender);
                if (won && proof)
                    proof->Add(wins[0]);
            }
        }
        m_board.Undo(move, attacker);
        if (won) {
            if (first)
                *first = move;
            if (proof)
                proof->Add(move);
            return true;
        }
        if (m_budget.Stopped())
            return false;
    }
    rememberFailure(key, depth);
    return false;
}

bool TThreatSearch::threats(int attacker, int depth, int foursDepth, int* first)
{
    if (m_budget.Spend())
        return false;
    const int defender = 1 - attacker;
    std::array<int, 2> cells{};
    const int defenderWins = m_board.WinningCells(defender, cells);
    if (m_board.WinningCells(attacker, cells) == 0 && defenderWins >= 2)
        return false;
    if (this->fours(attacker, foursDepth, first, nullptr))
        return true;
    if (depth <= 0 || m_budget.Stopped())
        return false;

    TCellSet candidates;
    if (defenderWins == 1) {
        m_board.WinningCells(defender, cells);
        candidates.Add(cells[0]);
    } else {
        candidates = m_board.CellsReaching(attacker, m_board.Windows().length - 2);
        candidates.Merge(m_board.CellsBeneathWins(attacker));
    }
    const TCellList moves(candidates);
    for (int i = 0; i < moves.count; ++i) {
        const int move = moves.cells[i];
        m_board.Play(move, attacker);
        bool won = false;
        std::array<int, 2> wins{};
        if (m_board.WinningCells(defender, cells) == 0) {
            const int count = m_board.WinningCells(attacker, wins);
            if (count == 1) { // a four: the reply is forced
                m_board.Play(wins[0], defender);
                won = threats(attacker, depth - 1, foursDepth, nullptr);
                m_board.Undo(wins[0], defender);
            } else if (count == 0) {
                TCellSet proof;
                if (this->fours(attacker, foursDepth, nullptr, &proof)) {
                    won = true;
                    const TCellList replies(Spoilers(attacker, proof));
                    for (int r = 0; r < replies.count && won; ++r) {
                        m_board.Play(replies.cells[r], defender);
                        won = threats(attacker, depth - 1, foursDepth, nullptr);
                        m_board.Undo(replies.cells[r], defender);
                    }
                }
            }
            // Two at once were found by the search of fours above.
        }
        m_board.Undo(move, attacker);
        if (won) {
            if (first)
                *first = move;
            return true;
        }
        if (m_budget.Stopped())
            return false;
    }
    return false;
}

TCellSet TThreatSearch::Spoilers(int attacker, const TCellSet& proof) const
{
    const int defender = 1 - attacker;
    const TRunWindows& windows = m_board.Windows();
    const int length = windows.length;
    TCellSet spoilers;
    proof.ForEach([&](int cell) {
        if (m_board.IsLegal(cell))
            spoilers.Add(cell);
    });
    // The proof's cells are counted as the defender's: its forced replies lie among them.
    for (int w = 0; w < static_cast<int>(windows.cells.size()); ++w) {
        if (m_board.Pieces(w, attacker) != 0)
            continue;
        int reach = m_board.Pieces(w, defender);
        for (int i = 0; i < length; ++i)
            reach += proof.Contains(windows.cells[w][i]);
        if (reach + 1 < length - 1)
            continue;
        for (int i = 0; i < length; ++i) {
            const int cell = windows.cells[w][i];
            if (m_board.IsLegal(cell))
                spoilers.Add(cell);
            // With gravity, a reply beneath the window's last empty cell lets the defender claim it.
            const int below = cell + BoardSize;
            if (m_board.Gravity() && reach >= length - 1 && m_board.IsEmpty(cell) && below < CellCount && m_board.IsLegal(below))
                spoilers.Add(below);
        }
    }
    return spoilers;
}
