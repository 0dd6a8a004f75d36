// EngineScore.h: how the computer player's scores read.
#pragma once

#include "Matrix.h"

// Larger than any sum of window values. A win whose last move is the n-th from now, the
// mover's own counted as the first, scores WinScore - n; a loss the negative of that.
inline constexpr int WinScore = 100'000'000;

constexpr bool IsForcedScore(int score)
{
    return score > WinScore - 2 * BoardSize * BoardSize || score < -(WinScore - 2 * BoardSize * BoardSize);
}
