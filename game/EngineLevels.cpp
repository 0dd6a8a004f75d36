// EngineLevels.cpp: the level table. Budgets and margins were tuned with bench_strength.
#include "EngineLevels.h"

#include <algorithm>

const TEngineLevel EngineLevels[EngineLevelCount] = {
    {1, "Lätt", 400, 2, 60},
    {2, "Medel", 2000, 3, 25},
    {3, "Svår", 120000, 64, -1},
};

const TEngineLevel& EngineLevelFor(int number)
{
    return EngineLevels[std::clamp(number, 1, EngineLevelCount) - 1];
}

QString EngineLevelName(int number)
{
    return QString::fromUtf8(EngineLevelFor(number).name);
}
