// WinTest.cpp: the whole-board scan run after every accepted move.
#include "WinTest.h"

#include "LineTable.h"

#include <atomic>

namespace {

// Walks the lines of the Lines table for the first unbroken run of one colour that reaches the
// rules' length. Both public finders go through findRunEnd, which adds one to this process-wide
// counter and tries the enabled directions in turn with scanLines until one has a hit.
// FindWinningRun passes on only the colour, while FindWinningCells works out the whole run from
// the cell where the count was reached.
std::atomic<std::uint64_t> scans{0};

// Where a line reaches a winning count: the line and the index in Lines.cells of the cell
// that brought a colour's unbroken count to exactly `runLength`.
struct RunEnd {
    int line = -1;
    int cell = -1;
    std::int32_t winner = Empty;
};

// The lines of one direction, up to the first run that reaches `runLength`.
RunEnd scanLines(const TMatrix& position, LineDirection direction, std::int32_t runLength)
{
    for (int line = Lines.directionStart[direction]; line < Lines.directionStart[direction + 1]; ++line) {
        std::int32_t blue = 0;
        std::int32_t red = 0;
        // Both counts start again at zero on each line, so a run cannot carry over from the end of
        // one line into the next.
        for (int i = Lines.lineStart[line]; i < Lines.lineStart[line + 1]; ++i) {
            const std::int32_t code = position.cells[Lines.cells[i]];
            blue = code == BluePiece ? blue + 1 : 0;
            red = code == RedPiece ? red + 1 : 0;
            if (blue == runLength)
                return {line, i, BluePiece};
            if (red == runLength)
                return {line, i, RedPiece};
        }
    }
    return {};
}

RunEnd findRunEnd(const TMatrix& position, const TWinRules& rules)
{
    // Relaxed order is enough because the count guards no other data; being atomic keeps scans
    // from several threads from losing an increment.
    scans.fetch_add(1, std::memory_order_relaxed);
    const std::pair<bool, LineDirection> order[] = {
        {rules.horizontal, Rows},
        {rules.vertical, Columns},
        {rules.diagonalMinus, FallingDiagonals},
        {rules.diagonalPlus, RisingDiagonals},
    };
    for (const auto& [enabled, direction] : order) {
        if (!enabled)
            continue;
        if (const RunEnd end = scanLines(position, direction, rules.rowLength); end.line >= 0)
            return end;
    }
    return {};
}

} // namespace

bool FindWinningRun(const TMatrix& position, const TWinRules& rules, std::int32_t& winner)
{
    const RunEnd end = findRunEnd(position, rules);
    if (end.line < 0)
        return false;
    winner = end.winner;
    return true;
}

std::optional<TWinningCells> FindWinningCells(const TMatrix& position, const TWinRules& rules)
{
    const RunEnd end = findRunEnd(position, rules);
    if (end.line < 0)
        return std::nullopt;
    TWinningCells run{end.winner, {}};
    const auto owned = [&](int i) { return position.cells[Lines.cells[i]] == end.winner; };
    // The count reached rowLength exactly here, so the run cannot start earlier. It may go on,
    // though: with rowLength 4 and a run at 10 to 14, end.cell is 13, first is 10 and last moves
    // on to 14.
    const int first = end.cell - rules.rowLength + 1;
    int last = end.cell;
    while (last + 1 < Lines.lineStart[end.line + 1] && owned(last + 1))
        ++last;
    for (int i = first; i <= last; ++i) {
        const int index = Lines.cells[i];
        run.cells.emplace_back(index / BoardSize + 1, index % BoardSize + 1);
    }
    return run;
}

std::uint64_t WinTestScans()
{
    return scans.load(std::memory_order_relaxed);
}
