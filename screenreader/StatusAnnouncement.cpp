// StatusAnnouncement.cpp: the status line's notification for screen readers.
#include "StatusAnnouncement.h"

#include "CellName.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QLabel>

namespace {

// Gives a screen reader the status line's messages through a child object of the label that is
// never drawn. The free functions below compose a text and hand it to Announce on that child,
// which stores it and then raises a show event. This interface answers the query that follows: a
// notification under the label, with the stored text as its name and no children.
class TAnnouncementAccessible : public QAccessibleObject {
public:
    explicit TAnnouncementAccessible(TStatusAnnouncement* announcement)
        : QAccessibleObject(announcement)
    {
    }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        // A description, value or help request gets an empty string, so the message is offered
        // once, as the name.
        return t == QAccessible::Name ? announcement()->Text() : QString();
    }
    QAccessible::State state() const override { return {}; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(announcement()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

private:
    TStatusAnnouncement* announcement() const { return static_cast<TStatusAnnouncement*>(object()); }
};

} // namespace

TStatusAnnouncement::TStatusAnnouncement(QLabel& statusLine)
    : QObject(&statusLine)
{
    setObjectName(QStringLiteral("statusAnnouncement"));
}

void TStatusAnnouncement::Announce(const QString& text)
{
    // Stored before the activity check, so Text() holds the latest message even when no event goes
    // out.
    m_text = text;
    if (!QAccessible::isActive())
        return;
    // Shown again each time: a screen reader speaks a notification when it appears.
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

TStatusAnnouncement& TStatusAnnouncement::Of(QLabel& statusLine)
{
    if (TStatusAnnouncement* existing = Find(statusLine))
        return *existing;
    // The label owns the new object as its QObject parent, so the returned reference is good no
    // longer than the label.
    return *new TStatusAnnouncement(statusLine);
}

TStatusAnnouncement* TStatusAnnouncement::Find(const QLabel& statusLine)
{
    return statusLine.findChild<TStatusAnnouncement*>(QString(), Qt::FindDirectChildrenOnly);
}

QAccessibleInterface* AccessibleAnnouncement(QObject* object)
{
    if (auto* announcement = qobject_cast<TStatusAnnouncement*>(object))
        return new TAnnouncementAccessible(announcement);
    return nullptr;
}

void AnnounceStatus(QLabel& statusLine)
{
    TStatusAnnouncement::Of(statusLine).Announce(statusLine.text());
}

// The label must already show its new text, since that is read here and not passed in. The spoken
// order is the cell, a full stop, the label's text, then a comma and the detail; an empty detail
// leaves out the comma too.
void AnnounceMove(QLabel& statusLine, int row, int column, std::int32_t piece, const QString& detail)
{
    QString text = BoardCellName(row, column, piece) + QStringLiteral(". ") + statusLine.text();
    if (!detail.isEmpty())
        text += QStringLiteral(", ") + detail;
    Announce(statusLine, text);
}

void Announce(QLabel& statusLine, const QString& text)
{
    TStatusAnnouncement::Of(statusLine).Announce(text);
}

void AnnounceRefusedMove(QLabel& statusLine, int row, int column, std::int32_t piece)
{
    TStatusAnnouncement::Of(statusLine).Announce(QStringLiteral("Ogiltigt drag. ")
                                                 + BoardCellName(row, column, piece));
}
