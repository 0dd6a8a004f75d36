// MainShortcuts.cpp: one shortcut per main-window button, handing over to the button's click.
#include "MainShortcuts.h"

#include "Events.h"
#include "FlatButton.h"
#include "PlayerInput.h"
#include "mainWin.h"

#include <QKeySequence>
#include <QShortcut>

namespace {

struct ButtonKey {
    TFlatButton* TmainFrm::*button;
    QKeyCombination key;
};

// Written out rather than taken from the platform's standard keys, which leave some empty.
const ButtonKey buttonKeys[] = {
    {&TmainFrm::btnNewGame, Qt::CTRL | Qt::Key_N},
    {&TmainFrm::btnOptions, Qt::CTRL | Qt::Key_O},
    {&TmainFrm::btnScenario, Qt::CTRL | Qt::Key_R},
    {&TmainFrm::btnAbout, QKeyCombination(Qt::Key_F1)},
    {&TmainFrm::btnExit, Qt::CTRL | Qt::Key_Q},
};

} // namespace

void InstallMainShortcuts(TmainFrm& window)
{
    for (const ButtonKey& entry : buttonKeys) {
        TFlatButton* button = window.*entry.button;
        auto* shortcut = new QShortcut(QKeySequence(entry.key), &window);
        shortcut->setObjectName(QStringLiteral("shortcut_") + button->objectName());
        // Only when the button itself could be clicked: not during the fades, not while a
        // dialog is up or another button's handler runs.
        QObject::connect(shortcut, &QShortcut::activated, button, [button] {
            if (!TakesPlayerInput(*button))
                return;
            const TKeyboardOrigin byKey;
            CallHandler(button->OnClick, button);
        });
    }
}
