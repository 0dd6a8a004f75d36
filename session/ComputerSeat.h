// ComputerSeat.h: who the computer plays, if anyone, how strongly and from which seed.
#pragma once

#include "Matrix.h"

#include <QString>

#include <cstdint>

struct TComputerSeat {
    bool plays = false;
    std::int32_t piece = RedPiece; // BluePiece or RedPiece
    int level = 2; // 1 .. ComputerLevelCount()
    // Every choice the computer makes follows from this and the position, so that a game
    // played again with the same moves gets the same replies.
    std::uint64_t seed = 0;
    // The shortest time from its turn to its move, so that a person can follow.
    int pauseMs = 400;
};

// The computer's levels, 1 (easiest) to ComputerLevelCount(), and their Swedish names.
int ComputerLevelCount();
QString ComputerLevelName(int level);
