// BoardHint.cpp: a hint, the top level's choice for the side to move, shown with the keyboard
// cursor as if the player had moved it there.
#include "frame.h"

#include "BoardKeyboard.h"
#include "ComputerOpponent.h"
#include "EngineLevels.h"
#include "EngineWorker.h"
#include "GameState.h"
#include "PlayerInput.h"

bool TFrame1::ShowHint()
{
    if (!GameActive || Computer->ToMove())
        return false; // no game, or not the player's turn
    if (!m_hintSearch)
        m_hintSearch = new TEngineWorker(this);
    // The top level always plays its best move: the seed changes nothing.
    m_hintSearch->Start(CurrentEngineTask(), EngineLevelCount, 0, [this](const TEngineTask& asked, const TEngineMove& move) {
        // Only for the question it was asked, and only where a key could act now.
        const bool sameGame = GameActive && SameEngineQuestion(asked, CurrentEngineTask());
        if (!sameGame || move.row == 0 || !TakesPlayerInput(*this))
            return;
        setFocus(Qt::ShortcutFocusReason);
        Keyboard->Engage();
        Keyboard->MoveTo(move.row, move.column); // a screen reader hears the cell
    });
    return true;
}

void TFrame1::dropHint()
{
    if (m_hintSearch)
        m_hintSearch->Cancel();
}

bool TFrame1::HintPending() const
{
    return m_hintSearch && m_hintSearch->Busy();
}
