// PlayerInput.cpp: the one test every key, shortcut and assistive action passes before it acts.
#include "PlayerInput.h"

#include "Events.h"
#include "FlatButton.h"

#include <QApplication>
#include <QWidget>

TKeyboardOrigin::Scope::Scope(TKeyboardOrigin* origin)
    : m_origin(origin)
{
    if (m_origin)
        ++m_origin->m_scopes;
}

TKeyboardOrigin::Scope::~Scope()
{
    if (m_origin)
        --m_origin->m_scopes;
}

TInputWindow* InputWindowOf(const QWidget& control)
{
    return dynamic_cast<TInputWindow*>(control.window());
}

bool TakesPlayerInput(const QWidget& control)
{
    if (!control.isVisible() || !control.isEnabled())
        return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && control.window() != modal)
        return false; // a dialog is up: only its own controls answer
    const TInputWindow* window = InputWindowOf(control);
    return !window || window->TakesInput();
}

void PressFromKeyboard(TFlatButton& button)
{
    if (!TakesPlayerInput(button))
        return; // nothing a click could do now
    TInputWindow* window = InputWindowOf(button);
    const TKeyboardOrigin::Scope byKey(window ? window->KeyboardOrigin() : nullptr);
    CallHandler(button.OnClick, &button);
}
