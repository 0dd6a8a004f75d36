// RandomPlayInput.h: what random play presses besides the mouse: the board's keys, the main
// window's five shortcuts, the board's shortcuts and the accessible "press" action, and a
// watch for dialogs that such a press opens where none may open.
#pragma once

#include "RandomPlayModel.h"

#include <QKeyCombination>
#include <QString>

#include <functional>

class QWidget;
class TFlatButton;
class TmainFrm;

namespace RandomPlay {

// A key the board answers to, as the player presses it.
struct BoardKeyPress {
    QKeyCombination key;
    BoardKey meaning;
    int digit; // 1..9 for BoardKey::Digit
    QString name;
};
// The `index`-th of the board's keys: arrows, Home, End, 1..9, Enter, keypad Enter, Space.
BoardKeyPress boardKeyPress(int index);
inline constexpr int boardKeyCount = 18;

// The five shortcuts, each standing for one of the window's buttons.
struct Shortcut {
    QKeyCombination key;
    TFlatButton* TmainFrm::*button;
    const char* name;
};
inline constexpr int shortcutCount = 5;
const Shortcut& shortcut(int index);

// The board's own shortcuts: a move taken back, made again (two keys), a hint, the clear pieces.
enum class BoardAction { TakeBack, PlayAgain, Hint, ClearPieces };
struct BoardShortcut {
    QKeyCombination key;
    BoardAction action;
    const char* name;
};
inline constexpr int boardShortcutCount = 5;
const BoardShortcut& boardShortcut(int index);

// The accessible "press" action of a button or a board cell, as a screen reader invokes it.
void pressAccessibly(QWidget* control);

// Runs `press`, which must open no dialog: any modal dialog other than `allowed` that comes up
// within it is closed again after `graceMs` and described in the result, which is empty when
// none came.
QString pressOpeningNothing(const std::function<void()>& press, QWidget* allowed = nullptr, int graceMs = 1000);

} // namespace RandomPlay
