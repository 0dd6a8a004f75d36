// DisplayCheck.cpp: looks for a display the way Qt's default platform would.
#include "DisplayCheck.h"

#include <QList>

#include <cstring>

#ifdef PELVAR_HAVE_X11
#include <X11/Xlib.h>
#endif

bool DisplayProbe::Answers()
{
#ifdef PELVAR_HAVE_X11
    if (!m_asked) {
        m_asked = true;
        m_display = XOpenDisplay(nullptr); // the server DISPLAY names
    }
    return m_display != nullptr;
#else
    return true;
#endif
}

void DisplayProbe::Close()
{
#ifdef PELVAR_HAVE_X11
    if (m_display != nullptr)
        XCloseDisplay(static_cast<Display*>(m_display));
#endif
    m_display = nullptr;
}

QByteArray ChosenPlatform(int argc, char** argv)
{
    // Qt 6.4 takes "-platform NAME" and "--platform NAME", the last one winning; it ignores
    // "-platform=NAME", so that is no choice here either.
    for (int i = argc - 2; i >= 1; --i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return QByteArray(argv[i + 1]);
    }
    return qgetenv("QT_QPA_PLATFORM");
}

bool NamesOtherThanX11(const QByteArray& platforms)
{
    for (const QByteArray& entry : platforms.split(';')) {
        const QByteArray name = entry.split(':').constFirst().trimmed(); // options follow a colon
        if (!name.isEmpty() && name != "xcb")
            return true;
    }
    return false;
}

bool DisplayAvailable(int argc, char** argv, DisplayProbe& display, QString& why)
{
#ifdef PELVAR_X11_BY_DEFAULT
    if (NamesOtherThanX11(ChosenPlatform(argc, argv)))
        return true; // the user's choice; Qt reports on it itself
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
        why = QStringLiteral("no display: DISPLAY is not set");
        return false;
    }
    if (!display.Answers()) {
        why = QStringLiteral("cannot open display %1").arg(QString::fromLocal8Bit(name));
        return false;
    }
#else
    (void)argc;
    (void)argv;
    (void)display;
    (void)why;
#endif
    return true;
}
