// bench_engine.cpp: the cost of one computer move at each level, with the positions searched
// per second: on an opening with the default rules, and on an opening, a middle game and a
// crowded board with gravity and with runs of five; the middle game with gravity also with
// runs of six and along rows and columns only; with gravity also the general search.
#include "AsciiBoard.h"
#include "Engine.h"
#include "EnginePositions.h"

#include <benchmark/benchmark.h>

namespace {

const TMatrix freeOpening = ParseBoard(FreeOpeningPicture);
const TMatrix gravityOpening = ParseBoard(GravityOpeningPicture);
const TMatrix gravityMiddleGame = ParseBoard(GravityMiddleGamePicture);
const TMatrix gravityCrowded = ParseBoard(GravityCrowdedPicture);
const TMatrix fiveMiddleGame = ParseBoard(FiveMiddleGamePicture);
const TMatrix fiveCrowded = ParseBoard(FiveCrowdedPicture);
constexpr TWinRules runsOfFive{true, true, true, true, 5};
constexpr TWinRules runsOfSix{true, true, true, true, 6};
constexpr TWinRules rowsAndColumns{true, true, false, false, 4};

// With `general`, the top level searches with gravity as it did before the search made for
// gravity, counted the same way: a yardstick for that search's speed.
void move(benchmark::State& state, const TMatrix& position, bool gravity, const TWinRules& rules = TWinRules{},
          bool general = false)
{
    const int level = static_cast<int>(state.range(0));
    TEngineLevel searched = EngineLevelFor(level);
    if (general)
        searched.columnSearchScale = 0;
    const TEngineTask task{position, rules, gravity, BluePiece};
    const std::atomic<bool> never{false};
    std::int64_t nodes = 0;
    TEngineMove chosen;
    for (auto _ : state) {
        TEngineRandom random(7);
        chosen = ChooseEngineMove(task, searched, random, never);
        if (chosen.depth == 0) {
            state.SkipWithError("the position must be searched, not answered by a forced move");
            return;
        }
        nodes += chosen.nodes;
    }
    state.counters["depth"] = chosen.depth;
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

void FreeOpening(benchmark::State& state) { move(state, freeOpening, false); }
void GravityOpening(benchmark::State& state) { move(state, gravityOpening, true); }
void GravityMiddleGame(benchmark::State& state) { move(state, gravityMiddleGame, true); }
void GravityCrowded(benchmark::State& state) { move(state, gravityCrowded, true); }
void GravityMiddleGameGeneral(benchmark::State& state) { move(state, gravityMiddleGame, true, TWinRules{}, true); }
void FiveGravityMiddleGame(benchmark::State& state) { move(state, gravityMiddleGame, true, runsOfFive); }
void FiveGravityMiddleGameGeneral(benchmark::State& state) { move(state, gravityMiddleGame, true, runsOfFive, true); }
void SixGravityMiddleGame(benchmark::State& state) { move(state, gravityMiddleGame, true, runsOfSix); }
void SixGravityMiddleGameGeneral(benchmark::State& state) { move(state, gravityMiddleGame, true, runsOfSix, true); }
void StraightGravityMiddleGame(benchmark::State& state) { move(state, gravityMiddleGame, true, rowsAndColumns); }
void StraightGravityMiddleGameGeneral(benchmark::State& state) { move(state, gravityMiddleGame, true, rowsAndColumns, true); }
void FiveOpening(benchmark::State& state) { move(state, freeOpening, false, runsOfFive); }
void FiveMiddleGame(benchmark::State& state) { move(state, fiveMiddleGame, false, runsOfFive); }
void FiveCrowded(benchmark::State& state) { move(state, fiveCrowded, false, runsOfFive); }

} // namespace

BENCHMARK(FreeOpening)->DenseRange(1, EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(GravityOpening)->DenseRange(1, EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(GravityMiddleGame)->DenseRange(1, EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(GravityCrowded)->DenseRange(1, EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(GravityMiddleGameGeneral)->Arg(EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(FiveGravityMiddleGame)->Arg(EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(FiveGravityMiddleGameGeneral)->Arg(EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(SixGravityMiddleGame)->Arg(EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(SixGravityMiddleGameGeneral)->Arg(EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(StraightGravityMiddleGame)->Arg(EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(StraightGravityMiddleGameGeneral)->Arg(EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(FiveOpening)->DenseRange(1, EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(FiveMiddleGame)->DenseRange(1, EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK(FiveCrowded)->DenseRange(1, EngineLevelCount)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
