// DesktopContrast.cpp: two settings read through org.freedesktop.portal.Settings.
#include "DesktopContrast.h"

#include "SettingsPortal.h"

#if defined(PELVAR_HAVE_QTDBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace {

// Keeps two portal settings as flags and reports when their combined answer changes. Ask
// subscribes to the portal's change signal and then sends one asynchronous read for each setting.
// Replies and later signals both end in take, which picks the flag by group and key and emits
// HighContrastChanged only if HighContrast() now differs.
struct Setting {
    const char* group;
    const char* key;
};
constexpr Setting AppearanceContrast{"org.freedesktop.appearance", "contrast"};
constexpr Setting GnomeHighContrast{"org.gnome.desktop.a11y.interface", "high-contrast"};

bool isSetting(const QString& group, const QString& key, const Setting& setting)
{
    return group == QLatin1String(setting.group) && key == QLatin1String(setting.key);
}

} // namespace

TDesktopContrast::TDesktopContrast(QObject* parent)
    : QObject(parent)
{
}

#if defined(PELVAR_HAVE_QTDBUS)

using namespace SettingsPortal;

// Returns before any reply is in, so HighContrast() still gives its earlier answer right
// afterwards.
void TDesktopContrast::Ask()
{
    if (!SessionBusRuns())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The slot's argument types are looked up by name: QDBusVariant's must be known by then,
    // or the connection fails.
    qRegisterMetaType<QDBusVariant>();
    // Subscribing before reading leaves no gap in which a change could go unnoticed.
    bus.connect(QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface),
                QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    for (const Setting& setting : {AppearanceContrast, GnomeHighContrast}) {
        QDBusMessage read = QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                                           QLatin1String(Interface), QStringLiteral("Read"));
        const QString group = QLatin1String(setting.group);
        const QString key = QLatin1String(setting.key);
        read << group << key;
        // With this object as parent and as context, a reply that comes after its destruction
        // calls nothing.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, group, key](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (!reply.isError()) // no portal, or a setting it does not know: nothing asked for
                take(group, key, Unwrapped(reply.argumentAt<0>().variant()));
            // The watcher is still emitting its signal here, so it must not be deleted directly.
            call->deleteLater();
        });
    }
}

// The portal signals changes of other settings too; take drops those.
void TDesktopContrast::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    take(group, key, Unwrapped(value.variant()));
}

#else

void TDesktopContrast::Ask()
{
    (void)sessionBusRuns;
}

void TDesktopContrast::settingChanged(const QString&, const QString&, const QDBusVariant&)
{
}

#endif

// Contrast counts as high only at 1; any other number clears that flag.
void TDesktopContrast::take(const QString& group, const QString& key, const QVariant& value)
{
    const bool before = HighContrast();
    if (isSetting(group, key, AppearanceContrast))
        m_appearance = value.toUInt() == 1;
    else if (isSetting(group, key, GnomeHighContrast))
        m_gnome = value.toBool();
    else
        return;
    // If one flag is already set and the other becomes true, the answer stays true and nothing is
    // emitted.
    if (HighContrast() != before)
        emit HighContrastChanged(HighContrast());
}
