// AtSpiRoles.cpp: a thin layer over Qt's AT-SPI object tree that answers GetRole for toggles.
#include "AtSpiRoles.h"

#if defined(PELVAR_HAVE_QTDBUS)

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QPointer>

namespace {

// Qt's bridge registers its tree under this path on its "a11y" connection.
const QString treePath = QStringLiteral("/org/a11y/atspi/accessible");
constexpr uint atspiRoleToggleButton = 62; // ATSPI_ROLE_TOGGLE_BUTTON

// Takes the place of Qt's handler on the bus and forwards to it. Being its child, it is deleted
// along with it.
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
        // False, once Qt's handler is gone, tells QtDBus that nobody handled the call.
        return m_qt && m_qt->handleMessage(message, connection);
    }

private:
    static bool isToggle(const QString& path)
    {
        bool ok = false;
        // The last part of the path is the accessible's id. A path ending in "/root" gives no
        // number, so the question goes on to Qt.
        const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&ok);
        QAccessibleInterface* iface = ok ? QAccessible::accessibleInterface(id) : nullptr;
        return iface && iface->isValid() && iface->role() == QAccessible::Button && iface->state().checkable;
    }

    QPointer<QDBusVirtualObject> m_qt;
};

} // namespace

void AnswerAtSpiRoles()
{
    QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    auto* qt = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(treePath));
    // Without the second test a repeated call would wrap the earlier wrapper in another one. The
    // class has no Q_OBJECT, so qobject_cast could not tell it apart.
    if (!qt || dynamic_cast<TRoleAnswers*>(qt))
        return; // not up yet, or answered already
    // The path must be freed first, since registering on an occupied one fails. SubPath then
    // brings the calls for every object below it here too.
    bus.unregisterObject(treePath);
    bus.registerVirtualObject(treePath, new TRoleAnswers(qt), QDBusConnection::SubPath);
}

#else

void AnswerAtSpiRoles()
{
}

#endif
