// EngineTask.h: what the computer player is asked (a position, the rules, the side to move)
// and what it answers (the cell, with what its search found).
#pragma once

#include "Matrix.h"
#include "WinTest.h"

#include <cstdint>

struct TEngineTask {
    TMatrix position;
    TWinRules rules;
    bool gravity = false;
    std::int32_t mover = BluePiece; // BluePiece or RedPiece
};

struct TEngineMove {
    int row = 0; // 0 and 0 when no cell is free
    int column = 0;
    std::int64_t nodes = 0; // positions searched
    int depth = 0; // the deepest search completed, in moves; 0 when the move was forced
    int score = 0; // for the mover; IsForcedScore tells a found win or loss
    bool proven = false; // the score is the game's result with best play on both sides
};

// The answer for `cell`, a square's index (row-major from 0), with what the search found.
inline TEngineMove EngineMoveAt(int cell, std::int64_t nodes, int depth, int score)
{
    TEngineMove move;
    move.row = cell / BoardSize + 1;
    move.column = cell % BoardSize + 1;
    move.nodes = nodes;
    move.depth = depth;
    move.score = score;
    return move;
}
