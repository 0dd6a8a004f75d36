// FakeSettingsPortal.cpp: the fake portal's answers and its private bus.
#include "FakeSettingsPortal.h"

#include <QDBusError>
#include <QDeadlineTimer>

namespace {

// Serves fake desktop settings over a private D-Bus session bus. Start launches the daemon, makes
// its address the process's session bus and registers the portal object on a second connection;
// Offer and Withdraw then add and remove the service name. Read answers from the settings map, and
// change updates it and signals. Start must run before anything else in the process opens the
// session bus, because Qt keeps that connection once made.
constexpr char Service[] = "org.freedesktop.portal.Desktop";
constexpr char Path[] = "/org/freedesktop/portal/desktop";
constexpr char ConnectionName[] = "portal";

} // namespace

void FakeSettingsPortal::change(const QString& group, const QString& key, const QVariant& value)
{
    // Stored before the signal, so a listener that calls Read in response gets the new value.
    settings[group + ' ' + key] = value;
    emit SettingChanged(group, key, QDBusVariant(value));
}

QDBusVariant FakeSettingsPortal::Read(const QString& group, const QString& key)
{
    const auto found = settings.constFind(group + ' ' + key);
    if (found == settings.cend()) {
        // Once an error reply is sent, Qt ignores the slot's return value, so the empty variant
        // does not reach the caller.
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
        return {};
    }
    return doubleWrapped ? QDBusVariant(QVariant::fromValue(QDBusVariant(*found))) : QDBusVariant(*found);
}

bool PrivatePortalBus::Start(FakeSettingsPortal& portal, QString& why)
{
    // Without forking, the daemon stays the child that Stop() kills; its address comes on standard
    // output.
    m_bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!m_bus.waitForStarted(10000)) {
        why = QStringLiteral("dbus-daemon did not start (is it installed?)");
        return false;
    }
    const QDeadlineTimer deadline(10000);
    // Waits in short steps until a whole line is there, for ten seconds at most, without needing
    // an event loop.
    while (!m_bus.canReadLine() && !deadline.hasExpired())
        m_bus.waitForReadyRead(100);
    if (!m_bus.canReadLine()) {
        why = QStringLiteral("dbus-daemon gave no address");
        return false;
    }
    const QString address = QString::fromLatin1(m_bus.readLine()).trimmed();
    // The code under test takes the session bus, as on a desktop.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    // This call opens the session bus, so the address has to be in the environment already.
    if (!QDBusConnection::sessionBus().isConnected()) {
        why = QStringLiteral("no connection to the private session bus");
        return false;
    }
    m_portalConnection = QDBusConnection::connectToBus(address, QLatin1String(ConnectionName));
    if (!m_portalConnection.isConnected()
        || !m_portalConnection.registerObject(QLatin1String(Path), &portal,
                                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)) {
        why = QStringLiteral("the portal's object could not be put on the bus");
        return false;
    }
    return true;
}

bool PrivatePortalBus::Offer()
{
    return m_portalConnection.registerService(QLatin1String(Service));
}

void PrivatePortalBus::Withdraw()
{
    m_portalConnection.unregisterService(QLatin1String(Service));
}

void PrivatePortalBus::Stop()
{
    QDBusConnection::disconnectFromBus(QLatin1String(ConnectionName));
    m_bus.kill();
    // Waits for the killed daemon to end, so that m_bus is not destroyed with its process still
    // running.
    m_bus.waitForFinished();
}
