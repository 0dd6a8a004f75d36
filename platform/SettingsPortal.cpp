// SettingsPortal.cpp: the session bus test and the unwrapping of a portal's answer.
#include "SettingsPortal.h"

#include <QDir>
#include <QFileInfo>

#if defined(PELVAR_HAVE_QTDBUS)
#include <QDBusVariant>
#endif

namespace SettingsPortal {

bool SessionBusRuns()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(QStringLiteral("bus")));
}

QVariant Unwrapped(QVariant value)
{
#if defined(PELVAR_HAVE_QTDBUS)
    while (value.canConvert<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
#endif
    return value;
}

} // namespace SettingsPortal
