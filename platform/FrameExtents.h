// FrameExtents.h: the window manager's frame around a window, asked for before it is shown or
// awaited after.
#pragma once

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;
class QWindow;

// The frame (title bar and borders) the window manager will put around `window`, asked for
// before mapping through _NET_REQUEST_FRAME_EXTENTS; nothing where the platform is not X11 or
// the window manager does not answer that request.
std::optional<QMargins> PredictedFrameExtents(QWindow* window);

// On X11, where the frame comes some time after mapping: polls `window` every 10 ms for its
// frame and calls `framed` once with it. Gives up after a second or when the window hides;
// elsewhere does nothing.
void WhenFramed(QWidget* window, std::function<void(const QMargins&)> framed);
