// bench_board.cpp: the cost of a move on a shown board, from the mouse click to the repainted
// cell, of loading a whole position, and of painting it with and without the clear pieces.
#include "AsciiBoard.h"
#include "Beep.h"
#include "ClearPieces.h"
#include "BoardLayout.h"
#include "GameState.h"
#include "Scenarios.h"
#include "frame.h"
#include "mainWin.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

// Lives in main(), inside the application's lifetime.
TmainFrm* theWindow = nullptr;

TmainFrm& shownWindow()
{
    return *theWindow;
}

void startGame(TmainFrm& window, const TMatrix& position)
{
    ResetRulesToDefaults();
    window.ReadMatrix(position);
    RedToMove = false;
    GameActive = true;
    QCoreApplication::processEvents(); // pending paints of the label belong to the last move
}

// A real press and release on the cell, delivered through the window like a user's click.
void clickCell(TmainFrm& window, int row, int column)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      window.playdesk->mapTo(&window, BoardLayout::probe(row, column)));
}

// Each iteration plays the same move on `position`; the board is restored outside the timing.
void playMove(benchmark::State& state, const TMatrix& position, int row, int column,
              std::int32_t expected, bool fillDown)
{
    TmainFrm& window = shownWindow();
    for (auto _ : state) {
        state.PauseTiming();
        startGame(window, position);
        FillDown = fillDown;
        state.ResumeTiming();

        clickCell(window, row, column);

        state.PauseTiming();
        if (Board(row, column) != expected) {
            state.SkipWithError("the click did not place the piece");
            break;
        }
        state.ResumeTiming();
    }
}

// Columns alternate in pairs, so no run of three; row 5 is free to play on.
const TMatrix halfFull = ParseBoard("........."
    "........."
    "........."
    "........."
    "........."
    "BBRRBBRRB"
    "RRBBRRBBR"
    "BBRRBBRRB"
    "RRBBRRBBR");

void AcceptedMove(benchmark::State& state)
{
    playMove(state, TMatrix{}, 9, 5, BluePiece, false);
}

void AcceptedMoveWithGravity(benchmark::State& state)
{
    playMove(state, halfFull, 5, 5, BluePiece, true);
}

void WinningMove(benchmark::State& state)
{
    const TMatrix position = ParseBoard("........."
        "........."
        "........."
        "........."
        "........."
        "........."
        "........."
        "RRR......"
        "BBB......");
    playMove(state, position, 9, 4, BluePiece, false);
}

// A click on a taken cell: the colour test and the beep, nothing repainted.
void RefusedMove(benchmark::State& state)
{
    TmainFrm& window = shownWindow();
    startGame(window, ParseBoard("........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "........."
    "....R...."));
    const int beeps = BeepCount();
    for (auto _ : state)
        clickCell(window, 9, 5);
    if (Board(9, 5) != RedPiece || !GameActive || BeepCount() - beeps != state.iterations())
        state.SkipWithError("the click on the taken cell was not refused with a beep");
}

// Loads the border position onto an empty board and clears it again: 64 cells repainted.
void LoadAndClearBorder(benchmark::State& state)
{
    TmainFrm& window = shownWindow();
    window.ReadMatrix(TMatrix{});
    for (auto _ : state) {
        window.ReadMatrix(ScenarioPositions[0]);
        window.ReadMatrix(TMatrix{});
    }
}

// The board with the border position's 64 pieces painted again, as designed or with the clear
// pieces' shapes over them.
void repaintBorder(benchmark::State& state, bool clearPieces)
{
    TmainFrm& window = shownWindow();
    startGame(window, ScenarioPositions[0]);
    window.playdesk->ClearLook->SetOn(clearPieces);
    for (auto _ : state)
        window.playdesk->repaint();
    window.playdesk->ClearLook->SetOn(false);
}

void RepaintBorderPosition(benchmark::State& state)
{
    repaintBorder(state, false);
}

void RepaintBorderPositionClearPieces(benchmark::State& state)
{
    repaintBorder(state, true);
}

} // namespace

BENCHMARK(AcceptedMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(AcceptedMoveWithGravity)->Unit(benchmark::kMicrosecond);
BENCHMARK(WinningMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefusedMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadAndClearBorder)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintBorderPosition)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintBorderPositionClearPieces)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    TmainFrm window;
    window.playdesk->move(0, 120);
    window.playdesk->show();
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    theWindow = &window;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
