// PlayerInput.h: whether a player could act on a control right now, and whether the action
// under way came from the keyboard rather than the mouse.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class TFlatButton;

// Whether what runs was asked for by a key or an assistive client, not the mouse: a new game
// started that way shows the keyboard cursor at once. A window owns one; whoever acts for a
// key holds a Scope on it while the action runs, and the window asks Active().
class TKeyboardOrigin : public QObject {
public:
    explicit TKeyboardOrigin(QObject* owner)
        : QObject(owner)
    {
    }

    class Scope {
    public:
        // `origin` may be null: a window without one has nothing to tell.
        explicit Scope(TKeyboardOrigin* origin);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        QPointer<TKeyboardOrigin> m_origin; // the action may destroy the window, and it with it
    };

    bool Active() const { return m_scopes > 0; }

private:
    int m_scopes = 0; // a count, not a flag: scopes may nest
};

// What a window with a state of its own tells the input gate and a screen reader. The gate
// finds it on a control's window; a window that does not implement it always takes input,
// never closes and keeps no keyboard origin.
class TInputWindow {
public:
    // Whether its own state (faded in, not closing, no handler or dialog of its own running)
    // lets a player act on its controls.
    virtual bool TakesInput() const = 0;
    // From the moment it began to close (its fade-out) on: a screen reader no longer sees it
    // as the active window.
    virtual bool Closing() const = 0;
    // What a key or an assistive press on its controls holds while the control's action runs.
    virtual TKeyboardOrigin* KeyboardOrigin() = 0;

protected:
    ~TInputWindow() = default;
};

// The window `control` lies in, when that window has a state of its own; null otherwise.
TInputWindow* InputWindowOf(const QWidget& control);

// True when a mouse click or a key could reach `control` now: it is shown and enabled, no
// modal dialog other than its own window is open, and its window takes input.
// Shortcuts, the board's keys and assistive clients act only when this holds.
bool TakesPlayerInput(const QWidget& control);

// What a key or an assistive client does to a button: its click, when a click could reach it,
// run with its window's keyboard origin held.
void PressFromKeyboard(TFlatButton& button);
