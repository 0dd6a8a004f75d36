// FakeSettingsPortal.h: the settings part of a desktop portal, served on a private session bus
// that the code under test takes for the desktop's.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QMap>
#include <QObject>
#include <QProcess>

using PortalSettings = QMap<QString, QVariant>; // "group key" to value

// Answers Read() from `settings`; `doubleWrapped` answers as portals before 1.18 do, a variant
// inside a variant.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    PortalSettings settings;
    bool doubleWrapped = false;

    void change(const QString& group, const QString& key, const QVariant& value);

public slots:
    QDBusVariant Read(const QString& group, const QString& key);

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

// A dbus-daemon of the test's own, set as the session bus, with the portal's object on it.
// Start() in initTestCase; Offer() and Withdraw() put the portal's name on the bus and take
// it off (in init and cleanup); Stop() in cleanupTestCase.
class PrivatePortalBus {
public:
    // False, with the reason in `why`, when the bus or the portal's object could not be set up.
    bool Start(FakeSettingsPortal& portal, QString& why);
    bool Offer();
    void Withdraw();
    void Stop();

private:
    QProcess m_bus;
    QDBusConnection m_portalConnection{QString()};
};
