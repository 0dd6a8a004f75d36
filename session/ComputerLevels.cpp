// ComputerLevels.cpp: the engine's levels as the command line and the seat name them.
#include "ComputerSeat.h"

#include "EngineLevels.h"

int ComputerLevelCount()
{
    return EngineLevelCount;
}

QString ComputerLevelName(int level)
{
    return EngineLevelName(level);
}
