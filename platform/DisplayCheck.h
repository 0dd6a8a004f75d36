// DisplayCheck.h: where the program shows itself, decided before Qt starts.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Where Qt's default platform is X11, which needs DISPLAY; Windows and macOS need nothing.
#if (defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)) || defined(Q_OS_FREEBSD) || defined(Q_OS_NETBSD) \
    || defined(Q_OS_OPENBSD)
#define PELVAR_X11_BY_DEFAULT 1
#endif

// The platform list the user chose: the last "-platform NAME" or "--platform NAME" argument,
// else QT_QPA_PLATFORM; empty when the user chose none.
QByteArray ChosenPlatform(int argc, char** argv);

// Whether a platform list ("xcb", "wayland;xcb", "offscreen:size=800x600") names any
// platform but X11.
bool NamesOtherThanX11(const QByteArray& platforms);

// A connection to the X server that DISPLAY names, opened when first asked for and held until
// Close() or the end of the probe. Held, because a server whose only client is the game (one
// started by xinit, or Xvfb -terminate) ends or resets when that client leaves: the check's
// connection has to stay until Qt has opened its own.
class DisplayProbe {
public:
    DisplayProbe() = default;
    ~DisplayProbe() { Close(); }
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;

    bool Answers(); // whether the server answered; asks it once
    void Close();

private:
    void* m_display = nullptr; // Xlib's Display, kept out of this header
    bool m_asked = false;
};

// Qt aborts the process when it cannot open its display; this asks first, so the
// program can say why and exit cleanly. `why` receives a one-line reason on failure.
// Only where Qt's default platform is X11; a platform the user chose is left to Qt.
bool DisplayAvailable(int argc, char** argv, DisplayProbe& display, QString& why);
