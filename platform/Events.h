// Events.h: event handlers of the controls, assigned by the window that owns them.
// An unassigned handler is empty, which the controls can test for.
#pragma once

#include <QObject>

#include <functional>

using TNotifyEvent = std::function<void(QObject* sender)>;

// The handler may change `key`; 0 means the key has been dealt with.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;

using TMouseEvent = std::function<void(QObject* sender, Qt::MouseButton button,
                                       Qt::KeyboardModifiers shift, int x, int y)>;
