// tst_inputstates.cpp: keys, shortcuts and assistive actions in the states where a player could
// not act with the mouse: during the fades, behind a dialog, on a hidden board.
#include "Beep.h"
#include "BoardKeyboard.h"
#include "ClearPieces.h"
#include "MainWindowTesting.h"
#include "OffscreenOpacity.h"
#include "PelvarAccessible.h"
#include "aboutWin.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

using namespace MainWindowTesting;

namespace {

const QKeyCombination Space(Qt::Key_Space);

// Everything the board and the game could have changed.
QString gameState(TmainFrm& window)
{
    return QStringLiteral("%1\nred %2 active %3 label \"%4\" beeps %5 clear pieces %6")
        .arg(DrawBoard(Board))
        .arg(int(RedToMove))
        .arg(int(GameActive))
        .arg(window.lblPlayer->text())
        .arg(BeepCount())
        .arg(int(window.playdesk->ClearLook->On()));
}

// "Avsluta" by its shortcut, confirmed: the window fades out with the board hidden.
void quitConfirmed(TmainFrm& window)
{
    ModalDriver driver;
    expectQuestion(driver, QStringLiteral("Avsluta"), Answer::Yes);
    UserInput::windowKey(&window, Qt::CTRL | Qt::Key_Q);
    QTRY_COMPARE(driver.answered(), 1);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(window.CloseTimer->isActive());
}

// The shortcuts of the five buttons, of taking back and playing again and of the clear-pieces
// look, for the tables.
void addShortcutColumn()
{
    QTest::addColumn<int>("shortcut");
}

const QList<std::pair<const char*, QKeyCombination>> shortcuts = {
    {"Ctrl+N", Qt::CTRL | Qt::Key_N}, {"Ctrl+O", Qt::CTRL | Qt::Key_O}, {"Ctrl+R", Qt::CTRL | Qt::Key_R},
    {"F1", QKeyCombination(Qt::Key_F1)}, {"Ctrl+Q", Qt::CTRL | Qt::Key_Q},
    {"Ctrl+Z", Qt::CTRL | Qt::Key_Z}, {"Ctrl+Y", Qt::CTRL | Qt::Key_Y}, {"Ctrl+T", Qt::CTRL | Qt::Key_T},
};

// The dialogs a player can have open over the main window, each opened from its button.
enum class OpenDialog { Question, Options, About, NamePrompt };

} // namespace

Q_DECLARE_METATYPE(OpenDialog)

namespace {

void pressAction(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

class TestInputStates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void boardKeysDoNothingWhileTheWindowFadesOut_data();
    void boardKeysDoNothingWhileTheWindowFadesOut();
    void boardKeysDoNothingWhileTheWindowFadesIn();
    void shortcutsDoNothingBehindAnOpenDialog_data();
    void shortcutsDoNothingBehindAnOpenDialog();
    void assistiveActionsDoOnlyWhatAClickCould_data();
    void assistiveActionsDoOnlyWhatAClickCould();

private:
    std::unique_ptr<TmainFrm> m_window;
};

void TestInputStates::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    SilenceOffscreenOpacityWarnings();
    InstallPelvarAccessibility();
}

void TestInputStates::cleanup()
{
    m_window.reset();
}

void TestInputStates::boardKeysDoNothingWhileTheWindowFadesOut_data()
{
    QTest::addColumn<bool>("gravity");
    QTest::addColumn<int>("key");
    QTest::newRow("Space on the cursor's cell") << false << int(Qt::Key_Space);
    QTest::newRow("Return on the cursor's cell") << false << int(Qt::Key_Return);
    QTest::newRow("a column digit with gravity") << true << int(Qt::Key_3);
    QTest::newRow("an arrow") << false << int(Qt::Key_Left);
}

// Once "Avsluta" is confirmed the board is hidden and no move may be made, though the board
// held the keyboard and its cursor was in use.
void TestInputStates::boardKeysDoNothingWhileTheWindowFadesOut()
{
    QFETCH(bool, gravity);
    QFETCH(int, key);
    startShown(m_window, "Anna", "Bertil", gravity ? turnGravityOn : std::function<void(ToptionsFrm*)>{});
    if (QTest::currentTestFailed())
        return;
    UserInput::windowKey(m_window.get(), QKeyCombination(Qt::Key_Tab));
    UserInput::windowKey(m_window.get(), QKeyCombination(Qt::Key_Down));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window->playdesk));
    QVERIFY(m_window->playdesk->Keyboard->Shown());

    quitConfirmed(*m_window);
    if (QTest::currentTestFailed())
        return;
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    const QString before = gameState(*m_window);
    const QString cursor = QStringLiteral("%1,%2").arg(m_window->playdesk->Keyboard->Row()).arg(m_window->playdesk->Keyboard->Column());
    UserInput::windowKey(m_window.get(), QKeyCombination::fromCombined(key));
    QVERIFY(m_window->CloseTimer->isActive()); // still fading
    QCOMPARE(gameState(*m_window), before);
    QCOMPARE(QStringLiteral("%1,%2").arg(m_window->playdesk->Keyboard->Row()).arg(m_window->playdesk->Keyboard->Column()), cursor);
}

// The board gets the focus before the window has faded in: its keys wait for the fade's end.
void TestInputStates::boardKeysDoNothingWhileTheWindowFadesIn()
{
    QString before;
    QString during;
    StartHooks hooks;
    hooks.showing = [&](TmainFrm& window) {
        QVERIFY(window.OpenTimer->isActive());
        window.playdesk->Keyboard->Engage();
        window.playdesk->show(); // as if shown early: only the fade may hold the keys back
        window.playdesk->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.OpenTimer->isActive());
        before = gameState(window);
        UserInput::windowKey(&window, Space);
        UserInput::windowKey(&window, QKeyCombination(Qt::Key_Up));
        during = gameState(window);
    };
    startShown(m_window, "Anna", "Bertil", {}, hooks);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(during, before);
    QCOMPARE(m_window->playdesk->Keyboard->Row(), 5);
    // Faded in, the same key plays.
    m_window->playdesk->setFocus();
    UserInput::windowKey(m_window.get(), Space);
    QCOMPARE(Board(5, 5), BluePiece);
}

void TestInputStates::shortcutsDoNothingBehindAnOpenDialog_data()
{
    QTest::addColumn<OpenDialog>("dialog");
    QTest::addColumn<bool>("justAnswered");
    addShortcutColumn();
    const QList<std::pair<const char*, OpenDialog>> dialogs = {
        {"question", OpenDialog::Question},
        {"options", OpenDialog::Options},
        {"about box", OpenDialog::About},
        {"name prompt", OpenDialog::NamePrompt},
    };
    for (const auto& [dialogName, dialog] : dialogs) {
        for (const auto& [keyName, key] : shortcuts) {
            QTest::addRow("%s over the %s", keyName, dialogName) << dialog << false << key.toCombined();
            QTest::addRow("%s as the %s closes", keyName, dialogName) << dialog << true << key.toCombined();
        }
    }
}

// A window manager may leave the main window active behind a new dialog, or hand it back for
// a moment between two dialogs of one button: its shortcuts must wait until the dialog and
// the handler that opened it are done. "As it closes" presses the shortcut once the dialog
// has ended, before its handler has gone on.
void TestInputStates::shortcutsDoNothingBehindAnOpenDialog()
{
    QFETCH(OpenDialog, dialog);
    QFETCH(bool, justAnswered);
    QFETCH(int, shortcut);
    startShown(m_window);
    if (QTest::currentTestFailed())
        return;
    // A move to take back and one to play again.
    UserInput::click(cell(*m_window, 9, 1));
    UserInput::click(cell(*m_window, 8, 1));
    UserInput::windowKey(m_window.get(), Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Board(8, 1), Empty);
    TmainFrm& window = *m_window;

    QString unexpected = QStringLiteral("the dialog never opened");
    bool fadingOut = true;
    // Ends the dialog with `result` when the row asks for it, then presses the shortcut on
    // the main window; a dialog still open is made active again afterwards.
    const auto pressBehind = [&](TPelvarDialog* open, TModalResult result) {
        if (justAnswered)
            open->done(result);
        window.activateWindow();
        const QString before = gameState(window);
        {
            ModalDriver second(1000); // closes whatever the shortcut might open, and says so
            UserInput::windowKey(&window, QKeyCombination::fromCombined(shortcut));
            unexpected = second.problems();
        }
        if (gameState(window) != before)
            unexpected += QStringLiteral("a change of the game: ") + gameState(window);
        fadingOut = window.CloseTimer->isActive();
        if (!justAnswered) {
            open->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(open));
        }
    };
    const auto answerWith = [&](TPelvarDialog* open, TModalResult result, QWidget* button) {
        pressBehind(open, result);
        if (!justAnswered)
            UserInput::click(button);
    };

    ModalDriver driver;
    switch (dialog) {
    case OpenDialog::Question:
        driver.expect<TpqbFrm>([&](TpqbFrm* d) { answerWith(d, mrNo, d->btnNo); });
        UserInput::click(window.btnNewGame);
        break;
    case OpenDialog::Options:
        expectQuestion(driver, QStringLiteral("Alternativ"), Answer::Yes);
        driver.expect<ToptionsFrm>([&](ToptionsFrm* d) { answerWith(d, mrOK, d->btnOK); });
        UserInput::click(window.btnOptions);
        break;
    case OpenDialog::About:
        driver.expect<TaboutFrm>([&](TaboutFrm* d) { answerWith(d, mrOK, d->btnOK); });
        UserInput::click(window.btnAbout);
        break;
    case OpenDialog::NamePrompt:
        expectQuestion(driver, QStringLiteral("Nytt spel"), Answer::Yes);
        driver.expect<TpibFrm>([&](TpibFrm* d) { answerWith(d, mrOK, d->btn); });
        driver.expect<TpibFrm>([](TpibFrm*) { UserInput::key(Qt::Key_Return); });
        driver.expect<ToptionsFrm>([](ToptionsFrm*) { UserInput::key(Qt::Key_Return); });
        UserInput::click(window.btnNewGame);
        break;
    }
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY(!fadingOut);
    QVERIFY2(unexpected.isEmpty(), qPrintable(QStringLiteral("the shortcut opened: ") + unexpected));
}

void TestInputStates::assistiveActionsDoOnlyWhatAClickCould_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("onACell");
    for (const char* state : {"fading in", "fading out", "behind the about box"}) {
        QTest::addRow("a cell, %s", state) << QString::fromLatin1(state) << true;
        QTest::addRow("\"Nytt spel\", %s", state) << QString::fromLatin1(state) << false;
    }
}

// An assistive client presses a cell or a button exactly when a mouse could: never on a hidden
// control, during a fade or behind a dialog.
void TestInputStates::assistiveActionsDoOnlyWhatAClickCould()
{
    QFETCH(QString, state);
    QFETCH(bool, onACell);
    QString before;
    QString after;
    QString opened;
    const auto act = [&](TmainFrm& window) {
        before = gameState(window);
        ModalDriver unexpected(1000);
        pressAction(onACell ? cell(window, 9, 5) : static_cast<QWidget*>(window.btnNewGame));
        opened = unexpected.problems();
        after = gameState(window);
    };

    StartHooks hooks;
    if (state == "fading in")
        hooks.showing = [&](TmainFrm& window) {
            QVERIFY(window.OpenTimer->isActive());
            act(window);
        };
    startShown(m_window, "Anna", "Bertil", {}, hooks);
    if (QTest::currentTestFailed())
        return;
    if (state == "fading out") {
        quitConfirmed(*m_window);
        if (QTest::currentTestFailed())
            return;
        act(*m_window);
        QVERIFY(m_window->CloseTimer->isActive());
    } else if (state == "behind the about box") {
        ModalDriver driver;
        driver.expect<TaboutFrm>([&](TaboutFrm* d) {
            act(*m_window);
            d->close();
        });
        UserInput::click(m_window->btnAbout);
        QTRY_COMPARE(driver.answered(), 1);
        QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    }
    QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("the action opened: ") + opened));
    QCOMPARE(after, before);
    if (state == "fading out")
        return;
    // Where a click could reach it, the same action acts.
    if (onACell) {
        pressAction(cell(*m_window, 9, 5));
        QCOMPARE(Board(9, 5), BluePiece);
    } else {
        ModalDriver driver;
        expectQuestion(driver, QStringLiteral("Nytt spel"), Answer::No);
        pressAction(m_window->btnNewGame);
        QCOMPARE(driver.answered(), 1);
    }
}

QTEST_MAIN(TestInputStates)
#include "tst_inputstates.moc"
