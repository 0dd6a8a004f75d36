// GameWiring.cpp: who tells whom. The board and the window report what happened; the session
// answers with moves to make through the same rules as a click, by row and column.
#include "GameWiring.h"

#include "ClearPieces.h"
#include "GameAnnouncements.h"
#include "GameSession.h"
#include "MainShortcuts.h"
#include "frame.h"
#include "mainWin.h"

TGameSession& WireGame(TmainFrm& window)
{
    TFrame1& board = *window.playdesk;
    auto* session = new TGameSession(&window);
    session->setObjectName(QStringLiteral("gameSession"));

    // First, so that a move is heard before anything follows from it.
    AnnounceGameOf(window);

    // What the board and the window report.
    QObject::connect(&board, &TFrame1::MovePlayed, session, &TGameSession::MovePlayed);
    QObject::connect(&board, &TFrame1::PositionStarted, session, &TGameSession::PositionStarted);
    QObject::connect(&window, &TmainFrm::InputChanged, session, &TGameSession::SetInputOpen);
    QObject::connect(&window, &TmainFrm::FadeOutStarted, session, &TGameSession::Stop);
    session->SetInputOpen(window.TakesInput());

    // What the session asks of the board.
    QObject::connect(session, &TGameSession::MoveRequested, &board, &TFrame1::PlayAt);
    QObject::connect(session, &TGameSession::ComputerMoveReady, &board, &TFrame1::PlayAt);
    QObject::connect(session, &TGameSession::MoveTakenBack, &board, &TFrame1::TakeBack);
    QObject::connect(session, &TGameSession::HintFound, &board, &TFrame1::ShowHint);

    // What the board and the window ask of the session.
    board.RefusesPlayer = [session] { return session->ComputerToMove(); };
    window.PlayedByComputer = [session](std::int32_t piece) { return session->PlaysPiece(piece); };

    TClearPieces& look = *board.ClearLook;
    InstallBoardShortcuts(window, board,
                          {[session] { return session->TakeBack(); }, [session] { return session->PlayAgain(); },
                           [session] { return session->AskHint(); }, [&look] {
                               look.Choose(!look.On());
                               return true;
                           }});
    return *session;
}
