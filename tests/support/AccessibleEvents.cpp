// AccessibleEvents.cpp: the recorder behind AccessibleEvents.h.
#include "AccessibleEvents.h"

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace AccessibleEvents {

namespace {

QList<HeardEvent>& heard()
{
    static QList<HeardEvent> events;
    return events;
}

long long count = 0;
constexpr qsizetype kept = 10000; // long random games send millions

QString selectionOf(QAccessibleInterface* iface)
{
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    if (!text || text->selectionCount() == 0)
        return {};
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    return text->text(start, end);
}

void record(QAccessibleEvent* event)
{
    ++count;
    if (heard().size() == kept)
        heard().removeFirst();
    QAccessibleInterface* iface = event->accessibleInterface();
    QObject* object = event->object();
    heard().append({event->type(), object, object ? QByteArray(object->metaObject()->className()) : QByteArray(), iface ? iface->text(QAccessible::Name) : QString(),
                    selectionOf(iface)});
}

} // namespace

bool SwitchOn()
{
    QAccessible::installUpdateHandler(record);
    // What a bridge to a screen reader does once one listens; QAccessible::setActive() only
    // tells the observers, and the offscreen platform has no bridge of its own.
    if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
        platform->setActive(true);
    return QAccessible::isActive();
}

const QList<HeardEvent>& Heard()
{
    return heard();
}

void Clear()
{
    heard().clear();
}

long long Count()
{
    return count;
}

QStringList Announcements()
{
    QStringList names;
    for (const HeardEvent& event : heard()) {
        QAccessibleInterface* iface = event.object ? QAccessible::queryAccessibleInterface(event.object) : nullptr;
        if (event.type == QAccessible::ObjectShow && iface && iface->role() == QAccessible::Notification)
            names << event.name;
    }
    return names;
}

} // namespace AccessibleEvents
