// GameAnnouncements.cpp: the board's and the main window's signals turned into words.
#include "GameAnnouncements.h"

#include "ClearPieces.h"
#include "GameState.h"
#include "PelvarAccessible.h"
#include "PlayerText.h"
#include "StatusAnnouncement.h"
#include "frame.h"
#include "mainWin.h"

#include <QLabel>

void AnnounceGameOf(TmainFrm& window)
{
    QLabel& statusLine = *window.lblPlayer;
    TFrame1& board = *window.playdesk;
    // Each connection lives as long as the status line: its words go nowhere else.
    QObject::connect(&board, &TFrame1::MovePlayed, &statusLine, [&statusLine, &board](const TMove& move) {
        // After a win, the cells of the run that won.
        AnnounceMove(statusLine, move.row, move.column, move.piece, WinningCellsText(board.WinningRun()));
    });
    // Heard as well as the beep: under a screen reader's speech the beep alone is lost.
    QObject::connect(&board, &TFrame1::MoveRefused, &statusLine, [&statusLine](int row, int column) {
        AnnounceRefusedMove(statusLine, row, column, Board(row, column));
    });
    QObject::connect(&board, &TFrame1::MoveTakenBack, &statusLine, [&statusLine](const TMove& move) {
        AnnounceMove(statusLine, move.row, move.column, Empty);
    });
    QObject::connect(board.ClearLook, &TClearPieces::Chosen, &statusLine, [&statusLine](bool on) {
        Announce(statusLine, on ? QStringLiteral("Tydliga pjäser på") : QStringLiteral("Tydliga pjäser av"));
    });
    // After the cursor's cell, which the board reports once the focus has arrived.
    QObject::connect(&window, &TmainFrm::GameStarted, &statusLine, [&statusLine] { AnnounceStatus(statusLine); },
                     Qt::QueuedConnection);
    QObject::connect(&window, &TmainFrm::ScenarioStarted, &statusLine, [&statusLine] { AnnounceStatus(statusLine); });
    // No longer active: a screen reader says nothing more of a window that is closing.
    QObject::connect(&window, &TmainFrm::FadeOutStarted, &statusLine, [&window] { ReportWindowActivity(window); });
}
