// DisplayCheck.h: whether the program has a screen to show itself on.
#pragma once

#include <QString>

// Qt aborts the process when it cannot open its display; this asks first, so the
// program can say why and exit cleanly. `why` receives a one-line reason on failure.
bool DisplayAvailable(int argc, char** argv, QString& why);
