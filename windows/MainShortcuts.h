// MainShortcuts.h: keys for the main window's buttons, which stay out of the Tab chain.
#pragma once

#include <QKeyCombination>

class TFlatButton;
class TmainFrm;

// A shortcut on the window that runs `button`'s click, questions included, and only when
// the button could be clicked. The keys are in the window's table of buttons.
void InstallMainShortcut(TmainFrm& window, TFlatButton& button, QKeyCombination key);
// Ctrl+Z takes the last move back, Ctrl+Shift+Z and Ctrl+Y make it again, Ctrl+H shows a hint,
// only when a move could be made.
void InstallBoardShortcuts(TmainFrm& window);
