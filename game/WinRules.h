// WinRules.h: which runs win: the enabled directions and the run's length.
#pragma once

#include <cstdint>

// The lengths of a winning run the options offer.
inline constexpr std::int32_t ShortestRowLength = 4;
inline constexpr std::int32_t LongestRowLength = 6;

// The defaults are the rules every new game starts from.
struct TWinRules {
    bool horizontal = true;
    bool vertical = true;
    bool diagonalPlus = true;
    bool diagonalMinus = true;
    std::int32_t rowLength = 4;
    friend bool operator==(const TWinRules&, const TWinRules&) = default;
};
