// forced.cpp: how often the top level misses a short forced line. From the ends of seeded
// games of the two lower levels (tests/support/ForcedPositions) it takes every position where
// the side to move can force a run within 3, 5 or 7 plies, or must find the one kind of move
// that keeps it from losing within 7, lets the top level move, and asks the exhaustive search
// (ForcedWins) whether the move keeps the win or avoids the loss. It prints a Markdown table
// per rule set and every miss as a board.
//   bench_forced [--games G] [--seed S] [--jobs J] [--rules NAME]
#include "AsciiBoard.h"
#include "BenchOptions.h"
#include "Engine.h"
#include "ForcedPositions.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TChecked {
    TForcedPosition forced;
    TEngineMove move;
    bool holds = false;
};

std::string sortName(const TForcedPosition& forced)
{
    return std::string(forced.kind == TForcedKind::Win ? "win within " : "defence against ") + std::to_string(forced.plies)
        + " plies";
}

} // namespace

int main(int argc, char** argv)
{
    const TBenchOptions options(argc, argv);
    const int games = static_cast<int>(options.Number("--games", 100, 1));
    const auto seed = static_cast<std::uint64_t>(options.Number("--seed", 1));
    const int jobs = static_cast<int>(options.Number("--jobs", 2, 1));
    const char* only = options.Text("--rules");
    const std::atomic<bool> never{false};
    std::printf("| Rules | Position | Positions | Missed |\n|---|---|---:|---:|\n");
    std::vector<std::string> misses;
    for (const TForcedRuleSet& set : ForcedRuleSets) {
        if (only && std::strcmp(only, set.name) != 0)
            continue;
        std::vector<std::vector<TChecked>> byGame(static_cast<std::size_t>(games));
        std::atomic<int> next{0};
        const auto work = [&] {
            TForcedWins solver(set.rules, set.gravity);
            for (int g = next++; g < games; g = next++) {
                for (const TForcedPosition& forced : ForcedPositionsOfGame(set, seed + static_cast<std::uint64_t>(g), solver)) {
                    TEngineRandom random(forced.game);
                    TChecked checked{forced, {}, false};
                    checked.move = ChooseEngineMove({forced.position, set.rules, set.gravity, forced.mover},
                                                    EngineLevelFor(EngineLevelCount), random, never);
                    checked.holds = checked.move.row != 0
                        && ForcedMoveHolds(forced, checked.move.row, checked.move.column, solver);
                    byGame[static_cast<std::size_t>(g)].push_back(checked);
                }
            }
        };
        std::vector<std::thread> threads;
        for (int j = 0; j < jobs; ++j)
            threads.emplace_back(work);
        for (auto& thread : threads)
            thread.join();
        std::map<std::string, std::pair<int, int>> tally; // positions, misses
        for (const auto& checks : byGame)
            for (const TChecked& checked : checks) {
                auto& [positions, missed] = tally[sortName(checked.forced)];
                ++positions;
                if (checked.holds)
                    continue;
                ++missed;
                char line[200];
                std::snprintf(line, sizeof line, "%s, %s, game %llu move %d, %s to move, played (%d, %d), score %d:\n",
                              set.name, sortName(checked.forced).c_str(),
                              static_cast<unsigned long long>(checked.forced.game), checked.forced.ply,
                              checked.forced.mover == BluePiece ? "blue" : "red", checked.move.row, checked.move.column,
                              checked.move.score);
                misses.push_back(line + DrawBoard(checked.forced.position).toStdString() + "\n");
            }
        for (const auto& [name, counts] : tally)
            std::printf("| %s | %s | %d | %d |\n", set.name, name.c_str(), counts.first, counts.second);
        std::fflush(stdout);
    }
    std::printf("\n");
    for (const std::string& miss : misses)
        std::printf("%s\n", miss.c_str());
    return 0;
}
