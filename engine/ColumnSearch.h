// ColumnSearch.h: the search made for gravity. A move is a column and a position two
// bitboards (ColumnBoard); negamax with alpha-beta and null windows for all but the first
// move (principal variation search), a transposition table, moves ordered by the threats
// they make, and never a move beneath the opponent's winning cell unless every move is such.
// Leaves are valued by what the fill-up of the columns decides (FillUpParity). Once few
// enough cells are empty it first tries to prove the game's result to the end: then it plays
// the fastest win, the slowest loss, or a move that keeps the draw.
#pragma once

#include "EngineLevels.h"
#include "EngineTask.h"

#include <atomic>

// Whether the search made for gravity answers this task: gravity on, a level that asks for
// it, and every column's pieces stacked from the bottom.
bool UsesColumnSearch(const TEngineTask& task, const TEngineLevel& level);

// The move, within PositionsPerMove(level, true) positions.
TEngineMove ChooseColumnMove(const TEngineTask& task, const TEngineLevel& level, const std::atomic<bool>& cancel);

// Cells empty at most this many: the search first tries to prove the result.
inline constexpr int ColumnProofCells = 36;
