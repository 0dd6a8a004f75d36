// DisplayCheck.h: where the program shows itself, decided before Qt starts.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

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

// Settings Qt reads from the environment when it starts, made for the user who chose none:
// an X server that answers is used (fades and centred dialogs need X; under Wayland that is
// Xwayland), else a Wayland compositor; on Wayland the compose input method, as X11 has,
// because Qt 6.4's Wayland text input dereferences a missing seat when an empty line edit
// draws its cursor. Restore() takes them back once Qt has read them, so that programs the
// game starts (the web browser) do not inherit them.
class PlatformDefaults {
public:
    PlatformDefaults(int argc, char** argv, DisplayProbe& display);
    ~PlatformDefaults() { Restore(); }
    PlatformDefaults(const PlatformDefaults&) = delete;
    PlatformDefaults& operator=(const PlatformDefaults&) = delete;

    void Restore();

private:
    void set(const char* name, const char* value);

    QList<QByteArray> m_set;
};
