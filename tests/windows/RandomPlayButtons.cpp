// RandomPlayButtons.cpp: the random player at the main window's buttons and shortcuts: a new
// game, the options, a scenario, the about box, quitting, and a close from the system.
#include "RandomPlayer.h"
#include "RandomPlaySteps.h"

#include "Beep.h"
#include "BoardLayout.h"
#include "GameSession.h"
#include "FlatButton.h"
#include "GameState.h"
#include "MainWindowTesting.h"
#include "ModalDriver.h"
#include "RandomPlayAccessible.h"
#include "RandomPlayChecks.h"
#include "RandomPlayInput.h"
#include "Random.h"
#include "Scenarios.h"
#include "TickRecorder.h"
#include "UserInput.h"
#include "aboutWin.h"
#include "frame.h"
#include "mainWin.h"
#include "optionsWin.h"
#include "pibWin.h"
#include "pqbWin.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

using UserInput::click;
using UserInput::key;
using UserInput::type;

namespace RandomPlay {

void Player::pressButton(TFlatButton* button)
{
    static const char* const how[] = {"clicked", "double-clicked", "key on", "shortcut for", "accessible press on"};
    note(QStringLiteral("  %1 %2").arg(QLatin1String(how[m_press]), button->objectName()));
    switch (m_press) {
    case KeyOnButton:
        // A key reaches the button that holds the focus.
        UserInput::windowKey(m_window, m_pressKey, m_pressKey == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        return;
    case ShortcutKey:
        for (int i = 0; i < shortcutCount; ++i)
            if (m_window.data()->*shortcut(i).button == button)
                UserInput::windowKey(m_window, shortcut(i).key);
        return;
    case AccessiblePress: RandomPlay::pressAccessibly(button); return;
    default: break;
    }
    // A press moves the focus to the button before its click runs.
    m_focus = button;
    // Anywhere on the button's face, as a player would. The second press of a double-click
    // is no second click.
    const QPoint at(1 + pick(button->width() - 2), 1 + pick(button->height() - 2));
    // When the first click opens a dialog, the second press comes while it is up and the
    // window, blocked, must ignore it.
    if (m_press == DoubleClick && !m_expected.isEmpty()) {
        m_pressBehindDialog = button;
        click(button, at);
    } else if (m_press == DoubleClick) {
        UserInput::doubleClick(button, at);
    } else {
        click(button, at);
    }
}

void Player::pressButtonAs(TFlatButton* button)
{
    if (button == m_window->btnNewGame)
        pressNewGame();
    else if (button == m_window->btnOptions)
        pressOptions();
    else if (button == m_window->btnScenario)
        pressScenario();
    else if (button == m_window->btnAbout)
        pressAbout();
    else
        pressQuit();
}

void Player::pressShortcut()
{
    // Quitting costs two fades: its key is pressed least.
    static const int weights[shortcutCount] = {20, 25, 25, 20, 10};
    int roll = pick(100);
    int which = 0;
    while (roll >= weights[which])
        roll -= weights[which++];
    ++m_stats.shortcuts;
    note(QStringLiteral("shortcut %1").arg(QLatin1String(shortcut(which).name)));
    m_press = ShortcutKey;
    pressButtonAs(m_window.data()->*shortcut(which).button);
}

void Player::pressNewGame()
{
    note(QStringLiteral("Nytt spel"));
    ModalDriver driver;
    // A shortcut or an assistive client asks as a key does; Enter on the focused button is
    // the button's own click.
    const bool byKey = m_press == ShortcutKey || m_press == AccessiblePress;
    const bool go = goesOn(driver, QStringLiteral("Nytt spel"), abandonQuestion, true);
    if (go) {
        ++m_stats.newGames;
        queueNewGameSequence(driver);
    }
    pressButton(m_window->btnNewGame);
    verifyFinishedDriver(driver);
    if (go) {
        // The new game hands the keyboard to the board, its cursor on the centre.
        focusBoardBy(byKey);
        m_model.cursor.toCentre();
    }
    if (go && !QTest::currentTestFailed()) {
        verifyBoardPlacement(*m_window);
        QCOMPARE(m_window->focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    }
}

void Player::pressOptions()
{
    note(QStringLiteral("Alternativ"));
    ModalDriver driver;
    if (goesOn(driver, QStringLiteral("Alternativ"), QStringLiteral("Ändra alternativ under pågående spel?"), true))
        queueOptions(driver);
    pressButton(m_window->btnOptions);
    verifyFinishedDriver(driver);
}

void Player::pressScenario()
{
    note(QStringLiteral("Scenario"));
    ModalDriver driver;
    const bool go = goesOn(driver, QStringLiteral("Alternativ"), QStringLiteral("Starta scenario under pågående spel?"), false);
    pressButton(m_window->btnScenario);
    verifyFinishedDriver(driver);
    if (!go || QTest::currentTestFailed())
        return;
    // The position is chosen at random; it must be exactly one of the seven. Playing blue,
    // the computer may have made its first move on it already: it is taken back meanwhile.
    if (m_model.computer != 0)
        settleComputer();
    if (QTest::currentTestFailed())
        return;
    // Board and the position agree, but for the computer's first move when it plays blue.
    const auto loaded = [this](const TMatrix& position) {
        int differences = 0;
        bool firstMove = true;
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c) {
                if (Board(r, c) == position(r, c))
                    continue;
                ++differences;
                firstMove = firstMove && m_model.computer == 1 && position(r, c) == 0 && Board(r, c) == 1;
            }
        }
        return differences == 0 || (differences == 1 && firstMove);
    };
    int found = -1;
    int matches = 0;
    for (int k = 0; k < ScenarioCount; ++k) {
        if (loaded(ScenarioPositions[k])) {
            found = k;
            ++matches;
        }
    }
    QVERIFY2(matches == 1, qPrintable(QStringLiteral("the board after Scenario matches %1 built-in positions:\n%2")
                                          .arg(matches)
                                          .arg(DrawBoard(Board))));
    ++m_stats.scenarios;
    note(QStringLiteral("  scenario %1 loaded").arg(found));
    m_model.load(ScenarioPositions[found]);
    m_model.label = m_model.blueName;
    m_model.redToMove = false;
    m_model.active = true;
    m_model.cursor.toCentre();
}

void Player::pressAbout()
{
    const int way = pick(3);
    static const char* const ways[] = {"OK clicked", "Enter", "title-bar close"};
    note(QStringLiteral("Om... answered by %1").arg(QLatin1String(ways[way])));
    ModalDriver driver;
    m_expected << QStringLiteral("about box");
    driver.expect<TaboutFrm>(
        [this, way](TaboutFrm* dialog) {
            beforeAnswer(dialog);
            m_seen << QStringLiteral("about box");
            if (way == 0)
                click(dialog->btnOK);
            else if (way == 1)
                key(Qt::Key_Return);
            else
                dialog->close();
        },
        QStringLiteral("Om Pelvar"));
    pressButton(m_window->btnAbout);
    verifyFinishedDriver(driver);
}

void Player::pressQuit()
{
    note(QStringLiteral("Avsluta"));
    QPointer<TmainFrm> guard = m_window;
    // Every tick of the fade-out, from the first: a tick may come before the click returns.
    // No dialog may open while the window fades: every button is hidden.
    const TickRecorder<QString> fadeOut(m_window->CloseTimer, [guard] {
        const QWidget* modal = QApplication::activeModalWidget();
        return QString::number(guard->Opacity()) + (modal ? QStringLiteral(" under ") + modal->windowTitle() : QString());
    });
    {
        ModalDriver driver;
        const bool go = goesOn(driver, QStringLiteral("Avsluta"), abandonQuestion, true);
        pressButton(m_window->btnExit);
        verifyFinishedDriver(driver);
        if (QTest::currentTestFailed())
            return;
        if (!go) {
            QVERIFY(fadeOut.ticks.isEmpty());
            QVERIFY(!m_window->CloseTimer->isActive());
            QCOMPARE(m_window->Opacity(), 255);
            return;
        }
    }
    // Fading out: only the background is left, from opacity 255 down by 10 every tick.
    QVERIFY(guard);
    for (QWidget* control : guard->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != guard->bg)
            QVERIFY2(!control->isVisible(), qPrintable(control->objectName()));
    }
    QCOMPARE(QString::number(guard->Opacity()), fadeOut.ticks.isEmpty() ? QStringLiteral("255") : fadeOut.ticks.last());
    // Clicks where the board and the buttons were meet the background, and keys, even the
    // one that quit repeating as a held key does, meet no control: nothing changes and the
    // fade runs on undisturbed.
    for (int i = pick(4); i > 0 && guard && guard->isVisible(); --i) {
        if (chance(30)) {
            disturb(QStringLiteral("during the fade-out"));
        } else if (chance(50)) {
            if (chance(50))
                click(guard->playdesk, randomFramePoint());
            else
                click(guard->btnExit);
        } else {
            UserInput::windowKey(guard, chance(50) ? Qt::Key_Space : Qt::Key_Return);
        }
    }
    QCOMPARE(BeepCount(), m_model.beeps);
    // Now and then the system closes the window in mid-fade: it goes at once.
    const bool cut = chance(20);
    if (cut && guard && guard->isVisible()) {
        note(QStringLiteral("  the system closes the fading window"));
        guard->close();
    }
    waitForClose(guard, QStringLiteral("the fade-out"));
    QStringList expected;
    for (int value = 245; value >= 5; value -= 10)
        expected << QString::number(value);
    if (cut) {
        QVERIFY(fadeOut.ticks.size() <= expected.size());
        expected = expected.mid(0, fadeOut.ticks.size());
    }
    QVERIFY2(m_strays.isEmpty(), qPrintable(QStringLiteral("dialogs opened during the fade-out: ") + m_strays.join(QStringLiteral("; "))));
    QCOMPARE(fadeOut.ticks, expected);
    if (!QTest::currentTestFailed())
        openWindow();
}

// A close request from the system closes the window at once, without a question.
void Player::closeFromSystem()
{
    note(QStringLiteral("the system closes the window"));
    QPointer<TmainFrm> guard = m_window;
    ModalDriver driver;
    m_window->close();
    waitForClose(guard, QStringLiteral("a system close"));
    verifyFinishedDriver(driver);
    if (!QTest::currentTestFailed())
        openWindow();
}

} // namespace RandomPlay
