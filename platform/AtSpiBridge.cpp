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

#include <optional>

namespace {

// Qt's bridge registers its tree under this path.
const QString treePath = QStringLiteral("/org/a11y/atspi/accessible");
constexpr uint atspiRoleToggleButton = 62; // ATSPI_ROLE_TOGGLE_BUTTON

// Answers what Qt 6.4 answers wrongly, and hands every other question to Qt's own bridge.
class TAnswers : public QDBusVirtualObject {
public:
    explicit TAnswers(QDBusVirtualObject* qt)
        : QDBusVirtualObject(qt)
        , m_qt(qt)
    {
    }

    QString introspect(const QString& path) const override { return m_qt ? m_qt->introspect(path) : QString(); }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QAccessibleInterface* iface = interfaceAt(message.path());
        if (iface && message.interface() == QLatin1String("org.a11y.atspi.Accessible")
            && message.member() == QLatin1String("GetRole") && isToggle(*iface))
            return connection.send(message.createReply(QVariant::fromValue(atspiRoleToggleButton)));
        if (iface && message.interface() == QLatin1String("org.a11y.atspi.Text")
            && (message.member() == QLatin1String("GetAttributeRun") || message.member() == QLatin1String("GetAttributes"))
            && !message.arguments().isEmpty())
            if (const auto run = plainTextRun(*iface, message.arguments().constFirst().toInt()))
                return connection.send(message.createReply(*run));
        return m_qt && m_qt->handleMessage(message, connection);
    }

private:
    static QAccessibleInterface* interfaceAt(const QString& path)
    {
        bool ok = false;
        const QAccessible::Id id = path.section(QLatin1Char('/'), -1).toUInt(&ok);
        QAccessibleInterface* iface = ok ? QAccessible::accessibleInterface(id) : nullptr;
        return iface && iface->isValid() ? iface : nullptr;
    }

    static bool isToggle(QAccessibleInterface& iface)
    {
        return iface.role() == QAccessible::Button && iface.state().checkable;
    }

    // A text without attributes (a line edit's) is one run from its start to its end. Qt 6.4
    // answers an empty run at the offset asked, and Orca, which splits the text it speaks at
    // those runs, then drops the last letter: a name offered as "Anna" is read "Ann".
    static std::optional<QList<QVariant>> plainTextRun(QAccessibleInterface& iface, int offset)
    {
        QAccessibleTextInterface* text = iface.textInterface();
        if (!text)
            return std::nullopt;
        int start = 0;
        int end = 0;
        if (!text->attributes(offset, &start, &end).isEmpty() || start != end)
            return std::nullopt; // real attributes: Qt's answer stands
        QDBusArgument none;
        none.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
        none.endMap();
        return QList<QVariant>{QVariant::fromValue(none), 0, text->characterCount()};
    }

    QPointer<QDBusVirtualObject> m_qt;
};

// Qt's bridge talks to the accessibility bus on a connection of this name.
QDBusConnection accessibilityBus()
{
    return QDBusConnection(QStringLiteral("a11y"));
}

} // namespace

void AnswerAtSpiQuestions()
{
    QDBusConnection bus = accessibilityBus();
    if (!bus.isConnected())
        return;
    auto* qt = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(treePath));
    if (!qt || dynamic_cast<TAnswers*>(qt))
        return; // not up yet, or answered already
    bus.unregisterObject(treePath);
    bus.registerVirtualObject(treePath, new TAnswers(qt), QDBusConnection::SubPath);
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

void AnswerAtSpiQuestions()
{
}

void ReportNewName(QObject&, const QString&)
{
}

#endif
