// MoveRules.h: what an accepted move and a take-back do to the game's state.
#pragma once

#include "Matrix.h"
#include "MoveHistory.h"
#include "WinTest.h"

#include <optional>

// Whether the cell at row and column may be claimed on `position`: on the board, free, and with
// gravity on the bottom row or on a piece.
bool IsClaimable(const TMatrix& position, bool gravity, int row, int column);

// Records the move of the side to move at row and column, a cell the caller has found free:
// its piece goes into Board and the win test runs once. On a win Winner is set and the game
// ends, the turn staying with the winner; otherwise the turn passes. The winning run, if any.
std::optional<TWinningCells> RecordMove(int row, int column);

// Takes `move` back: its cell empty, its side to move and the game active again, as a won
// game taken back is one to play on.
void TakeBackMove(const TMove& move);
