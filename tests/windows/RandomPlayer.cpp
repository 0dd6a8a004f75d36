// RandomPlayer.cpp: the random player itself: its log, its replay line, the roll that picks
// each step, the window it opens and its closing.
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

void Player::note(const QString& what)
{
    m_recent.push_back(QStringLiteral("step %1: %2").arg(m_stats.steps).arg(what));
    if (m_recent.size() > 40)
        m_recent.pop_front();
}

void Player::dumpRecent() const
{
    qInfo("seed %u failed at step %d; replay with %s. Last steps:", m_seed, m_stats.steps,
          qPrintable(replayLine()));
    for (const QString& line : m_recent)
        qInfo("  %s", qPrintable(line));
    for (const QString& stray : m_strays)
        qInfo("dialog opened where nothing may open: %s", qPrintable(stray));
    qInfo("board now:\n%s", qPrintable(DrawBoard(Board)));
}

QString Player::replayLine() const
{
    return QStringLiteral("PELVAR_SEED=%1 PELVAR_STEPS=%2 PELVAR_ACCESSIBLE=%3").arg(m_seed).arg(m_steps).arg(int(m_accessible));
}

Player::Player(unsigned seed, int steps, bool accessible)
    : m_rng(seed)
    , m_seed(seed)
    , m_steps(steps)
    , m_accessible(accessible)
{
}

Player::~Player()
{
    delete m_window.data();
}

void Player::start()
{
    m_model.beeps = BeepCount();
    m_model.winner = Winner;
    m_model.blueName = BlueName;
    m_model.redName = RedName;
    // The game's own random numbers (the board's place, the scenario) replay with the seed too.
    MakeRandomReplayable(m_seed);
    if (m_accessible)
        QVERIFY2(switchAccessibilityOn(), "accessibility stays off");
    note(QStringLiteral("open the window"));
    openWindow();
    awaitComputer();
}

// What a step does, by a roll of 0..999: each action takes the rolls below its bound.
struct Action {
    int upTo;
    void (Player::*run)();
};

void Player::step()
{
    ++m_stats.steps;
    m_openedWindow = false;
    performRandomAction();
    awaitComputer();
}

void Player::performRandomAction()
{
    // Mostly moves, so that games run long enough to be won; the buttons now and then;
    // quitting, which costs two fades, rarely.
    static constexpr Action actions[] = {
        {10, &Player::pressNewGame},   {30, &Player::pressOptions},    {45, &Player::pressScenario},
        {55, &Player::pressAbout},     {60, &Player::pressQuit},       {61, &Player::closeFromSystem},
        {90, &Player::pressKey},       {120, &Player::pressShortcut},  {150, &Player::pressAccessibly},
        {330, &Player::pressBoardKey}, {390, &Player::doubleClickBoard}, {415, &Player::pressTakeBack},
        // A hint waits for the engine's search, up to a third of a second: asked for rarely.
        {430, &Player::pressPlayAgain}, {433, &Player::pressHint},  {438, &Player::pressClearPieces},
        {1000, &Player::clickBoardOnce},
    };
    // Right after a move taken back, often another taken back or one made again: a player
    // looking through the last moves.
    if (m_model.history.made < m_model.history.moves.size() && chance(40))
        return chance(50) ? pressTakeBack() : pressPlayAgain();
    const int roll = pick(1000);
    m_press = chance(10) ? DoubleClick : Click;
    const Action* action = std::begin(actions);
    while (roll >= action->upTo)
        ++action;
    (this->*action->run)();
}

void Player::verifyFinishedDriver(const ModalDriver& driver)
{
    QVERIFY2(driver.problems().isEmpty(), qPrintable(driver.problems()));
    QVERIFY2(m_strays.isEmpty(), qPrintable(QStringLiteral("dialogs opened where nothing may open: ") + m_strays.join(QStringLiteral("; "))));
    QCOMPARE(m_seen, m_expected);
    m_seen.clear();
    m_expected.clear();
    if (!m_window)
        return;
    QCOMPARE(m_window->findChildren<TPelvarDialog*>().size(), 0);
    // A window manager hands the activation back to the window once its dialogs close; the
    // offscreen platform has none.
    const bool active = QApplication::activeWindow() == m_window && QGuiApplication::focusWindow() == m_window->windowHandle();
    if (m_window->isVisible() && !active) {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.data()));
        // A window activated without a focused control focuses its first: the board, when shown.
        if (!m_focus && m_window->playdesk->isVisible())
            focusBoardBy(false);
    }
}

void Player::openWindow()
{
    auto* window = MainWindowTesting::newMainWindow().release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_window = window;
    m_openedWindow = true;
    m_focus = nullptr;
    m_model.cursor = Cursor{};
    m_model.clearPieces = false;
    // Now and then a window plays against the computer, in all its games: at the two quicker
    // levels, as the strongest thinks for up to a tenth of a second and every hint asks it.
    m_model.computer = 0;
    if (chance(35)) {
        TComputerSeat seat;
        seat.plays = true;
        seat.piece = chance(50) ? BluePiece : RedPiece;
        seat.level = 1 + pick(2);
        seat.seed = m_rng();
        seat.pauseMs = 0;
        MainWindowTesting::sessionOf(*window).Seat(seat);
        m_model.computer = seat.piece == BluePiece ? 1 : 2;
        ++m_stats.computerWindows;
        note(QStringLiteral("  the computer plays %1 at level %2").arg(m_model.computer == 1 ? "blue" : "red").arg(seat.level));
    }

    // The fade-in: opacity after each tick, and whether the board showed yet.
    std::optional<TickRecorder<QString>> fadeIn;
    MainWindowTesting::StartHooks hooks;
    hooks.answered = [this](const ModalDriver& driver) { verifyFinishedDriver(driver); };
    hooks.created = [&](TmainFrm& created) {
        verifyBoardPlacement(created);
        fadeIn.emplace(created.OpenTimer, [this, &created] {
            const bool shown = created.playdesk->isVisible();
            // Until the last tick shows the controls, nothing the player presses may act.
            if (!shown && chance(15))
                disturb(QStringLiteral("during the fade-in"));
            return QStringLiteral("%1 %2").arg(created.Opacity()).arg(shown ? "shown" : "hidden");
        });
    };
    MainWindowTesting::startShown(*window, [this](ModalDriver& driver) { queueNewGameSequence(driver); }, hooks);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT(window->playdesk->isVisible(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->OpenTimer->isActive(), 1000);
    QStringList expected;
    for (int value = 10; value <= 240; value += 10)
        expected << QStringLiteral("%1 hidden").arg(value);
    expected << QStringLiteral("255 shown");
    QCOMPARE(fadeIn->ticks, expected);
    QVERIFY2(m_strays.isEmpty(), qPrintable(QStringLiteral("dialogs opened during the fade-in: ") + m_strays.join(QStringLiteral("; "))));
    focusBoardBy(false); // the board holds the focus, unseen, from the end of the fade-in
}

void Player::waitForClose(QPointer<TmainFrm> guard, const QString& how)
{
    QTRY_VERIFY2_WITH_TIMEOUT(guard.isNull(), qPrintable(how + QStringLiteral(" did not close the window")), 10000);
    ++m_stats.reopened;
    note(QStringLiteral("window closed; open a new one"));
}

} // namespace RandomPlay
