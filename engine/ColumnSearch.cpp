// ColumnSearch.cpp: iterative deepening over the columns, and the proof of the endgame.
#include "ColumnSearch.h"

#include "ColumnBoard.h"
#include "EngineScore.h"
#include "FillUpParity.h"
#include "SearchBudget.h"
#include "TranspositionTable.h"

#include <algorithm>
#include <array>
#include <bit>

using namespace ColumnBits;

namespace {

constexpr int Infinity = WinScore + 1;
// Stored as the depth of a result that reached the end of the game on every line.
constexpr int ToTheEnd = 100;
// With so few cells empty the rest of the game costs less than a probe of the table.
constexpr int ShallowEnd = 6;
// With this much depth left or less, the moves are not ordered by the threats they make: the
// subtree below is too small to repay valuing each move first.
constexpr int OrderedAbove = 2;
// Columns nearer the middle take part in more runs: tried first among equals.
constexpr std::array<int, BoardSize> MiddleFirst{4, 3, 5, 2, 6, 1, 7, 0, 8};
// The proof may spend this share of the budget when more cells are empty than
// ColumnProofAll; the deepening keeps the rest.
constexpr int ColumnProofAll = 24;

int tableSlotsLog2(std::int64_t budget)
{
    const auto positions = static_cast<std::uint64_t>(std::max<std::int64_t>(budget, 1));
    return std::clamp(static_cast<int>(std::bit_width(positions)) - 4, 12, 18);
}

int toTable(int score, int ply) { return IsForcedScore(score) ? score + (score > 0 ? ply : -ply) : score; }
int fromTable(int score, int ply) { return IsForcedScore(score) ? score - (score > 0 ? ply : -ply) : score; }

class TColumnSearch {
public:
    TColumnSearch(const TEngineTask& task, const TEngineLevel& level, const std::atomic<bool>& cancel)
        : m_lines(task.rules), m_value(m_lines), m_board(ToColumnBoard(task.position, task.mover)),
          m_limit(PositionsPerMove(level, true)), m_table(tableSlotsLog2(m_limit)),
          m_proofBudget(m_board.Empty() <= ColumnProofAll ? m_limit : m_limit / 2, cancel), m_budget(m_limit, cancel)
    {
    }

    TEngineMove Choose();

private:
    // The side to move's winning cells are `mineWins`, the opponent's `theirWins`: each move
    // changes only the mover's, so they are passed down rather than found again.
    int negamax(int depth, int alpha, int beta, int ply, TColumnBits mineWins, TColumnBits theirWins);
    // Asks for the table's slot of the position after `cell` early, where it will be probed.
    void prefetchAfter(TColumnBits cell, int depth) const;
    // A position at the search's horizon: its value, unless a move is forced or the game ends.
    int leaf(int alpha, int beta, int ply, TColumnBits mineWins, TColumnBits theirWins);
    // Counts the position; true with `score` set when it needs no choice: the game is over,
    // a side wins at once, or the one reply is forced. Otherwise `safe` holds the moves
    // that do not play beneath the opponent's winning cell.
    [[gnu::always_inline]] bool settled(int depth, int alpha, int beta, int ply, TColumnBits mineWins,
                                        TColumnBits theirWins, int& score, TColumnBits& safe);
    // Plays `cell`, whose mover then has the winning cells `made`, searches, and takes it back.
    int searchAfter(TColumnBits cell, TColumnBits made, int depth, int alpha, int beta, int ply, TColumnBits theirWins);
    // The proof to the end: true with `move` set when it finished within its budget.
    bool prove(TEngineMove& move);
    // The search from the root, -1 when it was stopped before any move was valued.
    int searchRoot(int depth, int alpha, int beta, int& score);
    TEngineMove answer(int column, int depth, int score) const;

    TColumnLines m_lines;
    TFillUpParity m_value;
    TColumnBoard m_board;
    std::int64_t m_limit;
    TTranspositionTable m_table;
    TSearchBudget m_proofBudget;
    TSearchBudget m_budget;
    TSearchBudget* m_spending = &m_proofBudget;
    // The fill-up's room for the side to move less the opponent's, changed by each move.
    int m_roomBalance = m_value.Room(m_board.mine) - m_value.Room(m_board.Theirs());
    bool m_stopped = false;
    int m_rootColumn = -1;
};

inline bool TColumnSearch::settled(int depth, int alpha, int beta, int ply, TColumnBits mineWins, TColumnBits theirWins,
                            int& score, TColumnBits& safe)
{
    if (m_spending->Spend()) {
        m_stopped = true;
        score = 0;
        return true;
    }
    const TColumnBits playable = m_board.Playable();
    if ((mineWins & playable) != 0) {
        score = WinScore - ply - 1;
        return true;
    }
    if (playable == 0) {
        score = 0;
        return true;
    }
    const TColumnBits forced = theirWins & playable;
    // A piece beneath the opponent's winning cell lets it win there at once.
    safe = playable & ~(theirWins >> 1);
    if (forced != 0) {
        if ((forced & (forced - 1)) != 0 || (forced & safe) == 0) {
            score = -(WinScore - ply - 2);
            return true;
        }
        // A forced reply costs no depth.
        const TColumnBits made = m_lines.WinningCells(m_board.mine | forced, m_board.taken | forced);
        score = -searchAfter(forced, made, depth, -beta, -alpha, ply, theirWins);
        return true;
    }
    if (safe == 0) {
        score = -(WinScore - ply - 2);
        return true;
    }
    return false;
}

int TColumnSearch::leaf(int alpha, int beta, int ply, TColumnBits mineWins, TColumnBits theirWins)
{
    int score = 0;
    TColumnBits safe = 0;
    if (settled(0, alpha, beta, ply, mineWins, theirWins, score, safe))
        return score;
    return m_value.Value(m_board, mineWins, theirWins, m_roomBalance);
}

int TColumnSearch::negamax(int depth, int alpha, int beta, int ply, TColumnBits mineWins, TColumnBits theirWins)
{
    int settledScore = 0;
    TColumnBits safe = 0;
    if (settled(depth, alpha, beta, ply, mineWins, theirWins, settledScore, safe))
        return settledScore;

    // Neither side can win sooner than its next move after this one.
    const int most = WinScore - ply - 3;
    const int least = -(WinScore - ply - 4);
    if (ply > 0) {
        beta = std::min(beta, most);
        alpha = std::max(alpha, least);
        if (alpha >= beta)
            return alpha;
    }

    // Next to the leaves a probe of the table costs more than the position it could save.
    const bool probed = depth > 1 && m_board.Empty() > ShallowEnd;
    const std::uint64_t key = probed ? m_board.Key() : 0;
    int remembered = -1;
    if (const TTableEntry* entry = probed ? m_table.Find(key) : nullptr) {
        remembered = entry->move;
        const int score = fromTable(entry->score, ply);
        if (ply > 0 && entry->depth >= depth
            && (entry->bound == TBound::Exact || (entry->bound == TBound::Lower && score >= beta)
                || (entry->bound == TBound::Upper && score <= alpha)))
            return score;
    }

    const int alphaAtStart = alpha;
    int best = -Infinity;
    int bestColumn = -1;
    int searched = 0;
    // Searches one move, the first with the whole window, the others with a null window
    // first (principal variation search); true on a cut-off or when stopped.
    auto cutsOff = [&](TColumnBits cell, TColumnBits made) {
        int score;
        if (searched++ == 0) {
            score = -searchAfter(cell, made, depth - 1, -beta, -alpha, ply, theirWins);
        } else {
            score = -searchAfter(cell, made, depth - 1, -alpha - 1, -alpha, ply, theirWins);
            if (score > alpha && score < beta && !m_stopped)
                score = -searchAfter(cell, made, depth - 1, -beta, -alpha, ply, theirWins);
        }
        if (m_stopped)
            return true;
        if (score > best) {
            best = score;
            bestColumn = LowestColumn(cell);
            if (ply == 0)
                m_rootColumn = bestColumn;
            alpha = std::max(alpha, score);
        }
        return alpha >= beta;
    };
    auto threatsAfter = [&](TColumnBits cell) { return m_lines.WinningCells(m_board.mine | cell, m_board.taken | cell); };

    // The remembered move first, before the others are valued: it often cuts off alone.
    const TColumnBits rememberedCell = remembered >= 0 ? safe & Column(remembered) : 0;
    bool cut = rememberedCell != 0 && cutsOff(rememberedCell, threatsAfter(rememberedCell));
    if (!cut && !m_stopped) {
        // The others by the threats each makes, the middle first among equals. A move's
        // threats are the opponent's to answer below it: kept for that. Left unset: only the
        // first `count` are written and read, and clearing them costs more than a leaf.
        std::array<TColumnBits, BoardSize> cells;
        std::array<TColumnBits, BoardSize> threats;
        std::array<int, BoardSize> keys;
        int count = 0;
        for (const int column : MiddleFirst) {
            const TColumnBits cell = safe & Column(column);
            if (cell == 0 || column == remembered)
                continue;
            const TColumnBits made = depth > OrderedAbove ? threatsAfter(cell) : 0;
            const int order = depth > OrderedAbove ? Count(made) : 0;
            prefetchAfter(cell, depth);
            int k = count++;
            while (k > 0 && keys[k - 1] < order) {
                keys[k] = keys[k - 1];
                cells[k] = cells[k - 1];
                threats[k] = threats[k - 1];
                --k;
            }
            keys[k] = order;
            cells[k] = cell;
            threats[k] = made;
        }
        for (int k = 0; k < count && !cut; ++k)
            cut = cutsOff(cells[k], depth > OrderedAbove ? threats[k] : threatsAfter(cells[k]));
    }
    if (m_stopped)
        return 0;
    if (!probed)
        return best;
    const TBound bound = best <= alphaAtStart ? TBound::Upper : best >= beta ? TBound::Lower : TBound::Exact;
    m_table.Store(key, toTable(best, ply), bestColumn, depth >= m_board.Empty() ? ToTheEnd : depth, bound);
    return best;
}

void TColumnSearch::prefetchAfter(TColumnBits cell, int depth) const
{
    // Only where the position after it will be probed, as negamax decides below.
    if (depth - 1 > 1 && m_board.Empty() - 1 > ShallowEnd) {
        TColumnBoard after = m_board;
        after.Play(cell);
        m_table.Prefetch(after.Key());
    }
}

int TColumnSearch::searchAfter(TColumnBits cell, TColumnBits made, int depth, int alpha, int beta, int ply,
                               TColumnBits theirWins)
{
    // The opponent's winning cells stay, but for the one just taken.
    const int balance = m_roomBalance;
    m_board.Play(cell);
    m_roomBalance = -(balance + m_value.CellRoom(cell));
    const int score = depth <= 0 ? leaf(alpha, beta, ply + 1, theirWins & ~cell, made)
                                 : negamax(depth, alpha, beta, ply + 1, theirWins & ~cell, made);
    m_board.Undo(cell);
    m_roomBalance = balance;
    return score;
}

int TColumnSearch::searchRoot(int depth, int alpha, int beta, int& score)
{
    m_rootColumn = -1;
    score = negamax(depth, alpha, beta, 0, m_lines.WinningCells(m_board.mine, m_board.taken),
                    m_lines.WinningCells(m_board.Theirs(), m_board.taken));
    return m_rootColumn;
}

bool TColumnSearch::prove(TEngineMove& move)
{
    m_spending = &m_proofBudget;
    int score = 0;
    int column = searchRoot(ToTheEnd, -1, 1, score);
    if (m_stopped || column < 0)
        return false;
    move.proven = true;
    if (score != 0) {
        // A win: how fast; a loss: how slow. Null windows halve the range between the bounds.
        int low = score > 0 ? score : -WinScore;
        int high = score > 0 ? WinScore : score;
        int lowColumn = score > 0 ? column : -1;
        while (low < high) {
            const int middle = low + (high - low + 1) / 2;
            int tried = 0;
            const int found = searchRoot(ToTheEnd, middle - 1, middle, tried);
            if (m_stopped)
                break;
            if (tried >= middle) {
                low = tried;
                if (found >= 0)
                    lowColumn = found;
            } else {
                high = tried;
            }
        }
        if (lowColumn < 0) // a loss, not yet the slowest: the deepening chooses among the moves
            return false;
        // A win is played even when its shortest length was not found in time.
        move.proven = !m_stopped;
        score = low;
        column = lowColumn;
    }
    const bool exact = move.proven;
    move = answer(column, m_board.Empty(), score);
    move.proven = exact;
    return true;
}

TEngineMove TColumnSearch::answer(int column, int depth, int score) const
{
    TEngineMove move;
    move.row = CellRow(m_board.Playable() & Column(column));
    move.column = column + 1;
    move.nodes = m_proofBudget.Nodes() + m_budget.Nodes();
    move.depth = depth;
    move.score = score;
    return move;
}

TEngineMove TColumnSearch::Choose()
{
    const TColumnBits playable = m_board.Playable();
    if (playable == 0)
        return {};
    if (const TColumnBits wins = m_lines.WinningCells(m_board.mine, m_board.taken) & playable; wins != 0)
        return answer(LowestColumn(wins), 0, WinScore - 1);
    if (const TColumnBits blocks = m_lines.WinningCells(m_board.Theirs(), m_board.taken) & playable; blocks != 0)
        return answer(LowestColumn(blocks), 0, 0); // with two the game is lost; one is still blocked
    if ((playable & (playable - 1)) == 0)
        return answer(LowestColumn(playable), 0, 0);

    TEngineMove proof;
    if (m_board.Empty() <= ColumnProofCells) {
        if (prove(proof))
            return proof;
        m_stopped = false;
    }
    m_spending = &m_budget;
    m_budget.SetLimit(m_limit - m_proofBudget.Nodes());
    int bestColumn = -1;
    int bestScore = 0;
    int completed = 0;
    for (int depth = 1; depth <= m_board.Empty(); ++depth) {
        int score = 0;
        const int column = searchRoot(depth, -Infinity, Infinity, score);
        if (m_stopped) {
            // The previous best is tried first: a move valued in this iteration is no worse.
            if (column >= 0) {
                bestColumn = column;
                bestScore = score;
            }
            break;
        }
        if (column < 0)
            break;
        bestColumn = column;
        bestScore = score;
        completed = depth;
        if (IsForcedScore(score))
            break;
    }
    if (bestColumn < 0) // not one move valued: the middle-most move that does not lose at once
        for (const int column : MiddleFirst)
            if ((playable & Column(column)) != 0) {
                bestColumn = column;
                break;
            }
    TEngineMove move = answer(bestColumn, completed, bestScore);
    move.proven = completed >= m_board.Empty();
    return move;
}

} // namespace

bool UsesColumnSearch(const TEngineTask& task, const TEngineLevel& level)
{
    return task.gravity && level.columnSearchScale > 0 && IsStacked(task.position);
}

TEngineMove ChooseColumnMove(const TEngineTask& task, const TEngineLevel& level, const std::atomic<bool>& cancel)
{
    TColumnSearch search(task, level, cancel);
    return search.Choose();
}
