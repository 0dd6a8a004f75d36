// EngineLevels.cpp: the level table. Budgets and margins were tuned with bench_strength.
#include "EngineLevels.h"

#include <algorithm>

const TEngineLevel EngineLevels[EngineLevelCount] = {
    {1, "Lätt", 400, 2, 60, 12, 0},
    {2, "Medel", 2000, 3, 25, 12, 0},
    {3, "Svår", 400000, 64, -1, 16, 2, 5},
};

const TEngineLevel& EngineLevelFor(int number)
{
    return EngineLevels[std::clamp(number, 1, EngineLevelCount) - 1];
}

QString EngineLevelName(int number)
{
    return QString::fromUtf8(EngineLevelFor(number).name);
}
