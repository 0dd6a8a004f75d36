// RandomPlayChecks.h: the main window compared with the random player's model of the rules:
// the position, the turn, the label, the settings, the focus and the cursor, and the picture;
// and a hint's cell.
#pragma once

#include "RandomPlayModel.h"

class QWidget;
class TmainFrm;

namespace RandomPlay {

// What the window shows against `model`, with `focus` holding the keyboard; with `accessible`
// also what a screen reader reads, with `picture` also the board as painted. Fails the
// running test at the first difference.
void verifyAgreement(TmainFrm& window, const Model& model, const QWidget* focus, bool accessible, bool picture);

// A hint is shown: the board holds the keyboard and shows its cursor on a cell the rules
// accept, which `row` and `column` tell. Fails the running test otherwise.
void verifyHintShown(TmainFrm& window, const Model& model, int& row, int& column);

// The window fills the screen and the board lies where a new game may put it.
void verifyBoardPlacement(TmainFrm& window);

} // namespace RandomPlay
