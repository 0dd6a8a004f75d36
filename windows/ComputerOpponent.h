// ComputerOpponent.h: the computer as one of the two players: it thinks beside the interface
// whenever its colour is to move and claims its cell through the board's own move rules, after
// a pause a person can follow.
#pragma once

#include "ComputerSeat.h"
#include "Engine.h"

#include <QElapsedTimer>
#include <QObject>

#include <optional>

class QTimer;
class TEngineWorker;
class TFrame1;

class TComputerOpponent : public QObject {
    Q_OBJECT
public:
    // The shortest time from the computer's turn to its move.
    static constexpr int UsualPauseMs = 400;

    explicit TComputerOpponent(TFrame1& board);

    void Seat(const TComputerSeat& seat);
    const TComputerSeat& Seated() const { return m_seat; }
    bool Plays() const { return m_seat.plays; }
    // Whether `piece` is the computer's colour.
    bool PlaysPiece(std::int32_t piece) const { return m_seat.plays && m_seat.piece == piece; }
    // A game runs and the computer's colour is to move.
    bool ToMove() const;

    // To be called whenever the position, the turn or what the window lets a player do may
    // have changed: starts thinking when it is the computer's turn, drops a search or a move
    // that no longer fits, and plays a chosen move once the window takes input.
    void Consider();
    // Forgets any search and chosen move, as a new position does.
    void Stop();
    // Thinking, or waiting to make the move it has chosen.
    bool Busy() const;

    // For tests that play many moves: the pause before each move (UsualPauseMs by default).
    void SetPause(int milliseconds) { m_pauseMs = milliseconds; }

private:
    void chosen(const TEngineTask& task, const TEngineMove& move);
    void playChosenMove();

    TFrame1& m_board;
    TComputerSeat m_seat;
    TEngineWorker* m_search = nullptr;
    QTimer* m_pause = nullptr;
    int m_pauseMs = UsualPauseMs;
    QElapsedTimer m_turnStarted;
    std::optional<TEngineTask> m_asked; // the position searched or answered
    std::optional<TEngineMove> m_move; // the answer, waiting for its pause or for the window
};
