// GameState.cpp: storage for the game's state; everything starts at zero until a new game.
#include "GameState.h"

TMatrix Board;
TMatrix EmptyMatrix;
bool RedToMove = false;
QString BlueName;
QString RedName;
bool GameActive = false;
std::int32_t Winner = 0;

bool FillDown = false;
bool WinHorizontal = false;
bool WinVertical = false;
bool WinDiagonalPlus = false;
bool WinDiagonalMinus = false;
std::int32_t RowLength = 0;

void ResetRulesToDefaults()
{
    FillDown = false; // gravity only when chosen
    WinHorizontal = DefaultWinRules.horizontal;
    WinVertical = DefaultWinRules.vertical;
    WinDiagonalPlus = DefaultWinRules.diagonalPlus;
    WinDiagonalMinus = DefaultWinRules.diagonalMinus;
    RowLength = DefaultWinRules.rowLength;
}

TWinRules CurrentWinRules()
{
    return {WinHorizontal, WinVertical, WinDiagonalPlus, WinDiagonalMinus, RowLength};
}
