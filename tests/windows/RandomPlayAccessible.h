// RandomPlayAccessible.h: random play as a screen reader follows it: accessibility switched on,
// and what it reads of the board and the status line compared with the model.
#pragma once

#include "RandomPlayModel.h"

#include <QString>

class TmainFrm;

namespace RandomPlay {

// Switches Qt's accessibility on for the rest of the process, as a running screen reader does,
// with an update handler that counts the events it would hear. False if it stays off.
bool switchAccessibilityOn();
long long accessibilityUpdates();

// Every cell's accessible name ("Rad 9, kolumn 1: blå") and the status line's, against the
// model; empty when all agree, else one line per difference.
QString accessibleDifferences(TmainFrm& window, const Model& model);

} // namespace RandomPlay
