// bench_wintest.cpp: the cost of the whole-board win test after a move.
#include "AsciiBoard.h"
#include "WinTest.h"

#include <benchmark/benchmark.h>

namespace {

// Columns alternate in pairs, so no row, column or diagonal holds three of a kind.
const TMatrix fullBoardWithoutWinner = ParseBoard("RRBBRRBBR"
    "BBRRBBRRB"
    "RRBBRRBBR"
    "BBRRBBRRB"
    "RRBBRRBBR"
    "BBRRBBRRB"
    "RRBBRRBBR"
    "BBRRBBRRB"
    "RRBBRRBBR");

void scan(benchmark::State& state, const TMatrix& position)
{
    const TWinRules rules;
    for (auto _ : state) {
        std::int32_t winner = 0;
        benchmark::DoNotOptimize(FindWinningRun(position, rules, winner));
        benchmark::DoNotOptimize(winner);
    }
}

void EmptyBoard(benchmark::State& state) { scan(state, TMatrix{}); }
void FullBoardNoWinner(benchmark::State& state) { scan(state, fullBoardWithoutWinner); }

// The last cell scanned is (9, 6), the end of the final rising diagonal.
void WonAtTheLastCellScanned(benchmark::State& state)
{
    const TMatrix position = ParseBoard("RRBBRRBBR"
        "BBRRBBRRB"
        "RRBBRRBBR"
        "BBRRBBRRB"
        "RRBBRRBBR"
        "BBRRBBRRB"
        "RRBBRRBBR"
        "BBRRBBBRB"
        "RRBBRBBBR");
    std::int32_t winner = 0;
    const TWinRules rules{false, false, true, false, 4};
    TMatrix earlier = position;
    earlier(9, 6) = RedPiece;
    if (FindWinningRun(earlier, rules, winner) || !FindWinningRun(position, rules, winner))
        state.SkipWithError("the position must be won at its last rising cell only");
    scan(state, position);
}

} // namespace

BENCHMARK(EmptyBoard);
BENCHMARK(FullBoardNoWinner);
BENCHMARK(WonAtTheLastCellScanned);
BENCHMARK_MAIN();
