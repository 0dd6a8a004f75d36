// SettingsPortal.h: what every reader of the freedesktop settings portal shares.
#pragma once

#include <QVariant>

namespace SettingsPortal {

constexpr char Service[] = "org.freedesktop.portal.Desktop";
constexpr char Path[] = "/org/freedesktop/portal/desktop";
constexpr char Interface[] = "org.freedesktop.portal.Settings";

// Only a bus the desktop session runs: without one, libdbus would start its own through X.
bool SessionBusRuns();

// Read() answers a variant that older portals wrap in another variant.
QVariant Unwrapped(QVariant value);

} // namespace SettingsPortal
