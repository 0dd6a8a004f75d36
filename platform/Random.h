// Random.h: the program's pseudo-random source, reseeded from the clock at each new game.
#pragma once

void Randomize();

// A uniformly distributed integer in 0 .. n - 1; 0 when n is 0 or less.
int Random(int n);
