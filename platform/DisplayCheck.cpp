// DisplayCheck.cpp: looks for a display the way Qt's default platform would.
#include "DisplayCheck.h"

#include <cstdlib>
#include <cstring>

#ifdef PELVAR_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace {
bool nonEmpty(const char* value)
{
    return value != nullptr && *value != '\0';
}

bool canOpenX11Display(const char* name)
{
#ifdef PELVAR_HAVE_X11
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return false;
    XCloseDisplay(display);
    return true;
#else
    (void)name;
    return true;
#endif
}
} // namespace

bool DisplayAvailable(int argc, char** argv, QString& why)
{
    // An explicit platform is the user's choice; Qt will report on it itself.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (nonEmpty(platform) && std::strncmp(platform, "xcb", 3) != 0)
        return true;
    if (!nonEmpty(platform) && nonEmpty(std::getenv("WAYLAND_DISPLAY")))
        return true;

    const char* display = std::getenv("DISPLAY");
    if (!nonEmpty(display)) {
        why = QStringLiteral("no display: DISPLAY is not set");
        return false;
    }
    if (!canOpenX11Display(display)) {
        why = QStringLiteral("cannot open display %1").arg(QString::fromLocal8Bit(display));
        return false;
    }
    return true;
}
