// AccessibleEvents.h: Qt's accessibility switched on as a screen reader's bridge switches it on,
// and every event it would send recorded, with what a screen reader would read at that moment.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>

struct HeardEvent {
    QAccessible::Event type;
    QPointer<QObject> object;
    QByteArray className; // the object's, kept after it is gone
    QString name;      // the object's accessible name as the event was sent
    QString selection; // for a text: its selected part as the event was sent
};

namespace AccessibleEvents {

// Switches accessibility on for the rest of the process and starts recording. False if it
// stays off.
bool SwitchOn();

// Everything recorded since the last Clear(), up to the last 10,000 events.
const QList<HeardEvent>& Heard();
void Clear();
// How many events were sent since SwitchOn(), cleared or not.
long long Count();

// The names of the notifications shown since the last Clear(), in order: what a screen
// reader announces.
QStringList Announcements();

} // namespace AccessibleEvents
