// UserInput.h: input delivered the way the user's would be: keys to the focused widget, and
// the mouse through the window system, so that Qt itself turns two quick presses into press,
// release, double-click, release, as it does for a real mouse.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace UserInput {

// A key press and release to whichever widget has the keyboard focus.
void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A key press and release to the window that holds `widget`, through the window system as a
// real key comes: Qt routes it to the focused widget, and the window's shortcuts see it first.
void windowKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void windowKey(QWidget* widget, QKeyCombination combination);

// Types `text` into the widget that has the keyboard focus: printable ASCII as key presses,
// the other Latin-1 letters as a Swedish keyboard sends them (the key of the capital letter,
// carrying the character typed), anything else (astral characters, other scripts, combining
// marks, control characters) as an input method commits it, one code point at a time.
void type(const QString& text);

// Mouse buttons at `pos` in `target`, its centre by default; the target's window must be shown.
inline constexpr QPoint centre(-1, -1);
void click(QWidget* target, QPoint pos = centre, Qt::MouseButton button = Qt::LeftButton);
void doubleClick(QWidget* target, QPoint pos = centre, Qt::MouseButton button = Qt::LeftButton);
void press(QWidget* target, QPoint pos = centre, Qt::MouseButton button = Qt::LeftButton);
void release(QWidget* target, QPoint pos = centre, Qt::MouseButton button = Qt::LeftButton);
// The mouse moved to `pos` in `target` with no button held.
void move(QWidget* target, QPoint pos = centre);

} // namespace UserInput
