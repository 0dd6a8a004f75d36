// GameSession.cpp: the pairing of a player's move with the computer's reply, and the searches'
// one staleness rule: an answer counts only for the position, side to move, rules and gravity
// it was asked about.
#include "GameSession.h"

#include "EngineLevels.h"
#include "EngineRandom.h"
#include "EngineWorker.h"
#include "GameState.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// One seed per move: the seat's, mixed with how many pieces stand on the board.
std::uint64_t seedForMove(std::uint64_t seed, const TMatrix& position)
{
    std::uint64_t pieces = 0;
    for (int row = 1; row <= BoardSize; ++row)
        for (int column = 1; column <= BoardSize; ++column)
            pieces += position(row, column) != Empty;
    return TEngineRandom(seed + pieces * 0x9E3779B97F4A7C15ULL).Next();
}

} // namespace

// The one worker and what it was asked: the computer's move and the hint never run at once, as
// one is asked only on the computer's turn and the other only on the player's.
struct TGameSession::Searches {
    explicit Searches(TEngineWorker& searcher)
        : worker(searcher)
    {
    }
    TEngineWorker& worker; // a child of the session, by the name "engineWorker"
    std::optional<TEngineTask> computerAsked; // the position searched or answered
    std::optional<TEngineMove> computerMove; // the answer, waiting for its pause or for the window
    QElapsedTimer turnStarted;
    std::optional<TEngineTask> hintAsked;
};

TGameSession::TGameSession(QObject* parent)
    : QObject(parent)
    , m_pause(new QTimer(this))
{
    auto* worker = new TEngineWorker(this);
    worker->setObjectName(QStringLiteral("engineWorker"));
    m_searches = std::make_unique<Searches>(*worker);
    m_pause->setSingleShot(true);
    connect(m_pause, &QTimer::timeout, this, &TGameSession::playChosenMove);
}

TGameSession::~TGameSession()
{
    m_searches->worker.Cancel(); // no answer arrives for a session that is gone
}

void TGameSession::Seat(const TComputerSeat& seat)
{
    Stop();
    m_seat = seat;
}

bool TGameSession::ComputerToMove() const
{
    return GameActive && PlaysPiece(PieceToMove());
}

void TGameSession::PositionStarted()
{
    m_history.Clear();
    dropHint();
    Stop();
}

void TGameSession::MovePlayed(const TMove& move)
{
    m_history.Record(move);
    dropHint();
    if (!m_replaying)
        Consider();
}

void TGameSession::SetInputOpen(bool open)
{
    m_inputOpen = open;
    if (open)
        Consider(); // a move chosen meanwhile is made now; changed rules make it think again
}

bool TGameSession::TakeBack()
{
    if (!m_history.CanTakeBack())
        return false;
    dropHint();
    Stop();
    TMove move = m_history.TakeBack();
    emit MoveTakenBack(move);
    // The computer's reply goes with the player's move: the player is to move again.
    while (PlaysPiece(move.piece) && m_history.CanTakeBack()) {
        move = m_history.TakeBack();
        emit MoveTakenBack(move);
    }
    Consider(); // back at the start with the computer to move, it plays again
    return true;
}

bool TGameSession::PlayAgain()
{
    if (!m_history.CanPlayAgain())
        return false;
    dropHint();
    Stop();
    m_replaying = true;
    emit MoveRequested(m_history.NextToPlayAgain().row, m_history.NextToPlayAgain().column);
    // The computer's reply was taken back with the move: it comes back with it.
    if (ComputerToMove() && m_history.CanPlayAgain()) {
        const TMove reply = m_history.NextToPlayAgain();
        emit MoveRequested(reply.row, reply.column);
    }
    m_replaying = false;
    Consider();
    return true;
}

bool TGameSession::AskHint()
{
    if (!GameActive || ComputerToMove())
        return false; // no game, or not the player's turn
    Searches& s = *m_searches;
    s.hintAsked = CurrentEngineTask();
    // The top level always plays its best move: the seed changes nothing.
    s.worker.Start(*s.hintAsked, EngineLevelCount, 0, [this](const TEngineTask& asked, const TEngineMove& move) {
        Searches& searches = *m_searches;
        if (!searches.hintAsked || !SameEngineQuestion(asked, *searches.hintAsked))
            return;
        searches.hintAsked.reset();
        if (GameActive && SameEngineQuestion(asked, CurrentEngineTask()) && move.row != 0)
            emit HintFound(move.row, move.column);
    });
    return true;
}

void TGameSession::dropHint()
{
    if (!m_searches->hintAsked)
        return;
    m_searches->hintAsked.reset();
    m_searches->worker.Cancel();
}

void TGameSession::Consider()
{
    if (!ComputerToMove()) {
        Stop();
        return;
    }
    Searches& s = *m_searches;
    const TEngineTask task = CurrentEngineTask();
    if (s.computerAsked && SameEngineQuestion(*s.computerAsked, task)) {
        // Still thinking about this very position, or its move waits: for the window, or
        // for the rest of its pause.
        if (s.computerMove && !m_pause->isActive())
            m_pause->start(std::max(0, m_seat.pauseMs - int(s.turnStarted.elapsed())));
        return;
    }
    Stop();
    s.computerAsked = task;
    s.turnStarted.start();
    s.worker.Start(task, m_seat.level, seedForMove(m_seat.seed, task.position),
                   [this](const TEngineTask& asked, const TEngineMove& move) {
                       Searches& searches = *m_searches;
                       if (!searches.computerAsked || !SameEngineQuestion(*searches.computerAsked, asked))
                           return;
                       searches.computerMove = move;
                       m_pause->start(std::max(0, m_seat.pauseMs - int(searches.turnStarted.elapsed())));
                   });
}

void TGameSession::Stop()
{
    Searches& s = *m_searches;
    if (s.computerAsked && !s.computerMove)
        s.worker.Cancel();
    m_pause->stop();
    s.computerAsked.reset();
    s.computerMove.reset();
}

bool TGameSession::Busy() const
{
    return m_searches->computerAsked.has_value();
}

void TGameSession::playChosenMove()
{
    Searches& s = *m_searches;
    if (!s.computerMove || !s.computerAsked || !ComputerToMove()
        || !SameEngineQuestion(*s.computerAsked, CurrentEngineTask())) {
        Consider(); // the game moved on meanwhile
        return;
    }
    // Not while a dialog is open or the window fades: the move waits, and the window's
    // opening brings it back.
    if (!m_inputOpen)
        return;
    const TEngineMove move = *s.computerMove;
    s.computerAsked.reset();
    s.computerMove.reset();
    if (move.row == 0)
        return; // no free cell
    emit ComputerMoveReady(move.row, move.column);
}
