// ComputerOpponent.cpp: when the computer thinks, and how its move reaches the board.
#include "ComputerOpponent.h"

#include "EngineWorker.h"
#include "GameState.h"
#include "GradientControl.h"
#include "PlayerInput.h"
#include "frame.h"
#include "mainWin.h"

#include <QTimer>

#include <algorithm>

namespace {

// One seed per move: the seat's, mixed with how many pieces stand on the board (splitmix64).
std::uint64_t seedForMove(std::uint64_t seed, const TMatrix& position)
{
    std::uint64_t pieces = 0;
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column)
            pieces += position(row, column) != Empty;
    std::uint64_t z = seed + (pieces + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

TComputerOpponent::TComputerOpponent(TFrame1& board)
    : QObject(&board)
    , m_board(board)
    , m_search(new TEngineWorker(this))
    , m_pause(new QTimer(this))
{
    m_pause->setSingleShot(true);
    connect(m_pause, &QTimer::timeout, this, &TComputerOpponent::playChosenMove);
}

void TComputerOpponent::Seat(const TComputerSeat& seat)
{
    Stop();
    m_seat = seat;
}

bool TComputerOpponent::ToMove() const
{
    return GameActive && PlaysPiece(RedToMove ? RedPiece : BluePiece);
}

void TComputerOpponent::Consider()
{
    const auto* window = qobject_cast<const TmainFrm*>(m_board.window());
    if (!ToMove() || (window && window->FadingOut())) {
        Stop();
        return;
    }
    const TEngineTask task = CurrentEngineTask();
    if (m_asked && SameEngineQuestion(*m_asked, task)) {
        // Still thinking about this very position, or its move waits: for the window, or
        // for the rest of its pause.
        if (m_move && !m_pause->isActive())
            m_pause->start(std::max(0, m_pauseMs - int(m_turnStarted.elapsed())));
        return;
    }
    Stop();
    m_asked = task;
    m_turnStarted.start();
    m_search->Start(task, m_seat.level, seedForMove(m_seat.seed, task.position),
                    [this](const TEngineTask& asked, const TEngineMove& move) { chosen(asked, move); });
}

void TComputerOpponent::Stop()
{
    m_search->Cancel();
    m_pause->stop();
    m_asked.reset();
    m_move.reset();
}

bool TComputerOpponent::Busy() const
{
    return m_asked.has_value();
}

void TComputerOpponent::chosen(const TEngineTask& task, const TEngineMove& move)
{
    if (!m_asked || !SameEngineQuestion(*m_asked, task))
        return;
    m_move = move;
    m_pause->start(std::max(0, m_pauseMs - int(m_turnStarted.elapsed())));
}

void TComputerOpponent::playChosenMove()
{
    if (!m_move || !m_asked || !ToMove() || !SameEngineQuestion(*m_asked, CurrentEngineTask())) {
        Consider(); // the game moved on meanwhile
        return;
    }
    // Not while a dialog is open or the window fades: the move waits, and Consider() brings it
    // back once the window takes input again.
    if (!TakesPlayerInput(m_board))
        return;
    const TEngineMove move = *m_move;
    m_asked.reset();
    m_move.reset();
    if (move.row == 0)
        return; // no free cell
    m_board.sClick(m_board.Cell(move.row, move.column));
}
