// EngineLevels.h: the computer player's three levels, their names and how hard each looks.
#pragma once

#include <QString>

#include <cstdint>

struct TEngineLevel {
    int number; // 1 easiest
    const char* name; // Swedish, UTF-8, as the options show it
    std::int64_t nodeBudget; // positions searched per move at most: the same on every machine
    int maxDepth; // moves looked ahead at most, forced replies not counted
    // Moves valued within this much of the best are all taken as good and one is drawn at
    // random; below zero, the best move is always played.
    int margin;
    int movesBelowTheRoot; // below the root only the most promising cells are searched
    // Threats in a row the threat search tries before the alpha-beta, for a win or against a
    // loss; 0 for none. With it on and gravity off, the alpha-beta also looks for wins by fours
    // at its leaves.
    int threatDepth;
    // With gravity, above 0: the search made for gravity, with nodeBudget times this many
    // positions; 0 keeps the search above for gravity too.
    int columnSearchScale = 0;
};

inline constexpr int EngineLevelCount = 3;
extern const TEngineLevel EngineLevels[EngineLevelCount];

// The level numbered `number`, 1 .. EngineLevelCount; a number outside is brought inside.
const TEngineLevel& EngineLevelFor(int number);

QString EngineLevelName(int number);

// The positions a move may search at `level`, with gravity on or off.
constexpr std::int64_t PositionsPerMove(const TEngineLevel& level, bool gravity)
{
    return gravity && level.columnSearchScale > 0 ? level.nodeBudget * level.columnSearchScale : level.nodeBudget;
}
