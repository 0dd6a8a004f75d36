// Scenarios.h: the seven built-in start positions of the Scenario button.
#pragma once

#include "Matrix.h"

inline constexpr int ScenarioCount = 7;

extern const TMatrix ScenarioPositions[ScenarioCount];
