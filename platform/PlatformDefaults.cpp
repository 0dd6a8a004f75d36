// PlatformDefaults.cpp: sets the variables for Qt to read, and takes them back.
#include "PlatformDefaults.h"

// Chooses a platform through the environment when the user named none, and an input method when
// the platform list includes wayland and none is set. set() records each name it writes, so
// Restore() unsets those and leaves the user's own variables alone.
PlatformDefaults::PlatformDefaults(int argc, char** argv, DisplayProbe& display)
{
#ifdef PELVAR_X11_BY_DEFAULT
    if (ChosenPlatform(argc, argv).isEmpty()) {
        if (!qEnvironmentVariableIsEmpty("DISPLAY") && display.Answers())
            set("QT_QPA_PLATFORM", "xcb");
        else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            set("QT_QPA_PLATFORM", "wayland");
    }
    // Asked afresh, because the block above may just have chosen wayland.
    if (ChosenPlatform(argc, argv).contains("wayland") && !qEnvironmentVariableIsSet("QT_IM_MODULE"))
        set("QT_IM_MODULE", "compose");
#else
    (void)argc;
    (void)argv;
    (void)display;
#endif
}

void PlatformDefaults::set(const char* name, const char* value)
{
    qputenv(name, value);
    m_set.append(name);
}

void PlatformDefaults::Restore()
{
    for (const QByteArray& name : std::as_const(m_set))
        qunsetenv(name.constData());
    // Emptied so that the destructor's second Restore() does nothing.
    m_set.clear();
}
