// PlayerInput.cpp: the one test every key, shortcut and assistive action passes before it acts.
#include "PlayerInput.h"

#include "mainWin.h"

#include <QApplication>
#include <QWidget>

namespace {
int keyboardOrigins = 0;
}

bool TakesPlayerInput(const QWidget& control)
{
    if (!control.isVisible() || !control.isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && control.window() != modal)
        return false; // a dialog is up: only its own controls answer
    if (const auto* main = qobject_cast<const TmainFrm*>(control.window()))
        return main->TakesInput();
    return true;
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
