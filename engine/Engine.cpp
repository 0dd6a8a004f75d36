// Engine.cpp: the search. Negamax with alpha-beta and a transposition table; a side that can
// complete a run wins at once, a reply to a single threat is forced and costs no depth, two
// threats at once lose. Leaves are valued by SearchBoard's run windows. Levels with a threat
// depth first ask the threat search for a win, or for the moves that lose to one, and without
// gravity look for wins by fours at the leaves.
#include "Engine.h"

#include "MoveOrdering.h"
#include "RunWindows.h"
#include "SearchBoard.h"
#include "SearchBudget.h"
#include "ThreatSearch.h"
#include "TranspositionTable.h"
#include "Zobrist.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

constexpr int Infinity = WinScore + 1;
// Fours tried in a row: at the root, and at the alpha-beta's leaves, where a win by fours
// would otherwise lie beyond the horizon.
constexpr int RootFours = 12;
constexpr int LeafFours = 6;
// A leaf's win by fours: its exact length is not kept, only that it lies past the leaf.
constexpr int LeafFoursPlies = 2 * LeafFours + 1;
// The root's threat search may spend this share of the budget, the alpha-beta the rest.
constexpr int ThreatShareDivisor = 3;

// A table of about one slot per position the budget allows, within 2^12 .. 2^20.
int tableSlotsLog2(std::int64_t budget)
{
    const auto positions = static_cast<std::uint64_t>(std::max<std::int64_t>(budget, 1));
    return std::clamp(static_cast<int>(std::bit_width(positions)), 12, 20);
}

// The table keeps forced results as distances from the stored position, not from the root.
int toTable(int score, int ply) { return IsForcedScore(score) ? score + (score > 0 ? ply : -ply) : score; }
int fromTable(int score, int ply) { return IsForcedScore(score) ? score - (score > 0 ? ply : -ply) : score; }

class TSearch {
public:
    TSearch(const TEngineTask& task, const TEngineLevel& level, const std::atomic<bool>& cancel)
        : m_gravity(task.gravity), m_windows(MakeRunWindows(task.rules)), m_board(task.position, m_windows, task.gravity),
          m_table(tableSlotsLog2(level.nodeBudget)), m_level(level), m_cancel(cancel),
          m_threatBudget(level.threatDepth > 0 ? level.nodeBudget / ThreatShareDivisor : 0, cancel),
          m_budget(level.nodeBudget, cancel), m_leafThreats(m_board, m_budget), m_side(task.mover == RedPiece ? 1 : 0)
    {
    }

    TEngineMove Choose(TEngineRandom& random);

private:
    struct RootMove {
        int cell;
        int score;
        bool exact; // false: the score is only an upper bound, below the moves worth choosing from
    };

    int negamax(int depth, int alpha, int beta, int ply, int side);
    // Before the alpha-beta: a win by threats for the mover, or else the moves after which
    // the opponent has one, taken out of `moves` unless every move is such.
    bool threatsAtTheRoot(std::vector<RootMove>& moves, int& winningCell, int& plies);
    TEngineMove answer(int cell, int depth, int score) const;

    bool m_gravity;
    TRunWindows m_windows;
    TSearchBoard m_board;
    TTranspositionTable m_table;
    const TEngineLevel& m_level;
    const std::atomic<bool>& m_cancel;
    TSearchBudget m_threatBudget;
    TSearchBudget m_budget;
    TThreatSearch m_leafThreats;
    int m_side;
    bool m_stopped = false;
};

bool TSearch::threatsAtTheRoot(std::vector<RootMove>& moves, int& winningCell, int& plies)
{
    // Deepened one move at a time, so that the shortest win found is played.
    TThreatSearch threats(m_board, m_threatBudget);
    for (int fours = 1; fours <= RootFours; ++fours)
        if (threats.WinsByFours(m_side, fours, &winningCell)) {
            plies = 2 * fours + 1;
            return true;
        }
    for (int depth = 1; depth <= m_level.threatDepth; ++depth)
        if (threats.WinsByThreats(m_side, depth, RootFours, &winningCell)) {
            plies = 2 * depth + 3; // at least: the fours that follow the threats are not counted
            return true;
        }
    std::vector<RootMove> safe;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        m_board.Play(moves[i].cell, m_side);
        const bool lost = threats.WinsByThreats(1 - m_side, m_level.threatDepth, RootFours);
        m_board.Undo(moves[i].cell, m_side);
        if (m_threatBudget.Stopped()) { // the moves not yet tried are kept
            safe.insert(safe.end(), moves.begin() + static_cast<std::ptrdiff_t>(i), moves.end());
            break;
        }
        if (!lost)
            safe.push_back(moves[i]);
    }
    if (!safe.empty())
        moves = safe;
    return false;
}

int TSearch::negamax(int depth, int alpha, int beta, int ply, int side)
{
    if (m_budget.Spend()) {
        m_stopped = true;
        return 0;
    }
    std::array<int, 2> cells{};
    if (m_board.WinningCells(side, cells) > 0)
        return WinScore - ply - 1; // the win is the (ply + 1)-th move from the root
    if (m_board.IsFull())
        return 0;
    const int other = 1 - side;
    const int threats = m_board.WinningCells(other, cells);
    if (threats >= 2)
        return -(WinScore - ply - 2);
    if (threats == 1) {
        m_board.Play(cells[0], side);
        const int score = -negamax(depth, -beta, -alpha, ply + 1, other);
        m_board.Undo(cells[0], side);
        return score;
    }
    if (depth <= 0) {
        // With gravity the cells that wait beneath a run one short make nearly every leaf the
        // start of some fours: the search would cost more depth than it finds.
        if (m_level.threatDepth > 0 && !m_gravity) {
            if (m_leafThreats.WinsByFours(side, LeafFours))
                return WinScore - ply - LeafFoursPlies;
            m_stopped = m_budget.Stopped();
        }
        return m_board.Value(side);
    }

    const std::uint64_t key = m_board.Hash() ^ (side == 1 ? ZobristKeys.redToMove : 0);
    int remembered = -1;
    if (const TTableEntry* entry = m_table.Find(key)) {
        remembered = entry->move;
        const int score = fromTable(entry->score, ply);
        if (entry->depth >= depth
            && (entry->bound == TBound::Exact || (entry->bound == TBound::Lower && score >= beta)
                || (entry->bound == TBound::Upper && score <= alpha)))
            return score;
    }

    TMoveList moves;
    const int count = OrderMoves(m_board, m_gravity, side, remembered, moves, m_level.movesBelowTheRoot);
    const int alphaAtStart = alpha;
    int best = -Infinity;
    int bestCell = -1;
    for (int i = 0; i < count; ++i) {
        // The most promising moves are searched; the others only by the top level, and only
        // when all of those lose, so that a loss it reports is one it could not escape.
        if (i == m_level.movesBelowTheRoot && (m_level.threatDepth == 0 || !IsForcedScore(best) || best > 0))
            break;
        const int cell = moves[i].cell;
        m_board.Play(cell, side);
        const int score = -negamax(depth - 1, -beta, -alpha, ply + 1, other);
        m_board.Undo(cell, side);
        if (m_stopped)
            return 0;
        if (score > best) {
            best = score;
            bestCell = cell;
            alpha = std::max(alpha, score);
            if (alpha >= beta)
                break;
        }
    }
    const TBound bound = best <= alphaAtStart ? TBound::Upper : best >= beta ? TBound::Lower : TBound::Exact;
    m_table.Store(key, toTable(best, ply), bestCell, depth, bound);
    return best;
}

TEngineMove TSearch::answer(int cell, int depth, int score) const
{
    TEngineMove move;
    move.row = cell / BoardSize + 1;
    move.column = cell % BoardSize + 1;
    move.nodes = m_threatBudget.Nodes() + m_budget.Nodes();
    move.depth = depth;
    move.score = score;
    return move;
}

TEngineMove TSearch::Choose(TEngineRandom& random)
{
    std::array<int, 2> cells{};
    if (m_board.WinningCells(m_side, cells) > 0)
        return answer(cells[0], 0, WinScore - 1);
    if (m_board.WinningCells(1 - m_side, cells) > 0) // with two the game is lost; one is still blocked
        return answer(cells[0], 0, 0);

    TMoveList ordered;
    const int count = OrderMoves(m_board, m_gravity, m_side, -1, ordered);
    if (count == 0)
        return {};
    if (count == 1)
        return answer(ordered[0].cell, 0, 0);

    std::vector<RootMove> moves;
    for (int i = 0; i < count; ++i)
        moves.push_back({ordered[i].cell, ordered[i].score, false});
    if (m_level.threatDepth > 0) {
        int winningCell = -1;
        int plies = 0;
        if (threatsAtTheRoot(moves, winningCell, plies))
            return answer(winningCell, 0, WinScore - plies);
        if (moves.size() == 1)
            return answer(moves.front().cell, 0, 0);
        m_budget.SetLimit(m_level.nodeBudget - m_threatBudget.Nodes());
    }
    std::vector<RootMove> completed; // the moves as the last full iteration valued them
    int completedDepth = 0;
    RootMove partialBest{-1, 0, false}; // the top level's better move from an unfinished iteration

    const int margin = m_level.margin;
    for (int depth = 1; depth <= m_level.maxDepth; ++depth) {
        int best = -Infinity;
        for (RootMove& move : moves) {
            // Within the margin the scores must be exact; below it a bound will do.
            const int alpha = margin < 0 ? best : std::max(best - margin - 1, -Infinity);
            m_board.Play(move.cell, m_side);
            const int score = -negamax(depth - 1, -Infinity, -alpha, 1, 1 - m_side);
            m_board.Undo(move.cell, m_side);
            if (m_stopped)
                break;
            move.score = score;
            move.exact = score > alpha;
            if (score > best) {
                best = score;
                if (&move != &moves.front())
                    partialBest = move;
            }
        }
        if (m_stopped)
            break;
        partialBest.cell = -1;
        std::stable_sort(moves.begin(), moves.end(), [](const RootMove& a, const RootMove& b) {
            return a.exact != b.exact ? a.exact : a.score > b.score;
        });
        completed = moves;
        completedDepth = depth;
        if (IsForcedScore(best) || depth >= CellCount)
            break; // a win is found, or every move loses
    }

    if (partialBest.cell >= 0 && (margin < 0 || completed.empty()))
        return answer(partialBest.cell, completedDepth, partialBest.score);
    if (completed.empty()) // not even one move valued: the ordering's first choice
        return answer(moves.front().cell, 0, 0);
    if (margin < 0)
        return answer(completed.front().cell, completedDepth, completed.front().score);
    const int best = completed.front().score;
    int choices = 0;
    while (choices < static_cast<int>(completed.size()) && completed[choices].exact
           && completed[choices].score >= best - margin)
        ++choices;
    const RootMove& pick = completed[random.Below(choices)];
    return answer(pick.cell, completedDepth, pick.score);
}

} // namespace

TEngineMove ChooseEngineMove(const TEngineTask& task, const TEngineLevel& level, TEngineRandom& random,
                             const std::atomic<bool>& cancel)
{
    TSearch search(task, level, cancel);
    return search.Choose(random);
}
