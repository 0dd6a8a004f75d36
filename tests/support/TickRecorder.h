// TickRecorder.h: what each tick of a timer left behind, such as every step of a fade.
#pragma once

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

// Looks with `look` at every tick of `timer`, from the first. Connected after the timer's own
// handlers, so each entry shows what the tick left behind.
template <class Seen>
class TickRecorder : public QObject {
public:
    TickRecorder(QTimer* timer, std::function<Seen()> look)
    {
        connect(timer, &QTimer::timeout, this, [this, look = std::move(look)] { ticks << look(); });
    }
    QList<Seen> ticks;
};
