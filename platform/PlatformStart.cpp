// PlatformStart.cpp: the probe, the defaults and the application attributes, in their order.
#include "PlatformStart.h"

#include "NativeWindows.h"

PlatformStart::PlatformStart(int argc, char** argv)
    : m_argc(argc)
    , m_argv(argv)
    , m_defaults(argc, argv, m_display)
{
}

bool PlatformStart::DisplayReady(QString& why)
{
    return DisplayAvailable(m_argc, m_argv, m_display, why);
}

void PlatformStart::QtStarted()
{
    m_display.Close(); // Qt holds its own connection now
    m_defaults.Restore();
    KeepControlsOffNativeWindows();
}
