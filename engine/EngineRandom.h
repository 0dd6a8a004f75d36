// EngineRandom.h: the computer player's seeded source of choices. SplitMix64 in plain integer
// arithmetic, so a seed picks the same moves with any compiler and standard library.
#pragma once

#include <cstdint>

class TEngineRandom {
public:
    explicit constexpr TEngineRandom(std::uint64_t seed) : m_state(seed) {}

    constexpr std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // 0 .. n - 1; 0 when n is 0 or less. The modulo's bias is below 2^-50 for a board's counts.
    constexpr int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t m_state;
};
