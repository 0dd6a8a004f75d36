// StandardLook.h: the look the game's windows keep whatever the desktop's theme: the standard
// colour scheme in every colour group, and one widget style.
#pragma once

#include <QPalette>

class QStyle;
class QWidget;

// Every role of every colour group (active, inactive, disabled) in the standard colour scheme:
// black text on white fields and light grey windows, a blue selection.
QPalette StandardPalette();

// The style every widget of the game's windows is drawn and measured with. One instance for
// the whole run, owned by the application.
QStyle* StandardStyle();

// Gives `window` the standard palette and keeps the standard style on it and on every widget
// inside it, those created later included. A desktop theme, a style or a palette set on the
// application then changes no pixel of it. Call it before the window's own colours are set.
void HoldStandardLook(QWidget& window);
