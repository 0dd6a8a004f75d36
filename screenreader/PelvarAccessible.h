// PelvarAccessible.h: roles, Swedish names and states of the game's own controls for
// screen readers, through Qt's accessibility layer.
#pragma once

// Installs the interfaces for the board, the flat buttons, the link, the player label and
// the clock. Call once the application object exists; calling again changes nothing.
void InstallPelvarAccessibility();

class QWidget;

// Tells a screen reader again whether `window` is the active window, as its accessible state
// now says: a window fading out is not, though it took the activation as a dialog closed.
void ReportWindowActivity(QWidget& window);
