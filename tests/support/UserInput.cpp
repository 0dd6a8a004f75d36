// UserInput.cpp: keys, typing and mouse buttons sent as the window system would send them.
#include "UserInput.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace UserInput {

namespace {

// Recording the failure does not leave the function, so the null still reaches the caller, which
// must check it before sending keys.
QWidget* focused()
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        QTest::qFail("no widget has the keyboard focus", __FILE__, __LINE__);
    return target;
}

// Control characters and DEL (0x7f) fall outside, so a tab or line break in typed text is
// committed as text and not pressed as a key.
bool printableAscii(char16_t unit)
{
    return unit >= 0x20 && unit < 0x7f;
}

bool latin1Letter(char16_t unit)
{
    return unit >= 0xa0 && unit <= 0xff;
}

// Runs `send` with the target's window and the point in it; fails the test when the window
// has not been shown.
template <class Send>
void mouse(QWidget* target, QPoint pos, Send send)
{
    // `centre` is a marker, not a real point, so it is resolved before any mapping: a 100 by 30
    // widget gives (49, 14).
    if (pos == centre)
        pos = target->rect().center();
    QWindow* window = target->window()->windowHandle();
    if (!window) {
        QTest::qFail("the clicked widget's window has not been shown", __FILE__, __LINE__);
        return;
    }
    // The event goes to the top-level window, so the point must be in its coordinates: (5, 5) in a
    // child at (20, 10) becomes (25, 15).
    send(window, target->mapTo(target->window(), pos));
}

QWindow* shownWindow(QWidget* widget)
{
    QWindow* window = widget->window()->windowHandle();
    if (!window)
        QTest::qFail("the window for the key has not been shown", __FILE__, __LINE__);
    return window;
}

} // namespace

void key(int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* target = focused())
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void windowKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers)
{
    // `widget` only picks the window; Qt routes the key inside it, so another widget may receive
    // it.
    if (QWindow* window = shownWindow(widget))
        QTest::keyClick(window, static_cast<Qt::Key>(key), modifiers);
}

void windowKey(QWidget* widget, QKeyCombination combination)
{
    windowKey(widget, combination.key(), combination.keyboardModifiers());
}

void type(const QString& text)
{
    // Focus is read once: if a key moves it midway, the remaining characters still go to the first
    // widget.
    QWidget* target = focused();
    if (!target)
        return;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair must stay whole: "a😀" has size 3 and gives pieces of length 1 and 2.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString piece = text.mid(i, length);
        const char16_t unit = piece[0].unicode();
        if (length == 1 && printableAscii(unit)) {
            QTest::keyClick(target, static_cast<char>(unit));
        } else if (length == 1 && latin1Letter(unit)) {
            // Qt names letter keys by their capitals, so é is sent as key É (0xc9) with the text
            // é.
            QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(piece[0].toUpper().unicode()), piece, {});
        } else {
            QInputMethodEvent event;
            event.setCommitString(piece);
            QApplication::sendEvent(target, &event);
        }
        i += length;
    }
}

void click(QWidget* target, QPoint pos, Qt::MouseButton button)
{
    mouse(target, pos, [button](QWindow* window, QPoint at) { QTest::mouseClick(window, button, {}, at); });
}

void doubleClick(QWidget* target, QPoint pos, Qt::MouseButton button)
{
    mouse(target, pos, [button](QWindow* window, QPoint at) { QTest::mouseDClick(window, button, {}, at); });
}

void press(QWidget* target, QPoint pos, Qt::MouseButton button)
{
    // The button stays down until `release`, so a `move` in between is a drag.
    mouse(target, pos, [button](QWindow* window, QPoint at) { QTest::mousePress(window, button, {}, at); });
}

void release(QWidget* target, QPoint pos, Qt::MouseButton button)
{
    mouse(target, pos, [button](QWindow* window, QPoint at) { QTest::mouseRelease(window, button, {}, at); });
}

void move(QWidget* target, QPoint pos)
{
    mouse(target, pos, [](QWindow* window, QPoint at) { QTest::mouseMove(window, at); });
}

} // namespace UserInput
