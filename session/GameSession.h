// GameSession.h: what a game is beyond the board's state: the moves since the start position
// and which of them a take-back or a move made again concerns, who sits where, the hint, and
// the one search beside the interface that serves the computer and the hint. It is told what
// the board and the window do, and says through signals what should happen next.
#pragma once

#include "ComputerSeat.h"
#include "MoveHistory.h"

#include <QObject>

#include <memory>

class QTimer;

class TGameSession : public QObject {
    Q_OBJECT
public:
    explicit TGameSession(QObject* parent = nullptr);
    ~TGameSession() override;

    // Who sits where.
    void Seat(const TComputerSeat& seat);
    // Whether `piece` is the computer's colour.
    bool PlaysPiece(std::int32_t piece) const { return m_seat.plays && m_seat.piece == piece; }
    // A game runs and the computer's colour is to move.
    bool ComputerToMove() const;

    // What the board reports: a new starting position (a new game's or a scenario's), which
    // cannot be taken back and makes every search asked before stale; a move the rules accepted.
    void PositionStarted();
    void MovePlayed(const TMove& move);
    // What the window reports: whether a player could act on the board now (faded in, not
    // fading out, no handler or dialog of its own running). The computer's move waits while not.
    void SetInputOpen(bool open);

    // Takes the last move back, and against the computer its reply with it, so that the player
    // is to move again: MoveTakenBack for each, last first. False, changing nothing, when none.
    bool TakeBack();
    // Makes the move taken back last again through the rules (MoveRequested), and against the
    // computer its reply too. False when there is none.
    bool PlayAgain();
    // Searches the strongest level's move for the player to move: HintFound once chosen, unless
    // the game has moved on. False when no game runs or the computer is to move.
    bool AskHint();
    // Starts thinking when it is the computer's turn, drops a search or a move that no longer
    // fits, and asks for a chosen move once the window takes input.
    void Consider();
    // Forgets the computer's search and chosen move, as the program's end does.
    void Stop();
    // The computer thinking, or waiting to make the move it has chosen.
    bool Busy() const;

signals:
    // A move to make through the rules, exactly as a click on the cell would make it.
    void MoveRequested(int row, int column);
    // The computer's move, to make through the rules as a click on the cell would.
    void ComputerMoveReady(int row, int column);
    // A move taken back: its cell is empty again and its player to move.
    void MoveTakenBack(const TMove& move);
    // The hint's cell, for the position, side to move and rules it was asked about.
    void HintFound(int row, int column);

private:
    struct Searches;
    void dropHint();
    void playChosenMove();

    TMoveHistory m_history;
    TComputerSeat m_seat;
    std::unique_ptr<Searches> m_searches;
    QTimer* m_pause = nullptr;
    bool m_inputOpen = false;
    bool m_replaying = false; // PlayAgain's moves: the computer thinks once they are all made
};
