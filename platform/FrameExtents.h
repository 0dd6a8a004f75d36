// FrameExtents.h: the window manager's frame around a window, asked for before it is shown.
#pragma once

#include <QMargins>
#include <optional>

class QWindow;

// The frame (title bar and borders) the window manager will put around `window`, asked for
// before mapping through _NET_REQUEST_FRAME_EXTENTS; nothing where the platform is not X11 or
// the window manager does not answer that request.
std::optional<QMargins> PredictedFrameExtents(QWindow* window);
