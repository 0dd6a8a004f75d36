// PlayerInput.cpp: the one test every key, shortcut and assistive action passes before it acts.
#include "PlayerInput.h"

#include <QApplication>
#include <QWidget>

namespace {
int keyboardOrigins = 0;
constexpr char TakesInputProperty[] = "pelvarTakesInput";
constexpr char ClosingProperty[] = "pelvarClosing";
} // namespace

void SetWindowClosing(QWidget& window)
{
    window.setProperty(ClosingProperty, true);
}

bool WindowClosing(const QWidget& window)
{
    return window.property(ClosingProperty).toBool();
}

void SetWindowTakesInput(QWidget& window, bool takes)
{
    window.setProperty(TakesInputProperty, takes);
}

bool TakesPlayerInput(const QWidget& control)
{
    if (!control.isVisible() || !control.isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && control.window() != modal)
        return false; // a dialog is up: only its own controls answer
    const QVariant windowSays = control.window()->property(TakesInputProperty);
    return !windowSays.isValid() || windowSays.toBool();
}

TKeyboardOrigin::TKeyboardOrigin()
{
    ++keyboardOrigins;
}

TKeyboardOrigin::~TKeyboardOrigin()
{
    --keyboardOrigins;
}

bool TKeyboardOrigin::Active()
{
    return keyboardOrigins > 0;
}
