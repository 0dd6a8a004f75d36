// FrameExtents.cpp: asks an X11 window manager for a window's frame before the window is mapped.
#include "FrameExtents.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if defined(PELVAR_HAVE_X11) && QT_CONFIG(xcb)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {
// Finds the frame an X11 window manager puts around a window, before or after mapping.
// PredictedFrameExtents first checks that the root window lists the request as supported, then
// sends it and blocks, reading the window's property until it appears or time runs out. WhenFramed
// leaves the event loop running and polls the margins Qt itself has recorded. On platforms other
// than xcb neither yields a frame.
bool windowManagerSupports(Display* display, Atom feature)
{
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM, &type,
                           &format, &count, &after, &data) != Success || data == nullptr)
        return false;
    // Xlib returns 32-bit items as an array of longs, 8 bytes each on 64-bit Linux, so they are
    // read as Atom, an unsigned long, and not as a 32-bit type.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    const bool found = std::find(atoms, atoms + count, feature) != atoms + count;
    XFree(data);
    return found;
}

std::optional<QMargins> frameExtents(Display* display, Window window, Atom extents)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) != Success || data == nullptr)
        return std::nullopt;
    std::optional<QMargins> margins;
    // Anything but four 32-bit values gives no margins, but the buffer must still be freed below.
    if (format == 32 && count == 4) {
        const auto* values = reinterpret_cast<const long*>(data); // left, right, top, bottom
        // QMargins takes left, top, right, bottom, so the middle values trade places: a stored 1,
        // 2, 24, 3 becomes QMargins(1, 24, 2, 3).
        margins = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    XFree(data);
    return margins;
}
} // namespace

std::optional<QMargins> PredictedFrameExtents(QWindow* window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (display == nullptr)
        return std::nullopt;
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    if (!windowManagerSupports(display, request))
        return std::nullopt;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    // winId() creates the native window if there is none yet; the request needs an existing window
    // to name, and the answer is stored on it.
    const auto id = Window(window->winId());

    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    // Goes to the root window with the substructure masks, since that is where a window manager
    // listens; the event itself names the window meant.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
    // The window manager answers by setting the property; Qt's event loop must not run here,
    // so the property is read until it appears (at once, in practice).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // The property is read before the clock is checked, so there is at least one attempt.
    do {
        if (const auto margins = frameExtents(display, id, extents))
            return margins;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}
#else
std::optional<QMargins> PredictedFrameExtents(QWindow*)
{
    return std::nullopt;
}
#endif

void WhenFramed(QWidget* window, std::function<void(const QMargins&)> framed)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* poll = new QTimer(window);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, window, [window, framed, poll, ticks = 0]() mutable {
        const QMargins frame = window->windowHandle()->frameMargins();
        if (!frame.isNull())
            framed(frame);
        // Ends on the first frame, on the 100th tick (100 times 10 ms, about a second) or once the
        // window is hidden. A window that never gets a frame runs into one of the last two. The
        // timer is still emitting here, hence deleteLater().
        if (!frame.isNull() || ++ticks == 100 || !window->isVisible())
            poll->deleteLater();
    });
    poll->start();
}
