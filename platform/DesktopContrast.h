// DesktopContrast.h: whether the desktop asks applications for high contrast, read from the
// freedesktop settings portal (its own contrast setting, and GNOME's high-contrast key that
// the GNOME and GTK portals pass on), and followed as it changes.
#pragma once

#include <QObject>

class QDBusVariant;

class TDesktopContrast : public QObject {
    Q_OBJECT
public:
    explicit TDesktopContrast(QObject* parent = nullptr);

    // Asks the portal, without waiting for it: HighContrastChanged follows once it answers that
    // high contrast is wanted, and again whenever the setting changes. Nothing happens without
    // a session bus or a portal.
    void Ask();
    bool HighContrast() const { return m_appearance || m_gnome; }

signals:
    void HighContrastChanged(bool high);

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void take(const QString& group, const QString& key, const QVariant& value);

    bool m_appearance = false; // org.freedesktop.appearance contrast: 1
    bool m_gnome = false; // org.gnome.desktop.a11y.interface high-contrast: true
};
