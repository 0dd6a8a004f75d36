// GomokuSearch.cpp: the search. Scores read as EngineScore says; a win found by the fours at
// a leaf counts its exact length.
#include "GomokuSearch.h"

#include "ContinuousFours.h"
#include "PatternBoard.h"
#include "SearchBudget.h"
#include "ShortWins.h"
#include "ThreatMoves.h"
#include "ThreatSearch.h"
#include "TranspositionTable.h"
#include "Zobrist.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

constexpr int Infinity = WinScore + 1;
// Fours tried in a row at the root and at the leaves.
constexpr int RootFours = 20;
constexpr int LeafFours = 8;
// The fours that follow each threat in the root's search of threats.
constexpr int RootThreatFours = 12;
// The exact search of short wins at the root, in plies, and its share of the budget.
constexpr int ShortLinePlies = 7;
constexpr int ShortLineShareDivisor = 3;
// Quiet moves tried at a node; the others only when all of those lose, so that a loss the
// search reports is one that no move near the pieces escapes.
constexpr int QuietWidth = 16;
// Quiet moves after this many are first searched one move shallower, after twice as many two.
constexpr int FullDepthMoves = 3;
constexpr int MinReductionDepth = 3;

int toTable(int score, int ply) { return IsForcedScore(score) ? score + (score > 0 ? ply : -ply) : score; }
int fromTable(int score, int ply) { return IsForcedScore(score) ? score - (score > 0 ? ply : -ply) : score; }

int tableSlotsLog2(std::int64_t budget)
{
    const auto positions = static_cast<std::uint64_t>(std::max<std::int64_t>(budget, 1));
    return std::clamp(static_cast<int>(std::bit_width(positions)), 12, 20);
}

class TGomokuSearch {
public:
    TGomokuSearch(const TEngineTask& task, const TEngineLevel& level, const std::atomic<bool>& cancel)
        : m_board(task.position, task.rules), m_level(level),
          m_exactBudget(level.nodeBudget / ShortLineShareDivisor, cancel), m_budget(level.nodeBudget, cancel),
          m_fours(m_board, m_budget), m_table(tableSlotsLog2(level.nodeBudget)), m_side(task.mover == RedPiece ? 1 : 0)
    {
    }

    TEngineMove Choose();
    // Whether the selective search found every move losing.
    bool LostBySelection() const { return m_lostBySelection; }

private:
    int negamax(int depth, int alpha, int beta, int ply, int side);
    TEngineMove answer(int cell, int depth, int score) const;

    TPatternBoard m_board;
    const TEngineLevel& m_level;
    TSearchBudget m_exactBudget; // the exact search's share
    TSearchBudget m_budget; // the rest
    TContinuousFours m_fours;
    TTranspositionTable m_table;
    THistory m_history{};
    int m_side;
    bool m_stopped = false;
    bool m_lostBySelection = false;
};

int TGomokuSearch::negamax(int depth, int alpha, int beta, int ply, int side)
{
    if (m_budget.Spend()) {
        m_stopped = true;
        return 0;
    }
    TSearchBoard& board = m_board.Board();
    std::array<int, 2> cells{};
    if (board.WinningCells(side, cells) > 0)
        return WinScore - ply - 1;
    if (board.IsFull())
        return 0;
    const int other = 1 - side;
    const int threats = board.WinningCells(other, cells);
    if (threats >= 2)
        return -(WinScore - ply - 2);
    if (threats == 1) { // the block is forced and costs no depth: fours are searched to the end
        m_board.Play(cells[0], side);
        const int score = -negamax(depth, -beta, -alpha, ply + 1, other);
        m_board.Undo(cells[0], side);
        return score;
    }
    if (depth <= 0) {
        if (const int plies = m_fours.Win(side, LeafFours); plies > 0)
            return WinScore - ply - plies;
        m_stopped = m_budget.Stopped();
        return board.Value(side);
    }

    const std::uint64_t key = board.Hash() ^ (side == 1 ? ZobristKeys.redToMove : 0);
    int remembered = -1;
    if (const TTableEntry* entry = m_table.Find(key)) {
        remembered = entry->move;
        const int score = fromTable(entry->score, ply);
        if (entry->depth >= depth
            && (entry->bound == TBound::Exact || (entry->bound == TBound::Lower && score >= beta)
                || (entry->bound == TBound::Upper && score <= alpha)))
            return score;
    }

    TThreatMoves moves;
    GenerateThreatMoves(m_board, side, remembered, m_history, QuietWidth, moves);
    if (moves.outcome == TThreatMoves::WinsInThree)
        return WinScore - ply - 3;
    if (moves.outcome == TThreatMoves::LosesInFour || moves.count == 0)
        return moves.count == 0 && moves.outcome == TThreatMoves::Moves ? board.Value(side) : -(WinScore - ply - 4);

    const int alphaAtStart = alpha;
    int best = -Infinity;
    int bestCell = -1;
    for (int i = 0; i < moves.count; ++i) {
        if (i == QuietWidth && !(IsForcedScore(best) && best < 0))
            break;
        const TThreatMove& move = moves.moves[i];
        int reduction = 0;
        if (!moves.defending && !move.tactical && i >= FullDepthMoves && depth >= MinReductionDepth)
            reduction = i >= 2 * FullDepthMoves + 2 && depth > MinReductionDepth ? 2 : 1;
        m_board.Play(move.cell, side);
        int score = 0;
        if (i == 0) {
            score = -negamax(depth - 1, -beta, -alpha, ply + 1, other);
        } else {
            score = -negamax(depth - 1 - reduction, -alpha - 1, -alpha, ply + 1, other);
            if (!m_stopped && score > alpha && reduction > 0)
                score = -negamax(depth - 1, -alpha - 1, -alpha, ply + 1, other);
            if (!m_stopped && score > alpha && score < beta)
                score = -negamax(depth - 1, -beta, -alpha, ply + 1, other);
        }
        m_board.Undo(move.cell, side);
        if (m_stopped)
            return 0;
        if (score > best) {
            best = score;
            bestCell = move.cell;
            alpha = std::max(alpha, score);
            if (alpha >= beta) {
                if (!move.tactical)
                    m_history[side][move.cell] += depth * depth;
                break;
            }
        }
    }
    const TBound bound = best <= alphaAtStart ? TBound::Upper : best >= beta ? TBound::Lower : TBound::Exact;
    m_table.Store(key, toTable(best, ply), bestCell, depth, bound);
    return best;
}

TEngineMove TGomokuSearch::answer(int cell, int depth, int score) const
{
    return EngineMoveAt(cell, m_exactBudget.Nodes() + m_budget.Nodes(), depth, score);
}

TEngineMove TGomokuSearch::Choose()
{
    TSearchBoard& board = m_board.Board();
    std::array<int, 2> cells{};
    if (board.WinningCells(m_side, cells) > 0)
        return answer(cells[0], 0, WinScore - 1);
    if (board.WinningCells(1 - m_side, cells) > 0) // with two the game is lost; one is still blocked
        return answer(cells[0], 0, 0);
    if (board.IsFull())
        return {};

    // A short win exactly and shortest first, then a longer one by fours.
    int winningCell = -1;
    TShortWins exact(board, m_exactBudget);
    if (const int plies = exact.Shortest(m_side, ShortLinePlies, &winningCell); plies <= ShortLinePlies)
        return answer(winningCell, 0, WinScore - plies);
    m_budget.SetLimit(m_level.nodeBudget - m_exactBudget.Nodes());
    if (const int plies = m_fours.Win(m_side, RootFours, &winningCell); plies > 0)
        return answer(winningCell, 0, WinScore - plies);

    TThreatMoves generated;
    GenerateThreatMoves(m_board, m_side, -1, m_history, CellCount, generated);
    if (generated.count == 0) { // nothing near the pieces is worth a look: any free cell
        for (int cell = 0; cell < CellCount; ++cell)
            if (board.IsEmpty(cell))
                return answer(cell, 0, 0);
    }
    if (generated.outcome == TThreatMoves::WinsInThree)
        return answer(generated.moves[0].cell, 0, WinScore - 3);
    if (generated.count == 1 || generated.outcome == TThreatMoves::LosesInFour)
        return answer(generated.moves[0].cell, 0, generated.outcome == TThreatMoves::LosesInFour ? -(WinScore - 4) : 0);

    struct TRootMove {
        int cell;
        int score;
    };
    std::vector<TRootMove> moves;
    // The exact search again: only the moves after which the opponent's shortest win takes
    // longest are kept, so that a short loss is never let in, whatever the selective search
    // thinks of the longer lines.
    int longest = 0;
    for (int i = 0; i < generated.count; ++i) {
        const int cell = generated.moves[i].cell;
        int lostIn = ShortLinePlies + 2;
        if (!m_exactBudget.Stopped()) {
            m_board.Play(cell, m_side);
            lostIn = exact.Shortest(1 - m_side, ShortLinePlies);
            m_board.Undo(cell, m_side);
            if (m_exactBudget.Stopped())
                lostIn = ShortLinePlies + 2; // cut short: proved nothing
        }
        if (lostIn > longest)
            moves.clear();
        longest = std::max(longest, lostIn);
        if (lostIn == longest)
            moves.push_back({cell, generated.moves[i].score});
    }
    if (moves.size() == 1)
        return answer(moves.front().cell, 0, longest <= ShortLinePlies ? -(WinScore - longest - 1) : 0);
    // And the moves after which the opponent wins by threats are left out, unless every move is such.
    if (longest > ShortLinePlies) {
        TThreatSearch threats(board, m_exactBudget);
        std::vector<TRootMove> safe;
        for (const TRootMove& move : moves) {
            if (m_exactBudget.Stopped()) { // the moves not yet tried are kept
                safe.push_back(move);
                continue;
            }
            m_board.Play(move.cell, m_side);
            const bool lost = threats.WinsByThreats(1 - m_side, m_level.threatDepth, RootThreatFours);
            m_board.Undo(move.cell, m_side);
            if (!lost || m_exactBudget.Stopped())
                safe.push_back(move);
        }
        if (!safe.empty())
            moves = safe;
    }
    m_budget.SetLimit(m_level.nodeBudget - m_exactBudget.Nodes());
    int completedDepth = 0;
    TRootMove chosen = moves.front();
    for (int depth = 1; depth <= m_level.maxDepth; ++depth) {
        int alpha = -Infinity;
        TRootMove best{-1, -Infinity};
        for (std::size_t i = 0; i < moves.size(); ++i) {
            m_board.Play(moves[i].cell, m_side);
            int score = 0;
            if (i == 0) {
                score = -negamax(depth - 1, -Infinity, -alpha, 1, 1 - m_side);
            } else {
                score = -negamax(depth - 1, -alpha - 1, -alpha, 1, 1 - m_side);
                if (!m_stopped && score > alpha)
                    score = -negamax(depth - 1, -Infinity, -alpha, 1, 1 - m_side);
            }
            m_board.Undo(moves[i].cell, m_side);
            if (m_stopped)
                break;
            moves[i].score = score > alpha || i == 0 ? score : -Infinity + 1; // only a bound below the best
            if (score > alpha) {
                alpha = score;
                best = moves[i];
            }
        }
        if (m_stopped) {
            // A move that proved better than the last iteration's choice is better still.
            if (best.cell >= 0 && best.cell != moves.front().cell)
                chosen = best;
            break;
        }
        std::stable_sort(moves.begin(), moves.end(), [](const TRootMove& a, const TRootMove& b) { return a.score > b.score; });
        chosen = moves.front();
        completedDepth = depth;
        if (IsForcedScore(chosen.score) || depth >= board.EmptyCells())
            break; // a win is found, or every move loses
    }
    m_lostBySelection = completedDepth > 0 && IsForcedScore(chosen.score) && chosen.score < 0;
    return answer(chosen.cell, completedDepth, chosen.score);
}

} // namespace

bool PlaysAsGomoku(const TEngineTask& task, const TEngineLevel& level)
{
    return !task.gravity && task.rules.rowLength >= 5 && level.threatDepth > 0;
}

TGomokuChoice ChooseGomokuMove(const TEngineTask& task, const TEngineLevel& level, const std::atomic<bool>& cancel)
{
    TGomokuSearch search(task, level, cancel);
    const TEngineMove move = search.Choose();
    return {move, search.LostBySelection()};
}
