// ThreatMoves.cpp: move generation from the line shapes.
#include "ThreatMoves.h"

#include "CellSet.h"

#include <algorithm>

namespace {

constexpr int Remembered = 1 << 30;
// The opponent's shapes count nearly as much as one's own: taking its cell blocks them.
constexpr int DefenceTenths = 9;

} // namespace

void GenerateThreatMoves(TPatternBoard& board, int side, int first, const THistory& history, int width,
                         TThreatMoves& result)
{
    const TSearchBoard& search = board.Board();
    const int other = 1 - side;
    result = {};
    std::array<TThreatMove, CellCount> all{};
    int count = 0;
    TCellSet threats; // the opponent's cells that would make an open four
    TCellSet fours; // one's own fours
    const bool anyPiece = search.EmptyCells() < CellCount;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!search.IsEmpty(cell) || (anyPiece && !search.IsNearPieces(cell)))
            continue;
        const TCellThreat mine = board.Threat(cell, side);
        const TCellThreat theirs = board.Threat(cell, other);
        if (mine.threat >= TThreat::OpenFour) {
            result.outcome = TThreatMoves::WinsInThree;
            result.moves[0] = {cell, 0, true};
            result.count = 1;
            return;
        }
        if (theirs.threat >= TThreat::OpenFour)
            threats.Add(cell);
        if (mine.threat >= TThreat::Four)
            fours.Add(cell);
        if (mine.value == 0 && theirs.value == 0 && anyPiece)
            continue; // no window either side could use: far from the action
        const bool tactical = mine.threat >= TThreat::OpenThree || theirs.threat >= TThreat::OpenThree;
        const int score = cell == first ? Remembered
                                        : mine.value + theirs.value * DefenceTenths / 10 + history[side][cell];
        all[count++] = {cell, score, tactical};
    }
    const auto better = [](const TThreatMove& a, const TThreatMove& b) {
        return a.score != b.score ? a.score > b.score : a.cell < b.cell;
    };
    if (threats.IsEmpty()) {
        const int sorted = std::min(count, width);
        std::partial_sort(all.begin(), all.begin() + sorted, all.begin() + count, better);
        std::copy(all.begin(), all.begin() + count, result.moves.begin());
        result.count = count;
        return;
    }
    // The replies to an open three: a cell that leaves the opponent no open four, or a four.
    // Only cells on the threat's lines can change it; one's own move makes no new threat.
    TCellSet pool = threats;
    threats.ForEach([&](int threat) {
        board.ForEachAlong(threat, board.Length() - 1, [&](int cell) {
            if (search.IsEmpty(cell))
                pool.Add(cell);
        });
    });
    TCellSet replies = fours;
    pool.ForEach([&](int cell) {
        if (replies.Contains(cell))
            return;
        board.Play(cell, side);
        bool stopped = true;
        threats.ForEach([&](int threat) {
            if (stopped && threat != cell && board.Threat(threat, other).threat >= TThreat::OpenFour)
                stopped = false;
        });
        board.Undo(cell, side);
        if (stopped)
            replies.Add(cell);
    });
    result.defending = true;
    if (replies.IsEmpty()) {
        result.outcome = TThreatMoves::LosesInFour;
        std::sort(all.begin(), all.begin() + count, better);
        std::copy(all.begin(), all.begin() + count, result.moves.begin());
        result.count = count;
        return;
    }
    for (int i = 0; i < count; ++i)
        if (replies.Contains(all[i].cell)) {
            all[i].tactical = true;
            result.moves[result.count++] = all[i];
        }
    // A reply may lie where neither side has a shape (a far block of a split three).
    replies.ForEach([&](int cell) {
        if (std::none_of(result.moves.begin(), result.moves.begin() + result.count,
                         [&](const TThreatMove& move) { return move.cell == cell; }))
            result.moves[result.count++] = {cell, history[side][cell], true};
    });
    std::sort(result.moves.begin(), result.moves.begin() + result.count, better);
}
