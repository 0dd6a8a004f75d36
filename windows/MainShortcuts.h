// MainShortcuts.h: keys for the main window's buttons, which stay out of the Tab chain.
#pragma once

#include <QKeyCombination>

#include <functional>

class QWidget;
class TFlatButton;

// A shortcut on the window that runs `button`'s click, questions included, and only when
// the button could be clicked. The keys are in the window's table of buttons.
void InstallMainShortcut(QWidget& window, TFlatButton& button, QKeyCombination key);
// Ctrl+Z takes the last move back, Ctrl+Shift+Z and Ctrl+Y make it again, Ctrl+H shows a hint,
// only when a move could be made.
struct TBoardActions {
    std::function<bool()> takeBack;
    std::function<bool()> playAgain;
    std::function<bool()> hint;
    std::function<bool()> clearPieces;
};
void InstallBoardShortcuts(QWidget& window, QWidget& board, const TBoardActions& actions);
