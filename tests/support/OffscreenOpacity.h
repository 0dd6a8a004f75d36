// OffscreenOpacity.h: silences the offscreen platform's warning at every fade step.
#pragma once

#include <QtGlobal>
#include <QString>

// The offscreen platform cannot make windows translucent and says so at every step of a
// fade; the fades are checked through the opacity the main window keeps.
inline void SilenceOffscreenOpacityWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (type == QtWarningMsg && message.contains(QLatin1String("does not support setting window opacity")))
            return;
        if (previous)
            previous(type, context, message);
    });
}
