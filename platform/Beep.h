// Beep.h: the system beep that answers a refused move.
#pragma once

void SystemBeep();

// How many beeps this process has given; lets tests observe a sound they cannot hear.
int BeepCount();
