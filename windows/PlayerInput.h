// PlayerInput.h: whether a player could act on a control right now, and whether the action
// under way came from the keyboard rather than the mouse.
#pragma once

class QWidget;

// True when a mouse click or a key could reach `control` now: it is shown and enabled, no
// modal dialog other than its own window is open, and when it belongs to the main window,
// that window has faded in, is not fading out and runs none of its buttons' handlers.
// Shortcuts, the board's keys and assistive clients act only when this holds.
bool TakesPlayerInput(const QWidget& control);
// What a window tells the gate: whether its own state (faded in, not fading out, no handler or
// dialog of its own running) lets a player act on its controls. A window that never says so
// always does.
void SetWindowTakesInput(QWidget& window, bool takes);
// What a window tells once it has begun to close (its fade-out): from then on a screen reader
// no longer sees it as the active window.
void SetWindowClosing(QWidget& window);
bool WindowClosing(const QWidget& window);

// While one exists, what runs was asked for by a key or an assistive client, not the mouse:
// a new game started that way shows the keyboard cursor at once.
class TKeyboardOrigin {
public:
    TKeyboardOrigin();
    ~TKeyboardOrigin();
    TKeyboardOrigin(const TKeyboardOrigin&) = delete;
    TKeyboardOrigin& operator=(const TKeyboardOrigin&) = delete;

    static bool Active();
};
