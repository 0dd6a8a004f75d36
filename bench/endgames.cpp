// endgames.cpp: the top level's endgames with gravity. From seeded games
// (tests/support/Endgames.h) it takes the position with a given number of empty cells (12 to
// 40, every `--step` cells) and lets the top level move. It prints, by empty cells, among the
// moves it had to search (not a win at once, a block or the only move), the share whose
// result was proven within the budget and the searching thread's processor time per move
// (median and longest), and the proven share by bands of empty cells (20 or fewer, 21 to 30,
// 31 to 40). Where few enough cells are empty, the exact solver (tests/support/FillUpSolver.h)
// judges each move, and every move that turns a proven win into less or a proven draw into a
// loss is printed as a miss, with the game it came from.
// With --before 1 the level plays its general alpha-beta search also with gravity, as the top
// level did before the search made for gravity, to compare the two.
//   bench_endgames [--games G] [--seed S] [--rules NAME] [--solve E] [--level L] [--step K] [--before 1]
// NAME is "gravity" (four in a row, the default), "run of 5, gravity", "run of 6, gravity" or
// "rows and columns, gravity".
#include "AsciiBoard.h"
#include "BenchOptions.h"
#include "Endgames.h"
#include "Engine.h"
#include "FillUpSolver.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchOptions options(argc, argv);
    const int games = static_cast<int>(options.Number("--games", 20, 1));
    const auto seed = static_cast<std::uint64_t>(options.Number("--seed", 1));
    const int solveUpTo = static_cast<int>(options.Number("--solve", 16));
    const int level = static_cast<int>(options.Number("--level", EngineLevelCount, 1));
    const char* rulesName = options.Text("--rules", "gravity");
    TEngineLevel played = EngineLevelFor(level);
    const bool before = options.Number("--before", 0) != 0;
    if (before)
        played.columnSearchScale = 0;
    const int step = static_cast<int>(options.Number("--step", 4, 1));
    TWinRules rules;
    if (std::strcmp(rulesName, "run of 5, gravity") == 0)
        rules.rowLength = 5;
    else if (std::strcmp(rulesName, "run of 6, gravity") == 0)
        rules.rowLength = 6;
    else if (std::strcmp(rulesName, "rows and columns, gravity") == 0)
        rules.diagonalPlus = rules.diagonalMinus = false;
    else if (std::strcmp(rulesName, "gravity") != 0) {
        std::fprintf(stderr, "bench_endgames: unknown rules \"%s\"\n", rulesName);
        return 2;
    }
    // The share proven by bands of empty cells, summed over the rows below.
    struct TBand {
        const char* name;
        int most;
        int searched = 0;
        int proven = 0;
    };
    std::array<TBand, 3> bands{{{"20 or fewer", 20}, {"21 to 30", 30}, {"31 to 40", 40}}};
    std::printf("Rules: %s, level %d%s, %d games a row\n\n", rulesName, level, before ? " as before" : "", games);
    std::printf("| Empty cells | Positions | Searched | Proven of those | Median ms | Longest ms | Judged by the solver | Misses |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    int totalMisses = 0;
    for (int empty = 12; empty <= 40; empty += step) {
        int positions = 0;
        int searched = 0; // not answered at once by a win, a block or the only move
        int proven = 0;
        int judged = 0;
        int misses = 0;
        std::vector<double> times;
        for (int g = 0; g < games; ++g) {
            TEndgame endgame;
            const std::uint64_t game = seed * 100000 + static_cast<std::uint64_t>(g);
            if (!EndgameFromSeed(rules, game, empty, endgame))
                continue;
            ++positions;
            TEngineRandom random(1);
            const std::atomic<bool> never{false};
            const double start = threadSeconds();
            const TEngineMove move
                = ChooseEngineMove({endgame.position, rules, true, endgame.mover}, played, random, never);
            if (move.depth > 0) {
                ++searched;
                times.push_back((threadSeconds() - start) * 1000.0);
                proven += move.proven ? 1 : 0;
            }
            if (empty <= solveUpTo) {
                TFillUpSolver solver(rules);
                const int result = solver.Result(endgame.position, endgame.mover);
                const int after = solver.ResultAfter(endgame.position, endgame.mover, move.column);
                ++judged;
                if (after < result) {
                    ++misses;
                    std::printf("\nmiss: game %llu, %d empty, %d to move, result %d, played (%d, %d) for %d:\n%s\n",
                                static_cast<unsigned long long>(game), empty, endgame.mover, result, move.row,
                                move.column, after, qPrintable(DrawBoard(endgame.position)));
                }
            }
        }
        std::sort(times.begin(), times.end());
        const double median = times.empty() ? 0 : times[times.size() / 2];
        const double longest = times.empty() ? 0 : times.back();
        std::printf("| %d | %d | %d | %d (%.0f %%) | %.0f | %.0f | %d | %d |\n", empty, positions, searched, proven,
                    searched ? 100.0 * proven / searched : 0.0, median, longest, judged, misses);
        std::fflush(stdout);
        totalMisses += misses;
        TBand& band = *std::find_if(bands.begin(), bands.end(), [&](const TBand& b) { return empty <= b.most; });
        band.searched += searched;
        band.proven += proven;
    }
    std::printf("\n| Empty cells | Searched | Proven |\n|---|---:|---:|\n");
    for (const TBand& band : bands)
        std::printf("| %s | %d | %d (%.0f %%) |\n", band.name, band.searched, band.proven,
                    band.searched ? 100.0 * band.proven / band.searched : 0.0);
    return totalMisses == 0 ? 0 : 1;
}
