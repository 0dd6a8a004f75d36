// PlatformStart.cpp: the probe, the defaults and the application attributes, in their order.
#include "PlatformStart.h"

#include "NativeWindows.h"

#include <QGuiApplication>

PlatformStart::PlatformStart(int argc, char** argv)
    : m_argc(argc)
    , m_argv(argv)
    , m_defaults(argc, argv, m_display)
{
    // The game's windows keep their own colours, fonts and style, so the desktop's theme
    // plugin would change nothing on screen; under GNOME it would still bring GTK into the
    // process, at a cost in start-up time and memory. A theme the player names
    // (QT_QPA_PLATFORMTHEME, -platformtheme) is still loaded.
    QGuiApplication::setDesktopSettingsAware(false);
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
