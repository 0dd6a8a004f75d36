// MainShortcuts.cpp: one shortcut per main-window button, handing over to the button's click.
#include "MainShortcuts.h"

#include "Events.h"
#include "FlatButton.h"
#include "PlayerInput.h"
#include "mainWin.h"

#include <QKeySequence>
#include <QShortcut>

void InstallMainShortcut(TmainFrm& window, TFlatButton& button, QKeyCombination key)
{
    auto* shortcut = new QShortcut(QKeySequence(key), &window);
    shortcut->setObjectName(QStringLiteral("shortcut_") + button.objectName());
    // Only when the button itself could be clicked: not during the fades, not while a
    // dialog is up or another button's handler runs.
    QObject::connect(shortcut, &QShortcut::activated, &button, [button = &button] {
        if (!TakesPlayerInput(*button))
            return;
        const TKeyboardOrigin byKey;
        CallHandler(button->OnClick, button);
    });
}
