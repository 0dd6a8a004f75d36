// FillUpSolver.cpp: negamax with alpha-beta over win, draw and loss.
#include "FillUpSolver.h"

#include <algorithm>

// Finds the exact result of a position with gravity for the side to move: 1 a win, 0 a draw, -1 a
// loss. Result and ResultAfter load the position into m_cells, and search plays it out, making and
// undoing moves in place. Bounds found on the way stay in m_known between calls, so later
// positions profit from earlier ones; they hold only for the rules given here.
TFillUpSolver::TFillUpSolver(const TWinRules& rules) : m_rules(rules) {}

std::size_t TFillUpSolver::TKeyHash::operator()(const TKey& key) const
{
    std::uint64_t h = 0;
    for (const std::uint64_t word : key.bits)
        h = (h ^ word) * 0x100000001B3ull + (h >> 29);
    return static_cast<std::size_t>(h);
}

// Columns and heights count from 0 with height 0 at the bottom, so row 9, column 1 becomes
// m_cells[0][0]. A column's height is one above its topmost piece; the position must have no gaps
// below a piece, since search fills only from that height up.
void TFillUpSolver::load(const TMatrix& position)
{
    m_empty = 0;
    for (int column = 0; column < BoardSize; ++column) {
        m_heights[column] = 0;
        for (int height = 0; height < BoardSize; ++height) {
            const int piece = position(BoardSize - height, column + 1);
            m_cells[column][height] = piece;
            if (piece != Empty)
                m_heights[column] = height + 1;
            else
                ++m_empty;
        }
    }
}

// Counts the cell itself as `side` without reading it, so a move can be tested before it is made.
// With a rowLength of 4, two pieces on one side and one on the other give 1 + 2 + 1 = 4, a run;
// longer runs count too.
bool TFillUpSolver::completesRun(int column, int height, int side) const
{
    // Along a row, up a column, rising and falling to the right.
    const std::array<std::array<int, 3>, 4> steps{{{m_rules.horizontal, 1, 0},
                                                   {m_rules.vertical, 0, 1},
                                                   {m_rules.diagonalPlus, 1, 1},
                                                   {m_rules.diagonalMinus, 1, -1}}};
    for (const auto& [enabled, dc, dh] : steps) {
        if (!enabled)
            continue;
        int run = 1;
        for (const int sign : {1, -1}) {
            int c = column + sign * dc;
            int h = height + sign * dh;
            while (c >= 0 && c < BoardSize && h >= 0 && h < BoardSize && m_cells[c][h] == side) {
                ++run;
                c += sign * dc;
                h += sign * dh;
            }
        }
        if (run >= m_rules.rowLength)
            return true;
    }
    return false;
}

TFillUpSolver::TKey TFillUpSolver::key(int side) const
{
    TKey key;
    for (int column = 0; column < BoardSize; ++column)
        for (int height = 0; height < BoardSize; ++height) {
            const int bit = column * BoardSize + height;
            const int piece = m_cells[column][height];
            // Blue uses words 0 and 1, red words 2 and 3. Column 7, height 2 is bit 65: bit 1 of
            // word 1 for blue, of word 3 for red.
            if (piece != Empty)
                key.bits[static_cast<std::size_t>((piece - 1) * 2 + bit / 64)] |= std::uint64_t{1} << (bit % 64);
        }
    // Side 1 sets the top bit; side 2 shifts out of the word and leaves it clear, so the two sides
    // to move get different keys.
    key.bits[3] |= static_cast<std::uint64_t>(side) << 63; // cell 81 and beyond are unused
    return key;
}

// Expects a board without a completed run, because only cells about to be filled are tested. The
// result is exact inside the window from alpha to beta and otherwise only a bound.
int TFillUpSolver::search(int side, int alpha, int beta)
{
    ++m_nodes;
    if (m_empty == 0)
        return 0;
    for (int column = 0; column < BoardSize; ++column)
        if (m_heights[column] < BoardSize && completesRun(column, m_heights[column], side))
            return 1;
    // A cell where the opponent would complete a run must be taken; with two the game is lost.
    int forced = -1;
    for (int column = 0; column < BoardSize; ++column)
        if (m_heights[column] < BoardSize && completesRun(column, m_heights[column], 3 - side)) {
            // One move can block only one column, and the side has no win of its own at this
            // point.
            if (forced >= 0)
                return -1;
            forced = column;
        }
    const TKey known = key(side);
    TBounds bounds;
    if (const auto found = m_known.find(known); found != m_known.end())
        bounds = found->second;
    if (bounds.lower == bounds.upper || bounds.lower >= beta)
        return bounds.lower;
    if (bounds.upper <= alpha)
        return bounds.upper;
    alpha = std::max(alpha, bounds.lower);
    beta = std::min(beta, bounds.upper);
    // Taken after the stored bounds have narrowed the window, since the result is judged against
    // the window really searched.
    const int alphaAtStart = alpha;
    int best = -1; // the worst there is: a loss
    // The middle columns first: they take part in more runs, so a win is found sooner.
    for (const int column : {4, 3, 5, 2, 6, 1, 7, 0, 8}) {
        const int height = m_heights[column];
        if (height == BoardSize || (forced >= 0 && column != forced))
            continue;
        m_cells[column][height] = side;
        ++m_heights[column];
        --m_empty;
        // The opponent's result is negated and the window swapped: 0 to 1 here becomes -1 to 0
        // there. The lines after it restore the board exactly for the next column.
        best = std::max(best, -search(3 - side, -beta, -alpha));
        ++m_empty;
        --m_heights[column];
        m_cells[column][height] = Empty;
        alpha = std::max(alpha, best);
        if (alpha >= beta)
            break;
    }
    // Below the window the result is at most `best`, above it at least `best`.
    if (best > alphaAtStart)
        bounds.lower = best;
    // With the window -1 to 1, a best of 0 sets both bounds and so fixes a draw; a best of 1 sets
    // only the lower one.
    if (best < beta)
        bounds.upper = best;
    m_known.insert_or_assign(known, bounds);
    return best;
}

int TFillUpSolver::Result(const TMatrix& position, std::int32_t mover)
{
    load(position);
    // The window spans every possible result, so the answer is exact.
    return search(mover, -1, 1);
}

// The result is from the mover's view, hence the negated search for the opponent. `column` counts
// from 1 and must have room. A winning move is answered before search, which would not notice a
// run already on the board.
int TFillUpSolver::ResultAfter(const TMatrix& position, std::int32_t mover, int column)
{
    load(position);
    const int c = column - 1;
    const int height = m_heights[c];
    if (completesRun(c, height, mover))
        return 1;
    m_cells[c][height] = mover;
    ++m_heights[c];
    --m_empty;
    return -search(3 - mover, -1, 1);
}
