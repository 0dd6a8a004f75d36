// WindowOpacity.cpp: opacity changes reach an X server without waiting for other events.
#include "WindowOpacity.h"

#include <QGuiApplication>
#include <QWidget>

void SetWindowAlpha(QWidget& window, int alpha)
{
    window.setWindowOpacity(alpha / 255.0);
    // On X11 a change made from a timer would wait for some other event to reach the server.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QGuiApplication::sync();
}
