// SavedGameState.h: a test that changes the game's state or rules puts them back.
#pragma once

#include "GameState.h"

// Everything of the game's module-level state, copied at construction and written back at
// destruction, so that no test depends on what an earlier one left behind.
class SavedGameState {
public:
    SavedGameState() = default;
    ~SavedGameState()
    {
        Board = m_board;
        EmptyMatrix = m_emptyMatrix;
        RedToMove = m_redToMove;
        BlueName = m_blueName;
        RedName = m_redName;
        GameActive = m_gameActive;
        Winner = m_winner;
        FillDown = m_fillDown;
        WinHorizontal = m_winHorizontal;
        WinVertical = m_winVertical;
        WinDiagonalPlus = m_winDiagonalPlus;
        WinDiagonalMinus = m_winDiagonalMinus;
        RowLength = m_rowLength;
    }
    SavedGameState(const SavedGameState&) = delete;
    SavedGameState& operator=(const SavedGameState&) = delete;

private:
    TMatrix m_board = Board;
    TMatrix m_emptyMatrix = EmptyMatrix;
    bool m_redToMove = RedToMove;
    QString m_blueName = BlueName;
    QString m_redName = RedName;
    bool m_gameActive = GameActive;
    std::int32_t m_winner = Winner;
    bool m_fillDown = FillDown;
    bool m_winHorizontal = WinHorizontal;
    bool m_winVertical = WinVertical;
    bool m_winDiagonalPlus = WinDiagonalPlus;
    bool m_winDiagonalMinus = WinDiagonalMinus;
    std::int32_t m_rowLength = RowLength;
};
