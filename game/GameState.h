// GameState.h: the game's live state and rule settings, shared by the board and the windows.
#pragma once

#include "Matrix.h"
#include "WinTest.h"

#include <QString>

// The state of the running game.
extern TMatrix Board;
extern TMatrix EmptyMatrix;
extern bool RedToMove;
extern QString BlueName;
extern QString RedName;
extern bool GameActive;
extern std::int32_t Winner;

// The rules of the current game, edited by the options dialog.
extern bool FillDown;
extern bool WinHorizontal;
extern bool WinVertical;
extern bool WinDiagonalPlus;
extern bool WinDiagonalMinus;
extern std::int32_t RowLength;

// The piece of the side to move.
inline std::int32_t PieceToMove()
{
    return RedToMove ? RedPiece : BluePiece;
}

inline constexpr TWinRules DefaultWinRules{};
inline constexpr std::int32_t DefaultRowLength = DefaultWinRules.rowLength;

// The rules as the options currently stand.
TWinRules CurrentWinRules();

// Every new game starts from these rules, whatever the previous one used.
void ResetRulesToDefaults();
