// Engine.h: the computer player. Given a position, the rules and the side to move, it picks
// the cell to claim by an iterative-deepening alpha-beta search limited by a count of
// positions, so that a seed replays the same game on every machine.
#pragma once

#include "EngineLevels.h"
#include "EngineRandom.h"
#include "EngineScore.h"
#include "EngineTask.h"

#include <atomic>
#include <cstdint>

// Always a cell the move rules accept while one is free. Every level claims a winning cell
// when it has one and otherwise blocks the opponent's; below the top level, `random` picks
// among moves of nearly the same value. Setting `cancel` ends the search within a few hundred
// positions with the best move found so far.
// Without gravity and with runs of five or six, the top level searches as GomokuSearch says.
TEngineMove ChooseEngineMove(const TEngineTask& task, const TEngineLevel& level, TEngineRandom& random,
                             const std::atomic<bool>& cancel);
// The alpha-beta search below, for every rule set and level alike: what ChooseEngineMove
// plays wherever it does not hand the task to another search.
TEngineMove ChooseAlphaBetaMove(const TEngineTask& task, const TEngineLevel& level, TEngineRandom& random,
                                const std::atomic<bool>& cancel);
