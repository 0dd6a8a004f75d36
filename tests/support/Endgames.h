// Endgames.h: endgames with gravity from seeded games, for checking the computer player
// against the exact solver. Each game is played by the easiest level for both sides; where
// its move would complete a run, a seeded random move that does not is played instead, so
// that the game goes on until the board has the asked number of empty cells.
#pragma once

#include "Matrix.h"
#include "WinRules.h"

#include <cstdint>

struct TEndgame {
    TMatrix position;
    std::int32_t mover = BluePiece;
};

// False when the game from `seed` reaches a position where every move completes a run
// before `empty` cells are left.
bool EndgameFromSeed(const TWinRules& rules, std::uint64_t seed, int empty, TEndgame& endgame);
