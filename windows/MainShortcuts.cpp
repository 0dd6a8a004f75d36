// MainShortcuts.cpp: one shortcut per main-window button, handing over to the button's click,
// and the board's keys for taking moves back, making them again and a hint.
#include "MainShortcuts.h"

#include "FlatButton.h"
#include "PlayerInput.h"

#include <QKeySequence>
#include <QShortcut>

void InstallMainShortcut(QWidget& window, TFlatButton& button, QKeyCombination key)
{
    auto* shortcut = new QShortcut(QKeySequence(key), &window);
    shortcut->setObjectName(QStringLiteral("shortcut_") + button.objectName());
    // Only when the button itself could be clicked: not during the fades, not while a
    // dialog is up or another button's handler runs.
    QObject::connect(shortcut, &QShortcut::activated, &button, [button = &button] { PressFromKeyboard(*button); });
}

namespace {

// Taking moves back, playing them again and a hint, as the GNOME and KDE games have them, and
// the clear-pieces look ("Tydliga pjäser").
struct BoardKey {
    std::function<bool()> TBoardActions::*action;
    QKeyCombination key;
    const char* name;
};

const BoardKey boardKeys[] = {
    {&TBoardActions::takeBack, Qt::CTRL | Qt::Key_Z, "shortcut_takeBack"},
    {&TBoardActions::playAgain, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "shortcut_playAgain"},
    {&TBoardActions::playAgain, Qt::CTRL | Qt::Key_Y, "shortcut_playAgainY"},
    {&TBoardActions::hint, Qt::CTRL | Qt::Key_H, "shortcut_hint"},
    {&TBoardActions::clearPieces, Qt::CTRL | Qt::Key_T, "shortcut_clearPieces"},
};

} // namespace

void InstallBoardShortcuts(QWidget& window, QWidget& board, const TBoardActions& actions)
{
    for (const BoardKey& entry : boardKeys) {
        auto* shortcut = new QShortcut(QKeySequence(entry.key), &window);
        shortcut->setObjectName(QString::fromLatin1(entry.name));
        // As a move could be made: not during the fades, not while a dialog is up.
        QObject::connect(shortcut, &QShortcut::activated, &board, [board = &board, action = actions.*entry.action] {
            if (TakesPlayerInput(*board))
                action();
        });
    }
}
