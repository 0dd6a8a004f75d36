// StatusAnnouncement.h: what the game says to a screen reader as it happens: each move, a
// refused move, the winner, whose turn a new game starts with.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>

class QAccessibleInterface;
class QLabel;
class QWidget;

// The status line's last message, never drawn: a screen reader reads a notification aloud
// when it appears, and one inside the status line without calling it a notification.
class TStatusAnnouncement : public QObject {
    Q_OBJECT
public:
    explicit TStatusAnnouncement(QLabel& statusLine);

    QString Text() const { return m_text; }
    // Makes the notification appear again with `text`.
    void Announce(const QString& text);

    // The status line's notification, made on first use.
    static TStatusAnnouncement& Of(QLabel& statusLine);
    // The one on `statusLine`, or null while none was made.
    static TStatusAnnouncement* Find(const QLabel& statusLine);

private:
    QString m_text;
};

// The interface of a status line's notification; null for any other object.
QAccessibleInterface* AccessibleAnnouncement(QObject* object);

// The player label's words: whose turn it is, or the winner.
void AnnounceStatus(QLabel& statusLine);
// A claimed cell and its colour, then the status line's new text, then `detail` if any (the
// winning run's cells).
void AnnounceMove(QLabel& statusLine, int row, int column, std::int32_t piece, const QString& detail = {});
// Any other words for the player, such as a look turned on.
void Announce(QLabel& statusLine, const QString& text);
// A cell the rules refused, as it is.
void AnnounceRefusedMove(QLabel& statusLine, int row, int column, std::int32_t piece);
