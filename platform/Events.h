// Events.h: event handlers of the controls, assigned by the window that owns them.
// An unassigned handler is empty, which the controls can test for.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

using TNotifyEvent = std::function<void(QObject* sender)>;

// The handler may change `key`; 0 means the key has been dealt with.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;

using TMouseEvent = std::function<void(QObject* sender, Qt::MouseButton button,
                                       Qt::KeyboardModifiers shift, int x, int y)>;

// Calls `handler`, when assigned, with `sender` and `args`. False when the handler destroyed
// `sender`: its caller must then stop touching it. The handler runs from a copy, since it
// may reassign itself.
template <class Handler, class... Args>
bool CallHandler(const Handler& handler, QObject* sender, Args&&... args)
{
    if (!handler)
        return true;
    const QPointer<QObject> alive(sender);
    const Handler call = handler;
    call(sender, std::forward<Args>(args)...);
    return !alive.isNull();
}
