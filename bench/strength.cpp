// strength.cpp: plays the computer player's levels against each other and against random
// moves, from seeded random two-move openings with colours alternated, and prints each
// pairing's score as a Markdown table. The games are judged by the game's own win test.
// With --reference F, the top level plays only a reference opponent instead: the top level
// again with F times its budget and its general search also with gravity (as the top level was
// before the search made for gravity), an opponent built for measuring that no player meets. With
// --earlier 1, it plays the top level as it was before the threat search: 120,000 positions,
// 12 moves below the root, no threat search.
// The reference and the earlier top level play the alpha-beta search on every rule set, as
// the top level did before the gomoku search (ChooseAlphaBetaMove).
// With --before 1, the levels too play the alpha-beta search on every rule set, to compare
// depth and time with the gomoku search.
// --plies sets the random moves of an opening; with 0 every game starts from the empty board.
//   bench_strength [--openings N] [--plies P] [--seed S] [--jobs J] [--rules NAME] [--reference F]
//                  [--earlier 1] [--before 1]
#include "BenchOptions.h"
#include "Engine.h"
#include "MoveRules.h"
#include "WinTest.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int RandomPlayer = 0; // players 1 .. 3 are the levels
constexpr int ReferencePlayer = EngineLevelCount + 1;
constexpr int EarlierPlayer = EngineLevelCount + 2;
std::int64_t referenceFactor = 0;
bool againstEarlier = false;
bool levelsAsBefore = false;
const TEngineLevel EarlierTopLevel{EngineLevelCount, "Svår", 120000, 64, -1, 12, 0};
int openingPlies = 2;

struct TRuleSet {
    const char* name;
    TWinRules rules;
    bool gravity;
};

// The defaults with gravity off and on, then longer runs, where more games end drawn.
const TRuleSet RuleSets[] = {
    {"default", TWinRules{}, false},
    {"gravity", TWinRules{}, true},
    {"run of 5", TWinRules{true, true, true, true, 5}, false},
    {"run of 5, gravity", TWinRules{true, true, true, true, 5}, true},
    {"run of 6", TWinRules{true, true, true, true, 6}, false},
    {"run of 6, gravity", TWinRules{true, true, true, true, 6}, true},
    {"no rising diagonal", TWinRules{true, true, false, true, 4}, false},
};

struct TPairing {
    int lower; // the player whose opponent's score is reported
    int upper;
};

const std::vector<TPairing> LevelPairings = {{RandomPlayer, 1}, {1, 2}, {2, 3}, {RandomPlayer, 3}};
const std::vector<TPairing> ReferencePairings = {{ReferencePlayer, EngineLevelCount}};
const std::vector<TPairing> EarlierPairings = {{EarlierPlayer, EngineLevelCount}};

std::string playerName(int player)
{
    if (player == ReferencePlayer)
        return "reference (" + std::to_string(referenceFactor) + " × budget)";
    if (player == EarlierPlayer)
        return "level 3 before the threat search";
    return player == RandomPlayer ? "random" : "level " + std::to_string(player);
}

TEngineLevel levelOf(int player)
{
    if (player == EarlierPlayer)
        return EarlierTopLevel;
    if (player != ReferencePlayer)
        return EngineLevelFor(player);
    TEngineLevel reference = EngineLevelFor(EngineLevelCount);
    reference.nodeBudget *= referenceFactor;
    reference.columnSearchScale = 0;
    return reference;
}

// Some legal cell at random; false when the board is full.
bool randomMove(const TMatrix& position, bool gravity, TEngineRandom& random, int& row, int& column)
{
    std::vector<int> cells;
    for (int r = 1; r <= BoardSize; ++r)
        for (int c = 1; c <= BoardSize; ++c)
            if (IsClaimable(position, gravity, r, c))
                cells.push_back((r - 1) * BoardSize + c - 1);
    if (cells.empty())
        return false;
    const int cell = cells[random.Below(static_cast<int>(cells.size()))];
    row = cell / BoardSize + 1;
    column = cell % BoardSize + 1;
    return true;
}

// The processor time of the calling thread, in milliseconds: what a move costs on a machine
// with a core to spare, whatever else the measuring machine runs at the same time.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// How long each level took for each of its moves, in milliseconds, and how deep it searched,
// per rule set.
std::mutex timesLock;
std::vector<std::vector<double>> levelTimes(EngineLevelCount + 1);
std::vector<std::vector<int>> levelDepths(EngineLevelCount + 1);

void recordTime(int player, double milliseconds, int depth)
{
    const std::lock_guard<std::mutex> lock(timesLock);
    levelTimes[static_cast<std::size_t>(player)].push_back(milliseconds);
    if (depth > 0) // a forced move or a win found before the search says nothing of its depth
        levelDepths[static_cast<std::size_t>(player)].push_back(depth);
}

// 1 when blue wins, 0 for red, 0.5 for a full board. The opening's first moves are random.
double playGame(const TRuleSet& set, int bluePlayer, int redPlayer, std::uint64_t seed)
{
    TEngineRandom openingRandom(seed);
    TEngineRandom blueRandom(seed * 3 + 1);
    TEngineRandom redRandom(seed * 3 + 2);
    const std::atomic<bool> never{false};
    TMatrix position;
    for (int ply = 0;; ++ply) {
        const bool blue = ply % 2 == 0;
        const int player = blue ? bluePlayer : redPlayer;
        TEngineRandom& random = blue ? blueRandom : redRandom;
        int row = 0;
        int column = 0;
        if (ply < openingPlies || player == RandomPlayer) {
            if (!randomMove(position, set.gravity, ply < openingPlies ? openingRandom : random, row, column))
                return 0.5;
        } else {
            const TEngineTask task{position, set.rules, set.gravity, blue ? BluePiece : RedPiece};
            const double start = threadMilliseconds();
            const TEngineMove move = player <= EngineLevelCount && !levelsAsBefore
                                         ? ChooseEngineMove(task, levelOf(player), random, never)
                                         : ChooseAlphaBetaMove(task, levelOf(player), random, never);
            if (player <= EngineLevelCount)
                recordTime(player, threadMilliseconds() - start, move.depth);
            if (move.row == 0)
                return 0.5;
            row = move.row;
            column = move.column;
        }
        if (!IsClaimable(position, set.gravity, row, column)) {
            std::fprintf(stderr, "illegal move %d,%d by %s\n", row, column, playerName(player).c_str());
            std::exit(1);
        }
        position(row, column) = blue ? BluePiece : RedPiece;
        std::int32_t winner = 0;
        if (FindWinningRun(position, set.rules, winner))
            return winner == BluePiece ? 1.0 : 0.0;
    }
}

struct TTally {
    int wins = 0;
    int draws = 0;
    int losses = 0;
    void Add(double result) { (result == 1.0 ? wins : result == 0.0 ? losses : draws)++; }
    std::string Text() const
    {
        return std::to_string(wins) + " – " + std::to_string(draws) + " – " + std::to_string(losses);
    }
};

} // namespace

int main(int argc, char** argv)
{
    const TBenchOptions options(argc, argv);
    const int openings = static_cast<int>(options.Number("--openings", 20));
    openingPlies = static_cast<int>(options.Number("--plies", openingPlies));
    const auto seed = static_cast<std::uint64_t>(options.Number("--seed", 1));
    const int jobs = static_cast<int>(options.Number("--jobs", 2, 1));
    const char* only = options.Text("--rules"); // one rule set by its name
    referenceFactor = options.Number("--reference", 0, 1);
    againstEarlier = options.Number("--earlier", 0) != 0;
    levelsAsBefore = options.Number("--before", 0) != 0;
    const std::vector<TPairing>& pairings = againstEarlier ? EarlierPairings
                                          : referenceFactor > 0 ? ReferencePairings
                                                                : LevelPairings;
    std::printf("| Rules | Pairing | Games | Score of the first named | Won – drawn – lost | as blue | as red |\n");
    std::printf("|---|---|---:|---:|---|---|---|\n");
    std::vector<std::string> timings;
    for (const TRuleSet& set : RuleSets) {
        if (only && std::strcmp(only, set.name) != 0)
            continue;
        for (auto& times : levelTimes)
            times.clear();
        for (auto& depths : levelDepths)
            depths.clear();
        for (const TPairing& pairing : pairings) {
            // Game g plays opening g / 2 with the stronger player blue when g is even.
            const int games = 2 * openings;
            std::vector<double> results(static_cast<std::size_t>(games));
            std::atomic<int> next{0};
            const auto work = [&] {
                for (int g = next++; g < games; g = next++) {
                    const bool upperBlue = g % 2 == 0;
                    const double blue = playGame(set, upperBlue ? pairing.upper : pairing.lower,
                                                 upperBlue ? pairing.lower : pairing.upper, seed * 100'003 + g / 2);
                    results[static_cast<std::size_t>(g)] = upperBlue ? blue : 1.0 - blue;
                }
            };
            std::vector<std::thread> threads;
            for (int j = 0; j < jobs; ++j)
                threads.emplace_back(work);
            for (auto& thread : threads)
                thread.join();
            TTally tally;
            std::array<TTally, 2> byColour; // the first named as blue, as red
            double score = 0;
            for (std::size_t g = 0; g < results.size(); ++g) {
                score += results[g];
                tally.Add(results[g]);
                byColour[g % 2].Add(results[g]);
            }
            std::printf("| %s | %s vs %s | %d | %.1f %% | %s | %s | %s |\n", set.name,
                        playerName(pairing.upper).c_str(), playerName(pairing.lower).c_str(), games,
                        100.0 * score / games, tally.Text().c_str(), byColour[0].Text().c_str(),
                        byColour[1].Text().c_str());
            std::fflush(stdout);
        }
        for (int level = 1; level <= EngineLevelCount; ++level) {
            std::vector<double>& times = levelTimes[static_cast<std::size_t>(level)];
            if (times.empty())
                continue;
            std::sort(times.begin(), times.end());
            char line[300];
            std::vector<int>& depths = levelDepths[static_cast<std::size_t>(level)];
            std::sort(depths.begin(), depths.end());
            std::snprintf(line, sizeof line,
                          "%s: level %d took %.1f ms of processor time per move as the median, %.0f ms at most (%zu moves); "
                          "median depth %d\n",
                          set.name, level, times[times.size() / 2], times.back(), times.size(),
                          depths.empty() ? 0 : depths[depths.size() / 2]);
            timings.push_back(line);
        }
    }
    std::printf("\n");
    for (const std::string& line : timings)
        std::printf("%s", line.c_str());
    return 0;
}
