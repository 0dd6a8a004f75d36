// MainWindowTesting.h: shared by the main-window tests: a new game's dialogs answered, snapshots, pointers.
#pragma once

#include "AsciiBoard.h"
#include "BoardCells.h"
#include "BoardLayout.h"
#include "EngineWorker.h"
#include "FlatButton.h"
#include "GameSession.h"
#include "GameState.h"
#include "GameWiring.h"
#include "GradientControl.h"
#include "ModalDriver.h"
#include "RuleDescription.h"
#include "StatusAnnouncement.h"
#include "StretchedImage.h"
#include "frame.h"
#include "mainWin.h"
#include "optionsWin.h"
#include "pibWin.h"
#include "pqbWin.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace MainWindowTesting {

// A main window put together as the program does it: its game session beneath it, the
// announcements listening.
inline std::unique_ptr<TmainFrm> newMainWindow()
{
    auto window = std::make_unique<TmainFrm>();
    WireGame(*window);
    return window;
}

inline TGameSession& sessionOf(const TmainFrm& window)
{
    auto* session = window.findChild<TGameSession*>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT(session);
    return *session;
}

// Whether the session's one search beside the interface runs: the computer's or a hint's. One
// answered or dropped no longer runs; its answer may still wait in the event queue.
inline bool searchRunning(const TmainFrm& window)
{
    const auto* worker = sessionOf(window).findChild<TEngineWorker*>(QStringLiteral("engineWorker"));
    Q_ASSERT(worker);
    return worker->Busy();
}

// Whether a hint is still being searched for: the search runs while the computer is not the
// one thinking.
inline bool hintSearchRunning(const TmainFrm& window)
{
    return !sessionOf(window).Busy() && searchRunning(window);
}

inline QSize screenSize()
{
    return QGuiApplication::primaryScreen()->geometry().size();
}

// What the dialogs of one new game showed when they opened.
struct NewGameSeen {
    QStringList prompts;         // the prompt lines, blue then red
    QStringList defaults;        // the text in the name field at opening
    QStringList selected;        // the selected part of each default at opening
    QList<QWidget*> owners;      // parent of every dialog, prompts and options
    QString optionsN;            // the options dialog's "N i rad" caption at opening
    QList<bool> optionsDown;     // Fill, Hor, Vert, DP, DM as they opened
    QList<bool> windowVisible;   // whether the main window was visible behind each dialog
    QStringList clockText;       // the clock's text while each prompt was open
    QStringList confirmed;       // the text in the name field as Enter confirmed it
};

// How a name goes into the prompt of `player` (0 blue, 1 red) before Enter; by default it is
// typed over the selected default.
using EnterName = std::function<void(int player, const QString& name)>;

// Queues the three dialogs of a new game: two name prompts answered by typing `blue` and
// `red` (an empty string keeps the offered default), or as `enter` puts them in, and Enter,
// then the options dialog: `options` answers it (and must close it), or else Enter on "OK".
inline void expectNewGame(ModalDriver& driver, TmainFrm* window, const QString& blue,
                          const QString& red, NewGameSeen* seen = nullptr,
                          std::function<void(ToptionsFrm*)> options = {}, EnterName enter = {})
{
    const auto prompt = [seen, window, enter](int player, const QString& name) {
        return [seen, window, enter, player, name](TpibFrm* dialog) {
            if (seen) {
                seen->prompts << dialog->lbl->text();
                seen->defaults << dialog->edit->text();
                seen->selected << dialog->edit->selectedText();
                seen->owners << dialog->parentWidget();
                seen->windowVisible << window->isVisible();
                seen->clockText << window->lblClock->text();
            }
            if (enter)
                enter(player, name);
            else
                UserInput::type(name);
            if (seen)
                seen->confirmed << dialog->edit->text();
            UserInput::key(Qt::Key_Return);
        };
    };
    driver.expect<TpibFrm>(prompt(0, blue), QStringLiteral("Nytt spel"));
    driver.expect<TpibFrm>(prompt(1, red), QStringLiteral("Nytt spel"));
    driver.expect<ToptionsFrm>(
        [seen, window, options](ToptionsFrm* dialog) {
            if (seen) {
                seen->owners << dialog->parentWidget();
                seen->windowVisible << window->isVisible();
                seen->optionsN = dialog->btnN->Caption();
                for (TFlatButton* b : {dialog->btnFill, dialog->btnHor, dialog->btnVert,
                                       dialog->btnDP, dialog->btnDM})
                    seen->optionsDown << b->Down();
            }
            if (options)
                options(dialog);
            else
                UserInput::key(Qt::Key_Return); // "OK" has the focus at opening
        },
        QStringLiteral("Alternativ"));
}

// Queues the yes/no question; records its text and owner, answers with a click on "Ja" or
// "Nej", or closes it from the title bar.
enum class Answer { Yes, No, TitleBarClose };

inline void expectQuestion(ModalDriver& driver, const QString& caption, Answer answer,
                           QString* question = nullptr, QWidget** owner = nullptr)
{
    driver.expect<TpqbFrm>(
        [=](TpqbFrm* dialog) {
            if (question)
                *question = dialog->lbl->text();
            if (owner)
                *owner = dialog->parentWidget();
            switch (answer) {
            case Answer::Yes: UserInput::click(dialog->btnYes); break;
            case Answer::No: UserInput::click(dialog->btnNo); break;
            case Answer::TitleBarClose: dialog->close(); break;
            }
        },
        caption);
}

// Options answered with "Fyllning" switched on and OK: the rules with gravity.
inline void turnGravityOn(ToptionsFrm* dialog)
{
    UserInput::click(dialog->btnFill);
    UserInput::click(dialog->btnOK);
}

// Queues the dialogs of a window's new game on the driver.
using QueueNewGame = std::function<void(ModalDriver&)>;

// The window's new-game sequence (FormCreate), its dialogs answered as `queueNewGame` queues
// them; every queued answer must have run. `answered` sees the driver before it goes.
// Check QTest::currentTestFailed() after the call.
inline void runNewGame(TmainFrm& window, const QueueNewGame& queueNewGame,
                       const std::function<void(const ModalDriver&)>& answered = {})
{
    ModalDriver driver;
    queueNewGame(driver);
    window.FormCreate();
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    if (answered)
        answered(driver);
}

// The same with the names given and the options answered as in expectNewGame.
inline void runNewGame(TmainFrm& window, const QString& blue, const QString& red, NewGameSeen* seen = nullptr,
                       std::function<void(ToptionsFrm*)> options = {})
{
    runNewGame(window, [&](ModalDriver& driver) {
        expectNewGame(driver, &window, blue, red, seen, std::move(options));
    });
}

// Where a test takes part in the start: what the first new game's dialogs showed and how its
// names go in (see expectNewGame), `answered` with the driver once that game's dialogs are done,
// `created` after that game and before show(), `showing` right after show(), before the
// fade-in has ticked.
struct StartHooks {
    NewGameSeen* seen = nullptr;
    EnterName enter;
    std::function<void(const ModalDriver&)> answered;
    std::function<void(TmainFrm&)> created;
    std::function<void(TmainFrm&)> showing;
};

// A main window created by the caller, through its first new game as `queueNewGame` answers
// it, shown, faded in. Check QTest::currentTestFailed() after the call.
inline void startShown(TmainFrm& window, const QueueNewGame& queueNewGame, const StartHooks& hooks = {})
{
    runNewGame(window, queueNewGame, hooks.answered);
    if (QTest::currentTestFailed())
        return;
    if (hooks.created) {
        hooks.created(window);
        if (QTest::currentTestFailed())
            return;
    }
    window.show();
    if (hooks.showing) {
        hooks.showing(window);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY_WITH_TIMEOUT(window.btnExit->isVisible(), 5000);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A main window through its first new game with the names given, shown, faded in.
// Check QTest::currentTestFailed() after the call.
inline void startShown(std::unique_ptr<TmainFrm>& window, const QString& blue = QStringLiteral("Anna"),
                       const QString& red = QStringLiteral("Bertil"),
                       std::function<void(ToptionsFrm*)> options = {}, const StartHooks& hooks = {})
{
    window = newMainWindow();
    TmainFrm* created = window.get();
    startShown(
        *window,
        [&](ModalDriver& driver) {
            expectNewGame(driver, created, blue, red, hooks.seen, std::move(options), hooks.enter);
        },
        hooks);
}

// What the window last said to a screen reader: a move, whose turn it is, a look switched.
inline QString announced(TmainFrm& window)
{
    const TStatusAnnouncement* announcement = TStatusAnnouncement::Find(*window.lblPlayer);
    return announcement ? announcement->Text() : QString();
}

inline TGradientControl* cell(TmainFrm& window, int row, int column)
{
    return CellByName(*window.playdesk, row, column);
}

// Blue takes row 9 from the left while red stacks on row 8: blue wins with `length` in a row,
// with or without gravity.
inline void playBlueWin(TmainFrm& window, int length = 4)
{
    for (int column = 1; column <= length; ++column) {
        UserInput::click(cell(window, 9, column));
        if (column < length)
            UserInput::click(cell(window, 8, column));
    }
}

// The controls that the fades hide and show, in the order they go: the board first, the
// label, the buttons left to right, the clock.
inline QList<QWidget*> fadedControls(TmainFrm& window)
{
    return {window.playdesk,    window.lblPlayer, window.btnNewGame, window.btnOptions,
            window.btnScenario, window.btnAbout,  window.btnExit,    window.lblClock};
}

inline QStringList visibleOf(const QList<QWidget*>& controls)
{
    QStringList names;
    for (QWidget* control : controls) {
        if (control->isVisible())
            names << control->objectName();
    }
    return names;
}

// The six rule settings, as text for a readable comparison.
inline QString describeRules()
{
    return DescribeRules(FillDown, WinHorizontal, WinVertical, WinDiagonalPlus, WinDiagonalMinus, RowLength);
}

// Everything a declined question must leave as it was.
struct GameSnapshot {
    QString game;  // the game variables and the label, as text for a readable comparison
    QString rules;
    QImage board;  // the board as drawn
    QPoint boardPlace;

    static GameSnapshot take(TmainFrm& window)
    {
        GameSnapshot snapshot;
        snapshot.game = QStringLiteral("board:\n%1\nred to move %2, active %3, label \"%4\", names \"%5\" \"%6\"")
                            .arg(DrawBoard(Board))
                            .arg(int(RedToMove))
                            .arg(int(GameActive))
                            .arg(window.lblPlayer->text(), BlueName, RedName);
        snapshot.rules = describeRules();
        snapshot.board = window.playdesk->grab().toImage();
        snapshot.boardPlace = window.playdesk->pos();
        return snapshot;
    }
};

// The game and the board as they were; the rules are compared on their own.
#define QCOMPARE_GAME(actual, expected)                                                           \
    do {                                                                                          \
        QCOMPARE((actual).game, (expected).game);                                                 \
        QCOMPARE((actual).boardPlace, (expected).boardPlace);                                     \
        QVERIFY2((actual).board == (expected).board, "the board is drawn differently");          \
    } while (false)

#define QCOMPARE_SNAPSHOTS(actual, expected)                                                      \
    do {                                                                                          \
        QCOMPARE_GAME(actual, expected);                                                          \
        QCOMPARE((actual).rules, (expected).rules);                                               \
    } while (false)

// The board's place as chosen for the screen.
inline bool boardInTabledRange(const TmainFrm& window)
{
    return BoardLayout::placeRange(screenSize()).contains(window.playdesk->pos());
}

// Two pointers look and point alike: same shape, and for pictures the same pixels and hotspot.
inline bool samePointer(const QCursor& a, const QCursor& b)
{
    if (a.shape() != b.shape())
        return false;
    if (a.shape() != Qt::BitmapCursor)
        return true;
    return a.hotSpot() == b.hotSpot() && a.bitmap().toImage() == b.bitmap().toImage()
           && a.mask().toImage() == b.mask().toImage() && a.pixmap().toImage() == b.pixmap().toImage();
}

} // namespace MainWindowTesting
