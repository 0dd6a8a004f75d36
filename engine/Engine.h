// Engine.h: the computer player. Given a position, the rules and the side to move, it picks
// the cell to claim by an iterative-deepening alpha-beta search limited by a count of
// positions, so that a seed replays the same game on every machine.
#pragma once

#include "EngineLevels.h"
#include "EngineRandom.h"
#include "EngineScore.h"
#include "Matrix.h"
#include "WinTest.h"

#include <atomic>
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

// Always a cell the move rules accept while one is free. Every level claims a winning cell
// when it has one and otherwise blocks the opponent's; below the top level, `random` picks
// among moves of nearly the same value. Setting `cancel` ends the search within a few hundred
// positions with the best move found so far.
TEngineMove ChooseEngineMove(const TEngineTask& task, const TEngineLevel& level, TEngineRandom& random,
                             const std::atomic<bool>& cancel);
