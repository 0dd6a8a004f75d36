// Random.h: the program's pseudo-random source, reseeded from the clock at each new game.
#pragma once

#include <cstdint>

void Randomize();

// A uniformly distributed integer in 0 .. n - 1; 0 when n is 0 or less.
int Random(int n);

// For tests that must replay a run: from now on the generator, and every later Randomize(),
// derive from `seed` instead of the clock. The program itself never calls it.
void MakeRandomReplayable(std::uint64_t seed);
