// RandomPlayBoard.cpp: the random player on the board: clicks, keys, take-back, play again, the
// hint, the clear pieces, the computer's replies and a screen reader's presses.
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

// A point anywhere on the frame, one in five on a grid line or the margin; half of the
// others aim at a cell that is still free, as players mostly do.
QPoint Player::randomFramePoint()
{
    int x = pick(BoardLayout::frameSize.width());
    int y = pick(BoardLayout::frameSize.height());
    if (chance(20)) {
        if (chance(50))
            x = 62 * pick(10);
        else
            y = 58 * pick(10);
    } else if (chance(50)) {
        std::vector<QPoint> free;
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (m_model.board[r][c] == 0)
                    free.push_back(BoardLayout::cellRect(r, c).topLeft() + QPoint(pick(61), pick(57)));
        if (!free.empty())
            return free[static_cast<std::size_t>(pick(int(free.size())))];
    }
    return {x, y};
}

void Player::clickBoard(bool twice)
{
    const QPoint at = randomFramePoint();
    ++m_stats.clicks;
    const int beepsBefore = m_model.beeps;
    const bool wasActive = m_model.active;
    int row = 0;
    int column = 0;
    const bool onCell = BoardLayout::cellAt(at, row, column);
    focusBoardBy(false);
    m_model.clickCell(at);
    if (onCell)
        countClaim(beepsBefore, wasActive);
    note(QStringLiteral("%1 at frame (%2, %3)%4 -> %5")
             .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"))
             .arg(at.x())
             .arg(at.y())
             .arg(onCell ? QStringLiteral(", cell %1,%2").arg(row).arg(column) : QStringLiteral(", on a line"))
             .arg(m_model.label));
    // The second press of a double-click is no second click.
    if (twice)
        UserInput::doubleClick(m_window->playdesk, at);
    else
        click(m_window->playdesk, at);
}

// A claimed cell as the model took it: a move, a refusal, perhaps a win; nothing once the game
// was over.
void Player::countClaim(int beepsBefore, bool wasActive)
{
    if (m_model.beeps != beepsBefore)
        ++m_stats.refused;
    else if (wasActive)
        ++m_stats.moves;
    if (wasActive && !m_model.active)
        ++m_stats.wins;
}

// The board takes the keyboard focus; brought by a key it shows the cursor at once. Brought
// by the mouse it shows what it showed before: a cursor once seen stays engaged.
void Player::focusBoardBy(bool key)
{
    if (key)
        m_model.cursor.engaged = true;
    m_focus = m_window->playdesk;
}

// Space or Enter on a focused button clicks it; Tab moves to the board, the only tab stop
// among the window's controls; other keys do nothing.
void Player::pressKey()
{
    static const int keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_X};
    const int key = keys[pick(6)];
    auto* button = qobject_cast<TFlatButton*>(m_focus.data());
    note(QStringLiteral("key 0x%1 with the focus on %2")
             .arg(key, 0, 16)
             .arg(m_focus ? m_focus->objectName() : QStringLiteral("nothing")));
    if (button && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        m_press = KeyOnButton;
        m_pressKey = key;
        return pressButtonAs(button);
    }
    if (m_focus == m_window->playdesk && key != Qt::Key_Tab && key != Qt::Key_Escape && key != Qt::Key_X)
        return pressBoardKey(boardKeyPress(key == Qt::Key_Space ? 8 : key == Qt::Key_Enter ? 7 : 6));
    // Tab brings the focus to the board, the only tab stop, or shows the cursor where the
    // unseen focus already is.
    if (key == Qt::Key_Tab)
        focusBoardBy(true);
    UserInput::windowKey(m_window, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

// A key of the board's: on the board it moves the cursor or claims a cell; on a button Enter
// and Space click it; with the focus nowhere, nothing.
void Player::pressBoardKey()
{
    pressBoardKey(boardKeyPress(pick(boardKeyCount)));
}

void Player::pressBoardKey(const BoardKeyPress& key)
{
    ++m_stats.boardKeys;
    auto* button = qobject_cast<TFlatButton*>(m_focus.data());
    if (button && key.meaning == BoardKey::Claim) {
        m_press = KeyOnButton;
        m_pressKey = key.key.key();
        return pressButtonAs(button);
    }
    const int beepsBefore = m_model.beeps;
    const bool wasActive = m_model.active;
    QString claimed;
    if (m_focus == m_window->playdesk) {
        if (const int cell = m_model.boardKey(key.meaning, key.digit)) {
            claimed = QStringLiteral(", claims %1,%2").arg(cell / 10).arg(cell % 10);
            countClaim(beepsBefore, wasActive);
        }
    }
    note(QStringLiteral("key %1 with the focus on %2 -> cursor %3,%4%5%6")
             .arg(key.name, m_focus ? m_focus->objectName() : QStringLiteral("nothing"))
             .arg(m_model.cursor.row)
             .arg(m_model.cursor.column)
             .arg(m_model.cursor.engaged ? QString() : QStringLiteral(" (not shown)"), claimed));
    UserInput::windowKey(m_window, key.key);
}

// Ctrl+Z: back to before the last move, if there is one since the starting position.
void Player::pressTakeBack()
{
    const BoardShortcut& key = boardShortcut(0);
    const bool acted = m_model.takeBack();
    if (acted)
        ++m_stats.takenBack;
    note(QStringLiteral("%1 -> %2").arg(QLatin1String(key.name), acted ? m_model.label : QStringLiteral("nothing to take back")));
    UserInput::windowKey(m_window, key.key);
}

// Ctrl+Shift+Z or Ctrl+Y: the move taken back last, made again, refused if the rules changed since.
void Player::pressPlayAgain()
{
    const BoardShortcut& key = boardShortcut(1 + pick(2));
    const int beepsBefore = m_model.beeps;
    const bool wasActive = m_model.active;
    const bool acted = m_model.playAgain();
    if (acted) {
        ++m_stats.madeAgain;
        countClaim(beepsBefore, wasActive);
    }
    note(QStringLiteral("%1 -> %2").arg(QLatin1String(key.name), acted ? m_model.label : QStringLiteral("nothing to make again")));
    UserInput::windowKey(m_window, key.key);
}

// Ctrl+H: once the search has chosen, the cursor shows on a cell the rules accept, the board
// holding the keyboard. Which cell is the engine's business; none when no game runs.
void Player::pressHint()
{
    const BoardShortcut& key = boardShortcut(3);
    note(QStringLiteral("%1 with the game %2").arg(QLatin1String(key.name), m_model.active ? "running" : "over"));
    UserInput::windowKey(m_window, key.key);
    QVERIFY2(processEventsUntil([this] { return !MainWindowTesting::hintSearchRunning(*m_window); }, 60000),
             "the hint's search does not end");
    QCoreApplication::sendPostedEvents(); // the chosen cell, handed over
    if (!m_model.hintShows())
        return; // nothing to show: the checks after the step find the cursor as it was
    int row = 0;
    int column = 0;
    verifyHintShown(*m_window, m_model, row, column);
    if (QTest::currentTestFailed())
        return;
    ++m_stats.hints;
    note(QStringLiteral("  hint on %1,%2").arg(row).arg(column));
    m_model.cursor.moveTo(row, column);
    m_model.cursor.engaged = true;
    m_focus = m_window->playdesk;
}

// Ctrl+T: the clear pieces on or off; the position, the turn and the cells' colours stay.
void Player::pressClearPieces()
{
    const BoardShortcut& key = boardShortcut(4);
    m_model.clearPieces = !m_model.clearPieces;
    ++m_stats.clearPiecesToggled;
    note(QStringLiteral("%1 -> clear pieces %2").arg(QLatin1String(key.name), m_model.clearPieces ? "on" : "off"));
    UserInput::windowKey(m_window, key.key);
}

// The computer's reply, once made: its move, found on the board, must be one the rules accept
// for its colour, and the model makes it too. It must move whenever it is to move and can.
void Player::awaitComputer()
{
    if (!m_window || m_model.computer == 0 || QTest::currentTestFailed())
        return;
    settleComputer();
    if (QTest::currentTestFailed())
        return;
    std::vector<QPoint> changed; // (column, row)
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (Board(r, c) != m_model.board[r][c])
                changed.push_back(QPoint(c, r));
    const bool due = m_model.computerToMove() && m_model.acceptsAny();
    if (changed.empty()) {
        QVERIFY2(!due, "the computer did not move on its turn");
        return;
    }
    const int row = changed.front().y();
    const int column = changed.front().x();
    QVERIFY2(due && changed.size() == 1 && Board(row, column) == m_model.computer && m_model.accepts(row, column),
             qPrintable(QStringLiteral("not a move the computer may make:\n%1").arg(DrawBoard(Board))));
    m_model.play(row, column);
    ++m_stats.computerMoves;
    note(QStringLiteral("  the computer claims %1,%2 -> %3").arg(row).arg(column).arg(m_model.label));
}

// Until the computer has chosen and made its move, if it is thinking.
void Player::settleComputer()
{
    const TGameSession& computer = MainWindowTesting::sessionOf(*m_window);
    QVERIFY2(processEventsUntil([&computer] { return !computer.Busy(); }, 60000), "the computer does not move");
}

// A screen reader's press: of a button, as its click would do, or of a cell, mostly a free one.
void Player::pressAccessibly()
{
    ++m_stats.accessiblePresses;
    if (chance(30)) {
        m_press = AccessiblePress;
        return pressButtonAs(m_window.data()->*shortcut(pick(shortcutCount)).button);
    }
    std::vector<int> free;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (m_model.board[r][c] == 0 || chance(10))
                free.push_back(r * 10 + c);
    const int cell = free.empty() ? 55 : free[static_cast<std::size_t>(pick(int(free.size())))];
    pressCellAccessibly(cell / 10, cell % 10);
}

void Player::pressCellAccessibly(int row, int column)
{
    const int beepsBefore = m_model.beeps;
    const bool wasActive = m_model.active;
    // As a click on it would, but the keyboard focus stays where it is.
    m_model.cursor.moveTo(row, column);
    m_model.claim(row, column);
    countClaim(beepsBefore, wasActive);
    note(QStringLiteral("accessible press on cell %1,%2 -> %3").arg(row).arg(column).arg(m_model.label));
    RandomPlay::pressAccessibly(m_window->playdesk->Cell(row, column));
}

} // namespace RandomPlay
