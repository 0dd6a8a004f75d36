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

// Qt aborts the process when it cannot open its display; this asks first, so the
// program can say why and exit cleanly. `why` receives a one-line reason on failure.
// Only where Qt's default platform is X11; a platform the user chose is left to Qt.
bool DisplayAvailable(int argc, char** argv, QString& why);

// Settings Qt reads from the environment when it starts, made for the user who chose none:
// an X server that answers is used (fades and centred dialogs need X; under Wayland that is
// Xwayland), else a Wayland compositor; on Wayland the compose input method, as X11 has,
// because Qt 6.4's Wayland text input dereferences a missing seat when an empty line edit
// draws its cursor. Restore() takes them back once Qt has read them, so that programs the
// game starts (the web browser) do not inherit them.
class PlatformDefaults {
public:
    PlatformDefaults(int argc, char** argv);
    ~PlatformDefaults() { Restore(); }
    PlatformDefaults(const PlatformDefaults&) = delete;
    PlatformDefaults& operator=(const PlatformDefaults&) = delete;

    void Restore();

private:
    void set(const char* name, const char* value);

    QList<QByteArray> m_set;
};
