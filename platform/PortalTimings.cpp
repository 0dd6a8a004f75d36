// PortalTimings.cpp: three of GNOME's keys read through org.freedesktop.portal.Settings.
#include "PortalTimings.h"

#include "SettingsPortal.h"

#if defined(PELVAR_HAVE_QTDBUS)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace {

// Asks the settings portal for three GNOME keys over the session bus and keeps the answers in
// m_timings. Ask() subscribes to SettingChanged and sends one asynchronous Read per key. Replies
// and later signals both go through Unwrapped() into take(), which emits Changed only when a
// stored value differs. Without QtDBus, Ask() does nothing.
struct Key {
    const char* group;
    const char* key;
};
constexpr Key CursorBlink{"org.gnome.desktop.interface", "cursor-blink"};
constexpr Key CursorBlinkTime{"org.gnome.desktop.interface", "cursor-blink-time"};
constexpr Key DoubleClick{"org.gnome.desktop.peripherals.mouse", "double-click"};

bool is(const QString& group, const QString& key, const Key& wanted)
{
    return group == QLatin1String(wanted.group) && key == QLatin1String(wanted.key);
}

// GSettings keeps these times as 32-bit integers; anything else is not one of them.
std::optional<int> integer(const QVariant& value)
{
    // The type is tested first because toInt() would also convert a string such as "500" or a
    // bool.
    if (value.typeId() != QMetaType::Int && value.typeId() != QMetaType::UInt)
        return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

TPortalTimings::TPortalTimings(QObject* parent)
    : QObject(parent)
{
}

#if defined(PELVAR_HAVE_QTDBUS)

using namespace SettingsPortal;

void TPortalTimings::Ask()
{
    // Has to precede sessionBus(), which itself tries to connect.
    if (!SessionBusRuns())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    qRegisterMetaType<QDBusVariant>(); // the slot's argument types are looked up by name
    // Subscribed before the reads go out, so a change made in between is not missed.
    bus.connect(QLatin1String(Service), QLatin1String(Path), QLatin1String(Interface),
                QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QString, QString, QDBusVariant)));
    for (const Key& wanted : {CursorBlink, CursorBlinkTime, DoubleClick}) {
        QDBusMessage read = QDBusMessage::createMethodCall(QLatin1String(Service), QLatin1String(Path),
                                                           QLatin1String(Interface), QStringLiteral("Read"));
        const QString group = QLatin1String(wanted.group);
        const QString key = QLatin1String(wanted.key);
        read << group << key;
        // As a child of this object the watcher dies with it, so a late answer cannot reach a
        // destroyed object.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
        // The reply carries only the value, so the lambda keeps its own copies of group and key.
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, group, key](QDBusPendingCallWatcher* call) {
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (!reply.isError()) // no portal, or a key it does not pass on: Qt's own value stays
                take(group, key, Unwrapped(reply.argumentAt<0>().variant()));
            call->deleteLater();
        });
    }
}

void TPortalTimings::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    take(group, key, Unwrapped(value.variant()));
}

#else

void TPortalTimings::Ask()
{
}

// Still defined without QtDBus, since the code moc generates for the slot refers to it.
void TPortalTimings::settingChanged(const QString&, const QString&, const QDBusVariant&)
{
}

#endif

void TPortalTimings::take(const QString& group, const QString& key, const QVariant& value)
{
    // Changes go into a copy for the comparison below: a repeated 1200 ends there silently, while
    // a value of the wrong type clears the setting.
    DesktopTimings timings = m_timings;
    if (is(group, key, CursorBlink))
        timings.cursorBlinks = value.typeId() == QMetaType::Bool ? std::optional<bool>(value.toBool()) : std::nullopt;
    else if (is(group, key, CursorBlinkTime))
        timings.cursorBlinkMs = integer(value);
    else if (is(group, key, DoubleClick))
        timings.doubleClickMs = integer(value);
    else
        return;
    if (timings == m_timings)
        return;
    // Stored before the signal, so a receiver calling Timings() gets the new values.
    m_timings = timings;
    emit Changed();
}
