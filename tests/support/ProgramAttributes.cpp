// ProgramAttributes.cpp: built into every test and benchmark that makes the game's windows:
// their application carries the attributes the program's start-up step gives the real one
// (PlatformStart::QtStarted): controls kept off native windows.
#include "NativeWindows.h"

#include <QCoreApplication>

namespace {
// Run as the test's QApplication is made, before its first window, as in the program.
void setProgramAttributes()
{
    KeepControlsOffNativeWindows();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(setProgramAttributes)
