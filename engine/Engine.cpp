// Engine.cpp: the search. Negamax with alpha-beta and a transposition table; a side that can
// complete a run wins at once, a reply to a single threat is forced and costs no depth, two
// threats at once lose. Leaves are valued by SearchBoard's run windows. Levels with a threat
// depth first ask the exact search of short wins (ShortWins) and the threat search for a win,
// or for the moves that lose to one, and without gravity look for wins by fours at the leaves.
#include "Engine.h"

#include "ColumnSearch.h"
#include "GomokuSearch.h"
#include "MoveOrdering.h"
#include "RunWindows.h"
#include "SearchBoard.h"
#include "SearchBudget.h"
#include "ShortWins.h"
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
// Wins up to this many plies are searched exactly and shortest first, so that a short win is
// played before a longer one, and a lost position is made to last at least this long.
constexpr int ShortLinePlies = 7;
// A win beyond ShortLinePlies, or none.
constexpr int LongLinePlies = ShortLinePlies + 2;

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
        // The opponent's shortest forced win after this move, in its plies, as far as the
        // root's exact search looked; LongLinePlies for none found.
        int lostIn = LongLinePlies;
    };

    int negamax(int depth, int alpha, int beta, int ply, int side);
    // Before the alpha-beta: a win for the mover, within ShortLinePlies by the exact search or
    // longer by threats, or else the moves after which the opponent has one, taken out of
    // `moves` unless every move is such. `every` receives all the moves with what the exact
    // search found after each.
    bool threatsAtTheRoot(std::vector<RootMove>& moves, std::vector<RootMove>& every, int& winningCell, int& plies);
    TEngineMove answer(int cell, int depth, int score) const;
    // The iterative deepening over `moves`, up to `maxDepth` or until the budget runs out.
    struct TDeepening {
        std::vector<RootMove> completed; // the moves as the last full iteration valued them
        int depth = 0; // that iteration's
        RootMove partialBest{-1, 0, false}; // the top level's better move from an unfinished iteration
        int first = -1; // with no iteration completed, the ordering's first choice
    };
    TDeepening deepen(std::vector<RootMove> moves, int maxDepth);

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

bool TSearch::threatsAtTheRoot(std::vector<RootMove>& moves, std::vector<RootMove>& every, int& winningCell, int& plies)
{
    // Short wins are searched exactly, shortest first; longer ones by threats, deepened one
    // move at a time, so that the shortest win found is played.
    TShortWins exact(m_board, m_threatBudget);
    TThreatSearch threats(m_board, m_threatBudget);
    plies = exact.Shortest(m_side, ShortLinePlies, &winningCell);
    if (plies <= ShortLinePlies)
        return true;
    // First the opponent's shortest forced win after each move, up to ShortLinePlies: only the
    // moves after which it takes longest are kept, so that a short loss is never let in.
    std::vector<RootMove> lasting;
    int longest = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        m_board.Play(moves[i].cell, m_side);
        const int lostIn = exact.Shortest(1 - m_side, ShortLinePlies);
        m_board.Undo(moves[i].cell, m_side);
        moves[i].lostIn = lostIn;
        if (m_threatBudget.Stopped()) { // the moves not yet tried are kept
            lasting.insert(lasting.end(), moves.begin() + static_cast<std::ptrdiff_t>(i), moves.end());
            break;
        }
        if (lostIn > longest)
            lasting.clear();
        longest = std::max(longest, lostIn);
        if (lostIn == longest)
            lasting.push_back(moves[i]);
    }
    every = moves;
    if (!lasting.empty())
        moves = lasting;
    // Then longer wins of its own, and the moves after which the opponent has one.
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
    if (longest < LongLinePlies)
        return false;
    // The moves after which the opponent has a longer win by threats are left out, unless every move is such.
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
    return EngineMoveAt(cell, m_threatBudget.Nodes() + m_budget.Nodes(), depth, score);
}

TSearch::TDeepening TSearch::deepen(std::vector<RootMove> moves, int maxDepth)
{
    TDeepening result;
    const int margin = m_level.margin;
    for (int depth = 1; depth <= maxDepth; ++depth) {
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
                    result.partialBest = move;
            }
        }
        if (m_stopped)
            break;
        result.partialBest.cell = -1;
        std::stable_sort(moves.begin(), moves.end(), [](const RootMove& a, const RootMove& b) {
            return a.exact != b.exact ? a.exact : a.score > b.score;
        });
        result.completed = moves;
        result.depth = depth;
        if (IsForcedScore(best) || depth >= CellCount)
            break; // a win is found, or every move loses
    }
    if (result.completed.empty()) // not even one move valued: the ordering's first choice
        result.first = moves.front().cell;
    return result;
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
    std::vector<RootMove> every = moves;
    if (m_level.threatDepth > 0) {
        int winningCell = -1;
        int plies = 0;
        if (threatsAtTheRoot(moves, every, winningCell, plies))
            return answer(winningCell, 0, WinScore - plies);
        m_budget.SetLimit(m_level.nodeBudget - m_threatBudget.Nodes());
    }
    // One move left by the threat search needs only to be seen not to lose soon.
    TDeepening deepened = deepen(moves, moves.size() == 1 ? ShortLinePlies : m_level.maxDepth);
    // The moves the threat search kept may lose sooner after all, to a line it does not see:
    // then the moves it left out for longer lines are searched with them, if those lines
    // would take longer, but never a move after which the exact search found a shorter loss.
    if (const int best = deepened.completed.empty() ? 0 : deepened.completed.front().score;
        !m_stopped && IsForcedScore(best) && best < 0) {
        const int lostAt = WinScore + best; // the opponent's winning move, counted from this one
        int keptLostIn = LongLinePlies;
        for (const RootMove& kept : moves)
            keptLostIn = std::min(keptLostIn, kept.lostIn);
        std::vector<RootMove> wider = moves;
        for (const RootMove& move : every)
            if (move.lostIn >= keptLostIn && move.lostIn + 1 > lostAt
                && std::none_of(moves.begin(), moves.end(), [&](const RootMove& kept) { return kept.cell == move.cell; }))
                wider.push_back(move);
        if (wider.size() > moves.size()) {
            TDeepening widened = deepen(wider, m_level.maxDepth);
            if (!widened.completed.empty())
                deepened = widened;
        }
    }
    const std::vector<RootMove>& completed = deepened.completed;
    const int completedDepth = deepened.depth;
    const RootMove& partialBest = deepened.partialBest;
    const int margin = m_level.margin;
    if (partialBest.cell >= 0 && (margin < 0 || completed.empty()))
        return answer(partialBest.cell, completedDepth, partialBest.score);
    if (completed.empty()) // not even one move valued: the ordering's first choice
        return answer(deepened.first, 0, 0);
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
    if (UsesColumnSearch(task, level))
        return ChooseColumnMove(task, level, cancel);
    if (!PlaysAsGomoku(task, level))
        return ChooseAlphaBetaMove(task, level, random, cancel);
    const TGomokuChoice choice = ChooseGomokuMove(task, level, cancel);
    if (!choice.lost)
        return choice.move;
    // A lost position is played as the alpha-beta plays it, which tries every move near the
    // pieces and makes the loss last as long as it can see.
    TEngineMove lasting = ChooseAlphaBetaMove(task, level, random, cancel);
    lasting.nodes += choice.move.nodes;
    return lasting;
}

TEngineMove ChooseAlphaBetaMove(const TEngineTask& task, const TEngineLevel& level, TEngineRandom& random,
                                const std::atomic<bool>& cancel)
{
    TSearch search(task, level, cancel);
    return search.Choose(random);
}
