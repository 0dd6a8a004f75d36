// BoardHint.cpp: a hint, the top level's choice for the side to move, shown with the keyboard
// cursor as if the player had moved it there.
#include "frame.h"

#include "BoardKeyboard.h"
#include "PlayerInput.h"

void TFrame1::ShowHint(int row, int column)
{
    if (!TakesPlayerInput(*this))
        return; // only where a key could act now
    setFocus(Qt::ShortcutFocusReason);
    Keyboard->Engage();
    Keyboard->MoveTo(row, column); // a screen reader hears the cell
}
