// Zobrist.h: fixed random keys whose exclusive-or names a position for the transposition
// table. Made at compile time from a constant seed, so every build searches alike.
#pragma once

#include "EngineRandom.h"
#include "RunWindows.h"

#include <array>
#include <cstdint>

struct TZobristKeys {
    std::array<std::array<std::uint64_t, 2>, CellCount> piece{}; // [cell][blue 0, red 1]
    std::uint64_t redToMove = 0;
};

constexpr TZobristKeys makeZobristKeys()
{
    TZobristKeys keys;
    TEngineRandom random(0x5045'4C56'4152'2026ull);
    for (auto& cell : keys.piece)
        for (auto& key : cell)
            key = random.Next();
    keys.redToMove = random.Next();
    return keys;
}

inline constexpr TZobristKeys ZobristKeys = makeZobristKeys();
