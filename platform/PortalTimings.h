// PortalTimings.h: the double-click time and the text-cursor blink as a Wayland desktop
// gives them, read from the freedesktop settings portal (GNOME's keys, where the portal
// passes them on) and followed as they change.
#pragma once

#include "DesktopTimings.h"

#include <QObject>

class QDBusVariant;

class TPortalTimings : public QObject {
    Q_OBJECT
public:
    explicit TPortalTimings(QObject* parent = nullptr);

    // Asks the portal, without waiting for it: Changed follows each answer that changes a
    // setting, and each later change. Nothing happens without a session bus or a portal.
    void Ask();
    const DesktopTimings& Timings() const { return m_timings; }

signals:
    void Changed();

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void take(const QString& group, const QString& key, const QVariant& value);

    DesktopTimings m_timings;
};
