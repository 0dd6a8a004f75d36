// PelvarAccessible.h: roles, Swedish names and states of the game's own controls for
// screen readers, through Qt's accessibility layer.
#pragma once

// Installs the interfaces for the board, the flat buttons, the link, the player label and
// the clock. Call once the application object exists; calling again changes nothing.
void InstallPelvarAccessibility();
