// AtSpiBridge.cpp: a thin layer beside Qt's AT-SPI bridge, on Qt's own accessibility
// connection: it answers GetRole for toggles and sends name changes that carry the name.
#include "AtSpiBridge.h"

#if defined(PELVAR_HAVE_QTDBUS)

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

namespace {

// Qt's bridge registers its tree under this path.
const QString treePath = QStringLiteral("/org/a11y/atspi/accessible");
constexpr uint atspiRoleToggleButton = 62; // ATSPI_ROLE_TOGGLE_BUTTON

class TRoleAnswers : public QDBusVirtualObject {
public:
    explicit TRoleAnswers(QDBusVirtualObject* qt)
        : QDBusVirtualObject(qt)
        , m_qt(qt)
    {
    }

    QString introspect(const QString& path) const override { return m_qt ? m_qt->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() == QLatin1String("org.a11y.atspi.Accessible")
            && message.member() == QLatin1String("GetRole") && isToggle(message.path()))
            return connection.send(message.createReply(QVariant::fromValue(atspiRoleToggleButton)));
        return m_qt && m_qt->handleMessage(message, connection);
    }

private:
    static bool isToggle(const QString& path)
    {
        bool ok = false;
        const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&ok);
        QAccessibleInterface* iface = ok ? QAccessible::accessibleInterface(id) : nullptr;
        return iface && iface->isValid() && iface->role() == QAccessible::Button && iface->state().checkable;
    }

    QPointer<QDBusVirtualObject> m_qt;
};

// Qt's bridge talks to the accessibility bus on a connection of this name.
QDBusConnection accessibilityBus()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

} // namespace

void AnswerAtSpiRoles()
{
    QDBusConnection bus = accessibilityBus();
    if (!bus.isConnected())
        return;
    auto* qt = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(treePath));
    if (!qt || dynamic_cast<TRoleAnswers*>(qt))
        return; // not up yet, or answered already
    bus.unregisterObject(treePath);
    bus.registerVirtualObject(treePath, new TRoleAnswers(qt), QDBusConnection::SubPath);
}

void ReportNewName(QObject& object, const QString& name)
{
    QDBusConnection bus = accessibilityBus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&object);
    if (!bus.isConnected() || !iface)
        return;
    // As Qt sends its own events: kind, two details, the data, and the application's root.
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(treePath + QStringLiteral("/root"));
    application.endStructure();
    QDBusMessage event = QDBusMessage::createSignal(treePath + QLatin1Char('/') + QString::number(QAccessible::uniqueId(iface)),
                                                    QStringLiteral("org.a11y.atspi.Event.Object"),
                                                    QStringLiteral("PropertyChange"));
    event << QStringLiteral("accessible-name") << 0 << 0 << QVariant::fromValue(QDBusVariant(name))
          << QVariant::fromValue(application);
    bus.send(event);
}

#else

void AnswerAtSpiRoles()
{
}

void ReportNewName(QObject&, const QString&)
{
}

#endif
