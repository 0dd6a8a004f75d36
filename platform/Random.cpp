// Random.cpp: a Mersenne Twister behind the two calls the game needs.
#include "Random.h"

#include <chrono>
#include <optional>
#include <random>

namespace {
std::mt19937& generator()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

// Set only by MakeRandomReplayable: the seed and how many times it has been drawn from.
struct Replay {
    std::uint64_t seed = 0;
    std::uint32_t draws = 0;
};
std::optional<Replay> replay;

void seedFrom(std::uint64_t value, std::uint32_t salt)
{
    std::seed_seq seed{static_cast<std::uint32_t>(value), static_cast<std::uint32_t>(value >> 32), salt};
    generator().seed(seed);
}
}

void Randomize()
{
    if (replay) {
        // Each new game still gets a fresh sequence, the same one on every replay.
        seedFrom(replay->seed, ++replay->draws);
        return;
    }
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    seedFrom(static_cast<std::uint64_t>(ticks), 0);
}

int Random(int n)
{
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(generator());
}

void MakeRandomReplayable(std::uint64_t seed)
{
    replay = Replay{seed, 0};
    seedFrom(seed, 0);
}
