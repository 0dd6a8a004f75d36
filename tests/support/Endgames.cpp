// Endgames.cpp: the games that lead to the endgames.
#include "Endgames.h"

#include "Engine.h"
#include "Gravity.h"
#include "WinTest.h"

#include <vector>

namespace {

// Plays seeded games with gravity down to a given number of empty cells without either side
// completing a run. EndgameFromSeed asks the engine for each move and replaces one that would win
// with a random harmless column. completesRun tries the piece on its own copy of the position, so
// the game itself is unchanged.
bool completesRun(TMatrix position, const TWinRules& rules, int row, int column, std::int32_t piece)
{
    position(row, column) = piece;
    std::int32_t winner = Empty;
    return FindWinningRun(position, rules, winner);
}

int landingRow(const TMatrix& position, int column)
{
    return DropRow(column, [&](int r, int c) { return position(r, c) == Empty; });
}

} // namespace

bool EndgameFromSeed(const TWinRules& rules, std::uint64_t seed, int empty, TEndgame& endgame)
{
    TEngineRandom random(seed);
    const std::atomic<bool> never{false};
    TMatrix position;
    std::int32_t mover = BluePiece;
    // Blue starts and the sides alternate: with `empty` 12, 69 moves are played and red is to
    // move.
    for (int left = BoardSize * BoardSize; left > empty; --left) {
        const TEngineMove move = ChooseEngineMove({position, rules, true, mover}, EngineLevelFor(1), random, never);
        int row = move.row;
        int column = move.column;
        // Row 0 means the engine gave no move; testing it first keeps completesRun from writing
        // off the board.
        if (row == 0 || completesRun(position, rules, row, column, mover)) {
            std::vector<int> others;
            // The top cell is tested first, so landingRow is asked only about columns with room.
            for (int c = 1; c <= BoardSize; ++c)
                if (position(1, c) == Empty && !completesRun(position, rules, landingRow(position, c), c, mover))
                    others.push_back(c);
            if (others.empty())
                return false;
            column = others[static_cast<std::size_t>(random.Below(static_cast<int>(others.size())))];
            row = landingRow(position, column);
        }
        position(row, column) = mover;
        mover = mover == BluePiece ? RedPiece : BluePiece;
    }
    endgame = {position, mover};
    return true;
}
