// ForcedPositions.h: positions with a short forced line, taken from the ends of seeded games
// of the computer's two lower levels against each other (after a few random moves), and
// confirmed by the exhaustive search of ForcedWins. Two kinds:
// - a win: the side to move can force a run within `plies` plies (3, 5 or 7), and not sooner;
// - a defence: the side to move lost the game, and its move in the game let the winner force
//   a run within `plies` plies (3 or 5), but some other move leaves the winner no forced run
//   within 5 plies, so that the side to move does not lose within 7.
#pragma once

#include "ForcedWins.h"
#include "Matrix.h"
#include "WinRules.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TForcedRuleSet {
    const char* name;
    TWinRules rules;
    bool gravity;
};

// Default 4, default 5, gravity 4, 4 without the rising diagonal, gravity 5.
extern const std::vector<TForcedRuleSet> ForcedRuleSets;
const TForcedRuleSet* FindForcedRuleSet(const char* name);

enum class TForcedKind { Win, Defence };

// A defence must keep the winner from a forced run within this many plies of its own.
inline constexpr int DefencePlies = 5;

struct TForcedPosition {
    TMatrix position;
    std::int32_t mover = BluePiece; // the side to move
    TForcedKind kind = TForcedKind::Win;
    int plies = 0;
    std::uint64_t game = 0; // the game's seed
    int ply = 0; // moves made before this position
};

// The one position of `kind` and `plies` near the end of game `game`, if it has one.
std::optional<TForcedPosition> ForcedPositionOfGame(const TForcedRuleSet& rules, std::uint64_t game, TForcedKind kind,
                                                    int plies, TForcedWins& solver);
// Every such position of game `game`: wins of 3, 5 and 7 plies, defences of 3 and 5.
std::vector<TForcedPosition> ForcedPositionsOfGame(const TForcedRuleSet& rules, std::uint64_t game, TForcedWins& solver);

// Whether the move (row, column) of the position's side to move does what the position asks:
// keeps the forced run within the position's plies, or keeps the winner from a forced run
// within DefencePlies.
bool ForcedMoveHolds(const TForcedPosition& forced, int row, int column, TForcedWins& solver);
