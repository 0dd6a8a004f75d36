// bench_board.cpp: the cost of a move on a shown board, from the mouse click to the repainted
// cell, and of loading a whole position.
#include "Beep.h"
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
    const QPoint inCell(62 * column - 30, 58 * row - 30);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      window.playdesk->mapTo(&window, inCell));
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

TMatrix halfFull()
{
    TMatrix position;
    for (int row = 6; row <= 9; ++row)
        for (int column = 1; column <= 9; ++column)
            position(row, column) = ((column - 1) / 2 + row) % 2 == 0 ? BluePiece : RedPiece;
    return position;
}

void AcceptedMove(benchmark::State& state)
{
    playMove(state, TMatrix{}, 9, 5, BluePiece, false);
}

void AcceptedMoveWithGravity(benchmark::State& state)
{
    playMove(state, halfFull(), 5, 5, BluePiece, true);
}

void WinningMove(benchmark::State& state)
{
    TMatrix position;
    position(9, 1) = position(9, 2) = position(9, 3) = BluePiece;
    position(8, 1) = position(8, 2) = position(8, 3) = RedPiece;
    playMove(state, position, 9, 4, BluePiece, false);
}

// A click on a taken cell: the colour test and the beep, nothing repainted.
void RefusedMove(benchmark::State& state)
{
    TmainFrm& window = shownWindow();
    TMatrix position;
    position(9, 5) = RedPiece;
    startGame(window, position);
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

} // namespace

BENCHMARK(AcceptedMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(AcceptedMoveWithGravity)->Unit(benchmark::kMicrosecond);
BENCHMARK(WinningMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(RefusedMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadAndClearBorder)->Unit(benchmark::kMicrosecond);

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
