// MoveRules.cpp: the game's state through a move and a take-back.
#include "MoveRules.h"

#include "GameState.h"
#include "Gravity.h"

bool IsClaimable(const TMatrix& position, bool gravity, int row, int column)
{
    // The bounds test comes first because reading a cell off the board would trip the check in
    // TMatrix.
    return TMatrix::contains(row, column) && position(row, column) == Empty
        && (!gravity || IsSupported(position, row, column));
}

std::optional<TWinningCells> RecordMove(int row, int column)
{
    // Must precede the win test, which reads Board, and the turn change, which alters
    // PieceToMove().
    Board(row, column) = PieceToMove();
    std::optional<TWinningCells> run = FindWinningCells(Board, CurrentWinRules());
    if (run) {
        Winner = run->winner;
        GameActive = false;
    } else {
        RedToMove = !RedToMove;
    }
    return run;
}

void TakeBackMove(const TMove& move)
{
    Board(move.row, move.column) = Empty;
    // Taken from the piece, not flipped: a winning move never passed the turn.
    RedToMove = move.piece == RedPiece;
    GameActive = true;
}
