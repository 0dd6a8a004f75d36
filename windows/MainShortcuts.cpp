// MainShortcuts.cpp: one shortcut per main-window button, handing over to the button's click,
// and the board's keys for taking moves back, making them again and a hint.
#include "MainShortcuts.h"

#include "Events.h"
#include "FlatButton.h"
#include "PlayerInput.h"
#include "frame.h"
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

namespace {

// Taking moves back, playing them again and a hint, as the GNOME and KDE games have them, and
// the clear-pieces look ("Tydliga pjäser").
struct BoardKey {
    bool (TFrame1::*action)();
    QKeyCombination key;
    const char* name;
};

const BoardKey boardKeys[] = {
    {&TFrame1::TakeBack, Qt::CTRL | Qt::Key_Z, "shortcut_takeBack"},
    {&TFrame1::PlayAgain, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "shortcut_playAgain"},
    {&TFrame1::PlayAgain, Qt::CTRL | Qt::Key_Y, "shortcut_playAgainY"},
    {&TFrame1::ShowHint, Qt::CTRL | Qt::Key_H, "shortcut_hint"},
    {&TFrame1::ToggleClearPieces, Qt::CTRL | Qt::Key_T, "shortcut_clearPieces"},
};

} // namespace

void InstallBoardShortcuts(TmainFrm& window)
{
    for (const BoardKey& entry : boardKeys) {
        auto* shortcut = new QShortcut(QKeySequence(entry.key), &window);
        shortcut->setObjectName(QString::fromLatin1(entry.name));
        TFrame1* board = window.playdesk;
        // As a move could be made: not during the fades, not while a dialog is up.
        QObject::connect(shortcut, &QShortcut::activated, board, [board, action = entry.action] {
            if (TakesPlayerInput(*board))
                (board->*action)();
        });
    }
}
