// PlatformDefaults.h: the environment Qt starts from when the user chose no platform.
#pragma once

#include "DisplayCheck.h"

#include <QByteArray>
#include <QList>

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
