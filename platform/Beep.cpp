// Beep.cpp: the system beep, counted.
#include "Beep.h"

#include <QApplication>

namespace {
int beeps = 0;
}

void SystemBeep()
{
    ++beeps;
    QApplication::beep();
}

int BeepCount()
{
    return beeps;
}
