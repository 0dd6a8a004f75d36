// PlatformStart.h: what the program settles about its platform around Qt's start, in order.
#pragma once

#include "DisplayCheck.h"
#include "PlatformDefaults.h"

#include <QString>

// Made first thing in main, before the QApplication: probes the display, sets the
// environment defaults Qt reads and keeps the desktop's theme out. The probe's connection is held until QtStarted(), so that a
// server whose only client is the game does not end in between.
class PlatformStart {
public:
    PlatformStart(int argc, char** argv);

    // Whether Qt will find its display; false with a one-line reason in `why`.
    bool DisplayReady(QString& why);
    // Once the QApplication exists: lets the probe go, takes the defaults back (programs the
    // game starts do not inherit them) and keeps controls off native windows.
    void QtStarted();

private:
    int m_argc;
    char** m_argv;
    DisplayProbe m_display;
    PlatformDefaults m_defaults; // after the probe, which it asks
};
