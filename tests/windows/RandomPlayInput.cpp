// RandomPlayInput.cpp: the board's keys, the shortcuts, the accessible press and the stray-dialog watch.
#include "RandomPlayInput.h"

#include "FlatButton.h"
#include "mainWin.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace RandomPlay {

// Turns a random index into something to press, and presses it under watch. The three lookups do
// not check their index, so a caller must stay below the matching count in the header.
// pressAccessibly fails the running test when a control offers no actions, while
// pressOpeningNothing only reports the dialogs it saw and leaves the verdict to its caller.
BoardKeyPress boardKeyPress(int index)
{
    switch (index) {
    case 0: return {QKeyCombination(Qt::Key_Left), BoardKey::Left, 0, QStringLiteral("Left")};
    case 1: return {QKeyCombination(Qt::Key_Right), BoardKey::Right, 0, QStringLiteral("Right")};
    case 2: return {QKeyCombination(Qt::Key_Up), BoardKey::Up, 0, QStringLiteral("Up")};
    case 3: return {QKeyCombination(Qt::Key_Down), BoardKey::Down, 0, QStringLiteral("Down")};
    case 4: return {QKeyCombination(Qt::Key_Home), BoardKey::Home, 0, QStringLiteral("Home")};
    case 5: return {QKeyCombination(Qt::Key_End), BoardKey::End, 0, QStringLiteral("End")};
    case 6: return {QKeyCombination(Qt::Key_Return), BoardKey::Claim, 0, QStringLiteral("Enter")};
    // Qt reports the keypad's Enter as Key_Enter with the keypad modifier, a different key from
    // Key_Return.
    case 7: return {QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter), BoardKey::Claim, 0, QStringLiteral("keypad Enter")};
    case 8: return {QKeyCombination(Qt::Key_Space), BoardKey::Claim, 0, QStringLiteral("Space")};
    default: {
        // Indexes 9 to 17 give the digits 1 to 9: index 12 is digit 4, and Qt::Key_0 + 4 is
        // Qt::Key_4.
        const int digit = index - 8;
        return {QKeyCombination(Qt::Key(Qt::Key_0 + digit)), BoardKey::Digit, digit, QString::number(digit)};
    }
    }
}

const Shortcut& shortcut(int index)
{
    // Static, so the returned reference stays valid after the call. The buttons are member
    // pointers, which lets one table serve whichever window the caller applies them to.
    static const Shortcut shortcuts[shortcutCount] = {
        {Qt::CTRL | Qt::Key_N, &TmainFrm::btnNewGame, "Ctrl+N"},
        {Qt::CTRL | Qt::Key_O, &TmainFrm::btnOptions, "Ctrl+O"},
        {Qt::CTRL | Qt::Key_R, &TmainFrm::btnScenario, "Ctrl+R"},
        {QKeyCombination(Qt::Key_F1), &TmainFrm::btnAbout, "F1"},
        {Qt::CTRL | Qt::Key_Q, &TmainFrm::btnExit, "Ctrl+Q"},
    };
    return shortcuts[index];
}

const BoardShortcut& boardShortcut(int index)
{
    static const BoardShortcut shortcuts[boardShortcutCount] = {
        {Qt::CTRL | Qt::Key_Z, BoardAction::TakeBack, "Ctrl+Z"},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, BoardAction::PlayAgain, "Ctrl+Shift+Z"},
        {Qt::CTRL | Qt::Key_Y, BoardAction::PlayAgain, "Ctrl+Y"},
        {Qt::CTRL | Qt::Key_H, BoardAction::Hint, "Ctrl+H"},
        {Qt::CTRL | Qt::Key_T, BoardAction::ClearPieces, "Ctrl+T"},
    };
    return shortcuts[index];
}

void pressAccessibly(QWidget* control)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QAccessibleActionInterface* actions = accessible ? accessible->actionInterface() : nullptr;
    if (!actions) {
        // qFail records the failure but does not leave the function, hence the return before the
        // null pointer would be used.
        QTest::qFail(qPrintable(QStringLiteral("%1 has no accessible actions").arg(control->objectName())), __FILE__, __LINE__);
        return;
    }
    actions->doAction(QAccessibleActionInterface::pressAction());
}

QString pressOpeningNothing(const std::function<void()>& press, QWidget* allowed, int graceMs)
{
    QStringList strays;
    QElapsedTimer since;
    // A QPointer turns null when its dialog is destroyed, so a later dialog at the same address
    // still counts as a new one.
    QPointer<QWidget> seen;
    // Declared after what its handler captures by reference, so it is destroyed before them.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == allowed || !modal->isVisible())
            return;
        // A dialog is noted once, at first sight, and its grace time starts then. Once that has
        // passed, each further tick asks it to close, until it is gone.
        if (modal != seen) {
            seen = modal;
            since.start();
            strays << QStringLiteral("%1 \"%2\" opened").arg(QString::fromLatin1(modal->metaObject()->className()), modal->windowTitle());
        } else if (since.elapsed() > graceMs) {
            modal->close();
        }
    });
    watch.start();
    // A modal dialog run from here blocks in its own event loop; that loop delivers the timer's
    // ticks, and closing the dialog lets this call return.
    press();
    watch.stop();
    return strays.join(QStringLiteral("; "));
}

} // namespace RandomPlay
