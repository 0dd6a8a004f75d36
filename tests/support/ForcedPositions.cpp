// ForcedPositions.cpp: the seeded games and the positions taken from their ends.
#include "ForcedPositions.h"

#include "ClaimRule.h"
#include "Engine.h"
#include "WinTest.h"

#include <atomic>
#include <cstring>

// Plays a whole game from a seed, keeping the board before each move, then steps back from the
// winning move to a position where a forced line should begin. A candidate is returned only once
// the exhaustive solver confirms it, so many seeds may yield nothing. The solver passed in must
// have been built with the same rules and gravity as the rule set, since both the game and the
// proof depend on them.
const std::vector<TForcedRuleSet> ForcedRuleSets = {
    {"default", TWinRules{}, false},
    {"run of 5", TWinRules{true, true, true, true, 5}, false},
    {"gravity", TWinRules{}, true},
    {"no rising diagonal", TWinRules{true, true, false, true, 4}, false},
    {"run of 5, gravity", TWinRules{true, true, true, true, 5}, true},
};

// Matches the exact text and returns a pointer into the constant table above, or null for an
// unknown name.
const TForcedRuleSet* FindForcedRuleSet(const char* name)
{
    for (const TForcedRuleSet& set : ForcedRuleSets)
        if (std::strcmp(set.name, name) == 0)
            return &set;
    return nullptr;
}

namespace {

struct TGame {
    std::vector<TMatrix> positions; // before each move
    std::vector<int> moves; // cells, row by row from 0
    std::int32_t winner = Empty; // the last move's side, if it completed a run
};

std::int32_t opponentOf(std::int32_t side) { return side == BluePiece ? RedPiece : BluePiece; }

// The cells are counted row by row from 0.
bool isLegal(const TMatrix& position, bool gravity, int cell)
{
    // MayClaim counts rows and columns from 1: on the 9 by 9 board, cell 40 becomes row 5, column
    // 5.
    return MayClaim(position, gravity, cell / BoardSize + 1, cell % BoardSize + 1);
}

TMatrix withMove(TMatrix position, int cell, std::int32_t side)
{
    position.cells[cell] = side;
    return position;
}

// Blue moves first. A few random moves, then each side plays level 1 or 2, as the seed says.
TGame playGame(const TForcedRuleSet& set, std::uint64_t seed)
{
    // The multiplication wraps modulo 2^64. The order of the draws below is part of what a seed
    // means: adding, dropping or moving one changes the games of existing seeds.
    TEngineRandom random(seed * 0x9E3779B97F4A7C15ull + 0x5EED);
    const int openingPlies = 2 + random.Below(3);
    const int levels[2] = {1 + random.Below(2), 1 + random.Below(2)};
    TEngineRandom sides[2] = {TEngineRandom(random.Next()), TEngineRandom(random.Next())};
    const std::atomic<bool> never{false};
    TGame game;
    TMatrix position;
    for (int ply = 0;; ++ply) {
        const std::int32_t side = ply % 2 == 0 ? BluePiece : RedPiece;
        std::vector<int> legal;
        for (int cell = 0; cell < BoardSize * BoardSize; ++cell)
            if (isLegal(position, set.gravity, cell))
                legal.push_back(cell);
        // A full board ends the game with winner still Empty, which positionOfGame turns away.
        if (legal.empty())
            return game;
        int cell = 0;
        if (ply < openingPlies) {
            cell = legal[static_cast<std::size_t>(random.Below(static_cast<int>(legal.size())))];
        } else {
            const TEngineMove move = ChooseEngineMove({position, set.rules, set.gravity, side},
                                                      EngineLevelFor(levels[ply % 2]), sides[ply % 2], never);
            cell = static_cast<int>(TMatrix::index(move.row, move.column));
        }
        // Stored before the piece is placed, so positions[i] is the board on which moves[i] was
        // played.
        game.positions.push_back(position);
        game.moves.push_back(cell);
        position.cells[cell] = side;
        std::int32_t winner = Empty;
        if (FindWinningRun(position, set.rules, winner)) {
            game.winner = winner;
            return game;
        }
    }
}

std::optional<TForcedPosition> positionOfGame(const TForcedRuleSet& set, const TGame& game, std::uint64_t seed,
                                              TForcedKind kind, int plies, TForcedWins& solver)
{
    if (game.winner == Empty)
        return std::nullopt;
    // With 20 moves, last is 19. A win in 5 starts at ply 15, the winner moving at 15, 17 and 19;
    // a defence against 5 starts at ply 14, the loser's move just before.
    const int last = static_cast<int>(game.moves.size()) - 1; // the winning move
    // A win starts `plies` - 1 moves before the last; a defence is the loser's move before that.
    const int ply = kind == TForcedKind::Win ? last - (plies - 1) : last - plies;
    if (ply < 0)
        return std::nullopt;
    TForcedPosition forced{game.positions[static_cast<std::size_t>(ply)], Empty, kind, plies, seed, ply};
    const std::int32_t winner = game.winner;
    if (kind == TForcedKind::Win) {
        forced.mover = winner;
        // Winning within `plies` but not within two fewer makes the length exact: a win in 5 that
        // also works in 3 is rejected.
        if (!solver.Wins(forced.position, winner, plies) || solver.Wins(forced.position, winner, plies - 2))
            return std::nullopt;
        return forced;
    }
    forced.mover = opponentOf(winner);
    const int played = game.moves[static_cast<std::size_t>(ply)];
    // The loser's actual move must be a real mistake, letting the winner force a run within
    // `plies`.
    if (!solver.Wins(withMove(forced.position, played, forced.mover), winner, plies))
        return std::nullopt;
    // The move played needs no skipping: it loses within 3 or 5 plies, so it cannot hold for
    // DefencePlies, which is 5.
    for (int cell = 0; cell < BoardSize * BoardSize; ++cell)
        if (isLegal(forced.position, set.gravity, cell)
            && ForcedMoveHolds(forced, cell / BoardSize + 1, cell % BoardSize + 1, solver))
            return forced;
    return std::nullopt;
}

} // namespace

std::optional<TForcedPosition> ForcedPositionOfGame(const TForcedRuleSet& rules, std::uint64_t game, TForcedKind kind,
                                                    int plies, TForcedWins& solver)
{
    return positionOfGame(rules, playGame(rules, game), game, kind, plies, solver);
}

std::vector<TForcedPosition> ForcedPositionsOfGame(const TForcedRuleSet& rules, std::uint64_t game, TForcedWins& solver)
{
    // Played once and shared by all five sorts, so one game can give several positions.
    const TGame played = playGame(rules, game);
    std::vector<TForcedPosition> found;
    const std::pair<TForcedKind, int> sorts[] = {
        {TForcedKind::Win, 3}, {TForcedKind::Win, 5}, {TForcedKind::Win, 7}, {TForcedKind::Defence, 3}, {TForcedKind::Defence, 5},
    };
    for (const auto& [kind, plies] : sorts)
        if (const auto forced = positionOfGame(rules, played, game, kind, plies, solver))
            found.push_back(*forced);
    return found;
}

bool ForcedMoveHolds(const TForcedPosition& forced, int row, int column, TForcedWins& solver)
{
    if (forced.kind == TForcedKind::Win)
        return solver.WinsAfter(forced.position, forced.mover, row, column, forced.plies);
    TMatrix after = forced.position;
    after(row, column) = forced.mover;
    std::int32_t winner = Empty;
    // Tested before asking the solver, whose search looks for runs one piece short and would not
    // notice one already complete.
    if (FindWinningRun(after, solver.Rules(), winner))
        return true; // its own run ends the game
    return !solver.Wins(after, opponentOf(forced.mover), DefencePlies);
}
