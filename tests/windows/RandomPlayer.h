// RandomPlayer.h: one seed's random player on the real main window: it chooses each step (a
// click, a key, a shortcut, a move taken back or made again, a hint, an accessible press, a
// button and its dialogs' answers), performs it, waits for the computer's reply in a window
// that plays against it, and keeps the model of the rules in step with what happened.
#pragma once

#include "RandomPlayModel.h"

#include <QPointer>
#include <QStringList>

#include <deque>
#include <random>

class ModalDriver;
class QWidget;
class TFlatButton;
class TmainFrm;

namespace RandomPlay {

struct BoardKeyPress;

// What a run did, to tell a run that got somewhere from one that proves nothing.
struct Stats {
    int steps = 0;
    // What was pressed.
    int clicks = 0, boardKeys = 0, shortcuts = 0, accessiblePresses = 0;
    int disturbances = 0; // presses where nothing may happen
    // What the game made of it.
    int moves = 0, refused = 0, wins = 0;
    // Moves taken back, made again, and hints shown.
    int takenBack = 0, madeAgain = 0, hints = 0, clearPiecesToggled = 0;
    // Windows that played against the computer, and its moves.
    int computerWindows = 0, computerMoves = 0;
    // The buttons' dialogs, and windows closed and opened again.
    int newGames = 0, scenarios = 0, optionDialogs = 0, reopened = 0;
};

class Player {
public:
    Player(unsigned seed, int steps, bool accessible);
    ~Player();

    // Replayable random numbers, accessibility as asked, and the first window opened.
    void start();
    // One random step, performed; the model follows it.
    void step();

    // The window as it is now: a quit or a close opens a new one.
    TmainFrm* window() const { return m_window.data(); }
    const Model& model() const { return m_model; }
    // Which of the window's controls must hold the keyboard focus: null, the board or a button.
    QWidget* focus() const { return m_focus.data(); }
    const Stats& stats() const { return m_stats; }
    // Whether the last step (or start) opened a new window.
    bool openedWindow() const { return m_openedWindow; }
    bool accessible() const { return m_accessible; }
    // PELVAR_SEED=… PELVAR_STEPS=… PELVAR_ACCESSIBLE=…, which replays this run.
    QString replayLine() const;
    // The replay line and the last steps, after a failure.
    void dumpRecent() const;

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool chance(int percent) { return pick(100) < percent; }
    void note(const QString& what);

    void performRandomAction();
    void openWindow();
    void awaitComputer();
    void settleComputer();
    void verifyFinishedDriver(const ModalDriver& driver);

    QPoint randomFramePoint();
    QString randomName();
    void clickBoard(bool twice);
    void clickBoardOnce() { clickBoard(false); }
    void doubleClickBoard() { clickBoard(true); }
    void pressNewGame();
    void pressOptions();
    void pressScenario();
    void pressAbout();
    void pressQuit();
    void closeFromSystem();
    void waitForClose(QPointer<TmainFrm> guard, const QString& how);
    void pressButton(TFlatButton* button);
    void pressKey();
    void pressBoardKey();
    void pressBoardKey(const BoardKeyPress& key);
    void pressShortcut();
    void pressTakeBack();
    void pressPlayAgain();
    void pressHint();
    void pressClearPieces();
    void pressAccessibly();
    void pressCellAccessibly(int row, int column);
    void pressButtonAs(TFlatButton* button);
    void disturb(const QString& when);
    void beforeAnswer(QWidget* dialog);
    void focusBoardBy(bool key);
    void countClaim(int beepsBefore, bool wasActive);

    // `busyAfterYes`: a "Ja" leads on to more of the handler (another dialog, the fade-out).
    bool queueQuestion(ModalDriver& driver, const QString& caption, const QString& question, bool busyAfterYes);
    // Whether the button's handler goes on: no game runs, or its question is queued to be
    // answered with "Ja".
    bool goesOn(ModalDriver& driver, const QString& caption, const QString& question, bool busyAfterYes);
    QString queueNamePrompt(ModalDriver& driver, const QString& prompt, const QString& current);
    void queueOptions(ModalDriver& driver);
    void queueNewGameSequence(ModalDriver& driver);

    // How the next button is pressed.
    enum Press { Click, DoubleClick, KeyOnButton, ShortcutKey, AccessiblePress };

    std::mt19937 m_rng;
    unsigned m_seed;
    int m_steps;
    bool m_accessible;
    Model m_model;
    QPointer<TmainFrm> m_window;
    bool m_openedWindow = false;
    QPointer<QWidget> m_focus;
    // How the next button is pressed, and with KeyOnButton, the key.
    Press m_press = Click;
    int m_pressKey = 0;
    // A double-click's second press, due while the first click's dialog is up.
    QPointer<TFlatButton> m_pressBehindDialog;
    std::deque<QString> m_recent;
    Stats m_stats;

    // What the dialogs showed while they were answered, against what the model expected.
    QStringList m_seen;
    QStringList m_expected;
    // Dialogs that presses opened where nothing may open.
    QStringList m_strays;
};

} // namespace RandomPlay
